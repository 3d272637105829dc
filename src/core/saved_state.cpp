/*
 * Keeps copies of the last saved configuration and labels, against which configSaved compares the
 * current ones.
 */
#include "core/saved_state.h"

#include "core/cell_labels.h"
#include "core/config_state.h"

namespace {

ConfigState savedState;
ConfigState savedBefore;  // what savedState replaced
Labels savedLabels;

}  // namespace

void markSaved()
{
    // Must come first, or withdrawSave would have nothing older to restore.
    savedBefore = savedState;
    savedState = captureConfig();
}

void markLabelsSaved() { savedLabels = labelsInUse(); }

bool configSaved() { return sameInUse(captureConfig(), savedState) && labelsInUse() == savedLabels; }

void withdrawSave() { savedState = savedBefore; }
