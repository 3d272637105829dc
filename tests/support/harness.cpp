#include "support/harness.h"

#include "config/config_model.h"
#include "config/device_image.h"
#include "files/config_files.h"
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
