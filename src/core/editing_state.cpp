/*
 * Puts the editing state back to its starting point, resetCoreState clearing the image, current
 * file and copied cell before it runs DataDefault.
 */
#include "core/editing_state.h"

#include "core/cell_clipboard.h"
#include "core/cell_labels.h"
#include "core/config_model.h"
#include "core/current_file.h"
#include "core/device_image.h"
#include "core/edit_history.h"
#include "core/saved_state.h"

void DataDefault()
{
    defaultConfiguration();
    gLabels = Labels();
    clearHistory();
    // Marked after the defaults are in place, so that they are what counts as saved.
    markSaved();
    markLabelsSaved();
}

void resetCoreState()
{
    const uint8_t empty[kImageSize] = {};
    putImage(empty);
    forgetCurrentFile();
    clearCopiedCell();
    DataDefault();
}
