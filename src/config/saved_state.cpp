/*
 * Keeps one snapshot of the configuration and tells whether the current one still matches it.
 */
#include "config/saved_state.h"

#include "config/config_state.h"

namespace {

ConfigState savedState;

}  // namespace

void markSaved() { savedState = captureConfig(); }

bool configSaved() { return sameInUse(captureConfig(), savedState); }
