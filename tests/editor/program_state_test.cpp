#include "core/config_model.h"
#include "core/editing_state.h"
#include "editor/cursor.h"
#include "editor/key_picker.h"
#include "editor/program_state.h"

#include <gtest/gtest.h>

// The cursor, the view and the key picker start at 1, where the defaults of
// the configuration leave them.
TEST(ProgramState, EditingStateStartsAtOne)
{
    resetProgramState();
    grows = 3;
    gcols = 4;
    DataDefault();
    for (int v : {gcurrow, gcurcol, gcusx, gcusy, gkbdxpos, gkbdypos}) EXPECT_EQ(v, 1);
}
