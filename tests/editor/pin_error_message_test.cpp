/*
 * Checks the messages for clashing pins at two levels. The first two tests call showCFGerrorMsg
 * and clearCFGerrorMsg directly and read back the text, the colours and the attribute left behind.
 * The last one presses save keys in a running editor and compares the screen recorded while the
 * message stands with the one left after a key has closed it.
 */
#include "core/config_model.h"
#include "editor/pin_error_message.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <string>

TEST(PinErrorMessage, ErrorMessagesShowAndClearAtTheirPlaces)
{
    Editor ed;
    struct Case {
        int code, col, row;
        const char* text;
    };
    const Case cases[] = {
        {-3, 15, 8, " ERROR - Same Pin Defined to more than one Column! "},
        {-4, 15, 12, " ERROR - Same Pin Defined to more than one Row! "},
        {-5, 15, 10, " ERROR - A Row and a Column are Defined to the same Pin! "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const int len = int(std::string(c.text).size());
        // A foreground other than 7, so the grey checked below has to come from showCFGerrorMsg
        // itself.
        textcolor(14);
        showCFGerrorMsg(c.code);
        EXPECT_EQ(Editor::text(c.col, c.row, len), c.text);
        EXPECT_TRUE(Editor::colours(c.col, c.row, len, 7, 4));
        EXPECT_EQ(Editor::ch(c.col + len, c.row), ' ');
        EXPECT_EQ(Editor::bg(c.col + len, c.row), 0) << "wrote past the message";
        clearCFGerrorMsg(c.code);
        // Clearing leaves blanks on background 1, not the background 0 found beside the message.
        EXPECT_EQ(Editor::text(c.col, c.row, len), std::string(size_t(len), ' '));
        EXPECT_TRUE(Editor::colours(c.col, c.row, len, 7, 1));
    }
}

TEST(PinErrorMessage, UnknownErrorCodeWritesNothingButSetsColours)
{
    Editor ed;
    showCFGerrorMsg(-9);
    EXPECT_EQ(con::textAttr(), 0x47);
    textcolor(3);
    clearCFGerrorMsg(-9);
    // Clearing sets the background alone: 1 in the high digit, while the 3 from textcolor stays in
    // the low one.
    EXPECT_EQ(con::textAttr(), 0x13);
    for (int row = 1; row <= con::kRows; ++row) EXPECT_EQ(Editor::row(row), std::string(80, ' '));
}

// F2, Ctrl-S and F3 refused: below the check's message the first clash of its
// kind, both gone with the key that closes it.
TEST(PinErrorMessage, TheRefusedSaveNamesTheFirstClashOfItsKind)
{
    struct Case {
        const char* name;
        void (*press)(HeadlessBackend&);
        int col, row;  // pins set: column `col` onto row `row`'s pin
        int messageRow;
        const char* named;
    };
    auto f2 = [](HeadlessBackend& k) { k.ext(key::F2); };
    auto f3 = [](HeadlessBackend& k) { k.ext(key::F3); };
    auto ctrlS = [](HeadlessBackend& k) { k.key(key::CtrlS); };
    const Case cases[] = {
        {"F2, a column on a row's pin", f2, 7, 1, 10, " column 7 and row 1 on pin M "},
        {"F3, the same", f3, 7, 1, 10, " column 7 and row 1 on pin M "},
        {"Ctrl-S, two columns", ctrlS, 12, 0, 8, " column 3 and column 12 on pin C "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        // Row 0 means a clash between columns: column 12 then gets 3, the pin C that column 3 is
        // on.
        ColDefines[c.col - 1] = c.row > 0 ? RowDefines[c.row - 1] : int8_t(3);
        c.press(ed.keys);
        ed.keys.ext(key::Down);  // any key closes it
        ed.keys.recording = true;
        ASSERT_FALSE(ed.runFromCurrentState().has_value());
        // One wait for the save key, one under the message for Down, and one when the script has
        // run out.
        ASSERT_EQ(ed.keys.waits.size(), 3u);
        const Screen& shown = ed.keys.waits[1];
        const std::string named = c.named;
        EXPECT_EQ(textIn(shown, 15, c.messageRow + 1, int(named.size())), named);
        EXPECT_TRUE(coloursIn(shown, 15, c.messageRow + 1, int(named.size()), 7, 4));
        EXPECT_EQ(Editor::text(15, c.messageRow + 1, int(named.size())).find("pin"), std::string::npos);
    }
}
