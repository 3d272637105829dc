/*
 * Checks the arithmetic that places a fixed-size screen in a terminal of any size. layoutFor()
 * decides whether the screen fits and where its corner goes; screenCellAt() uses that layout to
 * turn a terminal cell back into a screen cell, and tooSmallNotice() gives the text to show when
 * nothing fits. The classic 80 x 25 screen comes first, then larger ones under the same rules.
 */
#include "platform/terminal/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Layout, ScreenIsCentredWhenItFits)
{
    struct Case {
        int cols, rows;
        // Whether it fits, the columns to its left, the rows above it, and the screen rows left
        // out at the top; the members not given keep their defaults. The margins are half the
        // spare room, rounded down: 100 x 30 gives (100 - 80) / 2 = 10 and (30 - 25) / 2 = 2, and
        // 81 x 26 gives 0 and 0. With 24 rows one row is left out; 23 are too few.
        term::Layout layout;
    } cases[] = {
        {80, 25, {true, 0, 0}},    {100, 30, {true, 10, 2}},  {81, 26, {true, 0, 0}},
        {200, 60, {true, 60, 17}}, {79, 25, {false, 0, 0}},   {80, 23, {false, 0, 0}},
        {60, 20, {false, 0, 0}},   {80, 24, {true, 0, 0, 1}}, {101, 24, {true, 10, 0, 1}},
        {79, 24, {false, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(term::layoutFor(c.cols, c.rows), c.layout) << c.cols << "x" << c.rows;
}

// The notice asks for 80 x 24 at any width: shortened to fit, wrapped on the
// narrowest terminals; centred either way.
TEST(Layout, TheSizeRequestShowsTheSizeAtAnyWidth)
{
    using Lines = std::vector<term::NoticeLine>;
    // Each line is its row, its column, both from 0, and its text. The longest wording has 47
    // characters, so 79 columns leave (79 - 47) / 2 = 16 before it, and 46 columns need the next
    // shorter one. Wrapped lines are centred one by one, and as a block: three lines in 10 rows
    // start at row (10 - 3) / 2 = 3.
    struct Case {
        int cols, rows;
        Lines lines;
    } cases[] = {
        {79, 25, {{12, 16, "Please enlarge the terminal to at least 80 x 24"}}},
        {47, 10, {{4, 0, "Please enlarge the terminal to at least 80 x 24"}}},
        {46, 10, {{4, 3, "Enlarge the terminal to at least 80 x 24"}}},
        {39, 10, {{4, 4, "Enlarge the terminal to 80 x 24"}}},
        {30, 10, {{4, 6, "Enlarge to 80 x 24"}}},
        {17, 10, {{4, 5, "80 x 24"}}},
        {7, 1, {{0, 0, "80 x 24"}}},
        {6, 10, {{4, 1, "80 x"}, {5, 2, "24"}}},
        {3, 10, {{3, 0, "80"}, {4, 1, "x"}, {5, 0, "24"}}},
        {1, 6, {{0, 0, "8"}, {1, 0, "0"}, {2, 0, "x"}, {3, 0, "2"}, {4, 0, "4"}}},
        {1, 2, {{0, 0, "8"}, {1, 0, "0"}}},  // as much as there is room for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows);
        const Lines got = term::tooSmallNotice(c.cols, c.rows);
        EXPECT_EQ(got.size(), c.lines.size());
        // A wrong number of lines does not end the test, so the loop has to stay within both
        // lists.
        for (size_t i = 0; i < got.size() && i < c.lines.size(); ++i) {
            EXPECT_EQ(got[i].text, c.lines[i].text);
            EXPECT_EQ(got[i].row, c.lines[i].row) << got[i].text;
            EXPECT_EQ(got[i].col, c.lines[i].col) << got[i].text;
        }
    }
}

TEST(Layout, TerminalCellsMapToScreenCellsThroughTheCentring)
{
    // Cells count from 1 on both sides. The margin is taken off and the rows left out are added:
    // in 300 x 60 the margins are 110 and 17, so cell 150,30 is 40,13. In 80 x 24 the top terminal
    // row shows screen row 2. A cell in the margin, or a screen that does not fit, gives false.
    struct Case {
        int cols, rows;  // the terminal
        int termCol, termRow;
        bool onScreen;
        int col, row;
    } cases[] = {
        {80, 25, 1, 1, true, 1, 1},      {80, 25, 80, 25, true, 80, 25}, {100, 30, 11, 3, true, 1, 1},
        {100, 30, 90, 27, true, 80, 25}, {100, 30, 10, 10, false, 0, 0}, {100, 30, 91, 10, false, 0, 0},
        {100, 30, 50, 2, false, 0, 0},   {100, 30, 50, 28, false, 0, 0}, {300, 60, 150, 30, true, 40, 13},
        {60, 20, 10, 10, false, 0, 0},   {80, 24, 1, 1, true, 1, 2},     {80, 24, 80, 24, true, 80, 25},
        {90, 24, 5, 10, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.cols << "x" << c.rows << " at " << c.termCol << "," << c.termRow);
        int col = 0, row = 0;
        EXPECT_EQ(term::screenCellAt(term::layoutFor(c.cols, c.rows), c.termCol, c.termRow, col, row),
                  c.onScreen);
        // For a cell off the screen only the false result is checked, not what is left in col and
        // row.
        if (c.onScreen) {
            EXPECT_EQ(col, c.col);
            EXPECT_EQ(row, c.row);
        }
    }
}

// A larger screen (a larger view of the matrix) goes where the classic one
// would: centred, without its banner on one row fewer; a terminal too small
// for it is asked for the size it needs.
TEST(Layout, ALargerScreenIsPlacedLikeTheClassicOne)
{
    struct Case {
        int cols, rows, screenCols, screenRows;
        term::Layout layout;
    } cases[] = {
        {122, 46, 122, 46, {true, 0, 0, 0, 122, 46}},  {130, 50, 122, 46, {true, 4, 2, 0, 122, 46}},
        {122, 45, 122, 46, {true, 0, 0, 1, 122, 46}},  {121, 46, 122, 46, {false, 0, 0, 0, 122, 46}},
        {122, 44, 122, 46, {false, 0, 0, 0, 122, 46}}, {101, 32, 95, 31, {true, 3, 0, 0, 95, 31}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(term::layoutFor(c.cols, c.rows, c.screenCols, c.screenRows), c.layout)
            << c.cols << "x" << c.rows << " for " << c.screenCols << "x" << c.screenRows;

    // The margins here are 4 and 2, so the last cell of the screen, 122,46, lies at 126,48; one
    // step further either way is outside.
    int col = 0, row = 0;
    const term::Layout centred = term::layoutFor(130, 50, 122, 46);
    EXPECT_TRUE(term::screenCellAt(centred, 126, 48, col, row));
    EXPECT_EQ(col, 122);
    EXPECT_EQ(row, 46);
    EXPECT_FALSE(term::screenCellAt(centred, 127, 48, col, row)) << "right of the screen";
    EXPECT_FALSE(term::screenCellAt(centred, 126, 49, col, row)) << "below it";

    const std::vector<term::NoticeLine> notice =
        term::tooSmallNotice(100, 40, term::layoutFor(100, 40, 122, 46));
    ASSERT_EQ(notice.size(), 1u);
    // The size asked for is the smallest that works, one row less than the screen's 46, because
    // the banner can go.
    EXPECT_EQ(notice[0].text, "Please enlarge the terminal to at least 122 x 45");
    EXPECT_EQ(term::tooSmallNotice(9, 3, term::layoutFor(9, 3, 122, 46))[0].text, "122 x 45");
}
