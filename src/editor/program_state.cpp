/*
 * Restores the program's shared globals: the full reset clears each module first and ends with the
 * defaults a run starts from.
 */
#include "editor/program_state.h"

#include "core/editing_state.h"
#include "editor/cursor.h"
#include "editor/help.h"
#include "editor/key_picker.h"
#include "editor/name_field.h"
#include "editor/view_size.h"

void editorDefaults()
{
    DataDefault();
    cursorToStart();
    pickerToStart();
}

void resetProgramState()
{
    resetCoreState();
    clearHelpBuffer();
    forgetFileName();
    resetKeyPicker();
    setViewSize(kClassicView);
    editorDefaults();
}
