#include "support/harness.h"

#include "config/config_model.h"
#include "config/device_image.h"
#include "files/config_files.h"
#include "files/name_field.h"
#include "platform/kbc.h"
#include "ui/help.h"
#include "ui/main_loop.h"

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

Screen snapshot()
{
    const auto& s = con::screen();
    return Screen(&s[0][0], &s[0][0] + con::kRows * con::kCols);
}

con::Cell cellIn(const Screen& s, int col, int row) { return s.at(size_t((row - 1) * con::kCols + col - 1)); }

std::string textIn(const Screen& s, int col, int row, int len)
{
    std::string t;
    for (int i = 0; i < len; ++i) t += char(cellIn(s, col + i, row).ch);
    return t;
}

bool coloursIn(const Screen& s, int col, int row, int len, int fg, int bg)
{
    for (int i = 0; i < len; ++i)
        if (cellIn(s, col + i, row).attr != (bg << 4 | fg)) return false;
    return true;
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
    try {
        return editorMain();
    } catch (const ScriptExhausted&) {
        return std::nullopt;
    }
}

std::optional<int> Editor::runFromCurrentState()
{
    try {
        editorShow();
        return editorLoop();
    } catch (const ScriptExhausted&) {
        return std::nullopt;
    }
}

std::optional<int> Editor::loop()
{
    try {
        return editorLoop();
    } catch (const ScriptExhausted&) {
        return std::nullopt;
    }
}

std::string Editor::text(int col, int row, int len)
{
    std::string s;
    for (int i = 0; i < len; ++i) s += char(con::cellAt(col + i, row).ch);
    return s;
}

bool Editor::colours(int col, int row, int len, int f, int b)
{
    for (int i = 0; i < len; ++i)
        if (fg(col + i, row) != f || bg(col + i, row) != b) return false;
    return true;
}

bool clearedExitScreen()
{
    for (int row = 1; row <= con::kRows; ++row)
        if (Editor::row(row) != std::string(con::kCols, ' ') || !Editor::colours(1, row, con::kCols, 7, 0))
            return false;
    return con::cursorShape() == 2 && con::cursorX() == 1 && con::cursorY() == 1;
}
