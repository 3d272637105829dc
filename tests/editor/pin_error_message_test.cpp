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
        textcolor(14);
        showCFGerrorMsg(c.code);
        EXPECT_EQ(Editor::text(c.col, c.row, len), c.text);
        EXPECT_TRUE(Editor::colours(c.col, c.row, len, 7, 4));
        EXPECT_EQ(Editor::ch(c.col + len, c.row), ' ');
        EXPECT_EQ(Editor::bg(c.col + len, c.row), 0) << "wrote past the message";
        clearCFGerrorMsg(c.code);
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
    EXPECT_EQ(con::textAttr(), 0x13);
    for (int row = 1; row <= con::kRows; ++row) EXPECT_EQ(Editor::row(row), std::string(80, ' '));
}
