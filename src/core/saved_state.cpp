/*
 * Keeps two snapshots of the configuration, the saved one and its predecessor, so one save can be
 * withdrawn.
 */
#include "core/saved_state.h"

#include "core/config_state.h"

namespace {

ConfigState savedState;
ConfigState savedBefore;  // what savedState replaced

}  // namespace

void markSaved()
{
    savedBefore = savedState;
    savedState = captureConfig();
}

bool configSaved() { return sameInUse(captureConfig(), savedState); }

void withdrawSave() { savedState = savedBefore; }
