#include "support/harness.h"

#include "core/config_model.h"
#include "core/device_image.h"
#include "editor/file_dialogs.h"
#include "editor/name_field.h"
#include "platform/os/kbc.h"
#include "editor/help.h"
#include "editor/main_loop.h"

#include <cstring>

void resetProgramState()
{
    std::memset(gEEPROM, 0, sizeof gEEPROM);
    std::memset(helpBuf, 0, sizeof helpBuf);
    std::memset(g_buf, 0, sizeof g_buf);
    std::memset(ColDefines, 0, sizeof ColDefines);
    std::memset(RowDefines, 0, sizeof RowDefines);
    gKeyNum = 0;
    offerFileName("");
    DataDefault();
}

Editor::Editor()
{
    resetProgramState();
    setKbc(nullptr);
    con::attach(&keys, &clock);
}

Editor::~Editor()
{
    con::attach(nullptr, nullptr);
    setKbc(nullptr);
}

std::optional<int> Editor::run()
{
    return untilKeysRunOut([] { return editorMain(); });
}

std::optional<int> Editor::runFromCurrentState()
{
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
