/*
 * Ties an Editor's scripted keys and virtual clock to the program's global state, and runs its
 * entry points until they return or the script runs out.
 */
#include "support/harness.h"

#include "editor/cursor.h"
#include "editor/main_loop.h"

Editor::Editor()
{
    resetProgramState();
    attachPlatform({&keys, &clock, nullptr, nullptr});
}

// The platform holds pointers to this object's keys and clock, so they are detached before the
// members go.
Editor::~Editor() { attachPlatform({}); }

std::optional<int> Editor::run()
{
    return untilKeysRunOut([] { return editorMain(); });
}

std::optional<int> Editor::runFromCurrentState()
{
    // The loop works over what is already on screen, so the screen is painted first.
    return untilKeysRunOut([] {
        editorShow();
        return editorLoop();
    });
}

std::optional<int> Editor::loop() { return untilKeysRunOut(editorLoop); }

void placeCursor(int x, int y, int col, int row)
{
    gcusx = int16_t(x);
    gcusy = int16_t(y);
    gcurcol = int16_t(col);
    gcurrow = int16_t(row);
}

bool clearedExitScreen()
{
    for (int row = 1; row <= con::kRows; ++row)
        if (Editor::row(row) != std::string(con::kCols, ' ') || !Editor::colours(1, row, con::kCols, 7, 0))
            return false;
    return con::cursorShape() == 2 && con::cursorX() == 1 && con::cursorY() == 1;
}
