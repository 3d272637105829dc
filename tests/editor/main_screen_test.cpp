#include "core/config_model.h"
#include "editor/cursor.h"
#include "editor/main_screen.h"
#include "support/harness.h"
#include "support/terminal_model.h"

#include <gtest/gtest.h>

namespace {

// Double-line box characters by their code page 437 numbers. A corner of the view is a true corner
// only where the grid ends; a tee or cross there shows that it goes on. With more columns to the
// right, for example, the top right is T (203), not TR (187).
constexpr int TL = 201, TR = 187, BL = 200, BR = 188, T = 203, B = 202, L = 204, R = 185, X = 206;

// Both menu lines are 78 characters wide and drawn from column 2, so their bars meet at columns 2,
// 15, 16, 45, 46 and 79. A changed label has to keep its width.
const char kMenu1[] =
    "\xDD <Esc> Exit \xDD\xDD ....Save Configuration.... \xDD\xDD ..... Load Configuration ..... \xDD";
const char kMenu2[] =
    "\xDD <F1> HELP  \xDD\xDD <F2> to Disk  <F3> to VEX8 \xDD\xDD <F4> from Disk  <F5> from VEX8 \xDD";

// Screen-drawing fixture: an editor whose main screen is drawn from a chosen
// configuration.
class MainScreen : public ::testing::Test {
protected:
    Editor ed;
    // Sets the globals and draws without ed.run(), which would go back to the defaults. firstCol
    // and firstRow name the top left cell in view and are not checked against the counts, so the
    // caller picks a view that fits: with 12 columns, 6 shows 6 to 12.
    void draw(int rows, int cols, int firstCol = 1, int firstRow = 1)
    {
        grows = int16_t(rows);
        gcols = int16_t(cols);
        gcurcol = int16_t(firstCol);
        gcurrow = int16_t(firstRow);
        redrawScreen();
    }
    static void expectCorners(int right, int bottom, int tl, int tr, int bl, int br)
    {
        EXPECT_EQ(Editor::ch(13, 8), tl);
        EXPECT_EQ(Editor::ch(right, 8), tr);
        EXPECT_EQ(Editor::ch(13, bottom), bl);
        EXPECT_EQ(Editor::ch(right, bottom), br);
    }
};

}  // namespace

TEST_F(MainScreen, BannerMenuBarAndTopFields)
{
    ASSERT_FALSE(ed.run().has_value());
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(Editor::bg(x, 1), 3) << x;
    EXPECT_EQ(Editor::row(1),
              "  <?> Keys" + std::string(12, ' ') + "VEX8 Keyboard Encoder Configuration"
                  + std::string(8, ' ') + "<F7> Key test" + std::string(2, ' '));
    EXPECT_TRUE(Editor::colours(23, 1, 35, 14, 3)) << "the title, yellow on cyan";
    EXPECT_TRUE(Editor::colours(66, 1, 13, 14, 3)) << "the key test's key, yellow on cyan";
    EXPECT_TRUE(Editor::colours(3, 1, 8, 14, 3)) << "the page of keys', yellow on cyan";
    EXPECT_EQ(Editor::text(2, 24, 78), kMenu1);
    EXPECT_EQ(Editor::text(2, 25, 78), kMenu2);
    EXPECT_TRUE(Editor::colours(2, 24, 78, 4, 3));
    EXPECT_TRUE(Editor::colours(2, 25, 78, 4, 3));
    EXPECT_EQ(Editor::bg(1, 24), 3);
    EXPECT_EQ(Editor::bg(80, 25), 3);
    EXPECT_EQ(Editor::ch(1, 24), ' ');
    EXPECT_EQ(Editor::ch(80, 25), ' ');

    EXPECT_EQ(Editor::text(3, 3, 15), "Number of Rows ");
    EXPECT_TRUE(Editor::colours(3, 3, 15, 3, 1));
    EXPECT_EQ(Editor::text(18, 3, 6), "< 12 >");
    EXPECT_EQ(Editor::text(30, 3, 15), "Number of Cols ");
    EXPECT_TRUE(Editor::colours(30, 3, 15, 3, 1));
    EXPECT_EQ(Editor::text(45, 3, 6), "< 12 >");
    // The plain look of a value is tested on the two fields without the cursor, which starts on
    // Number of Rows.
    EXPECT_TRUE(Editor::colours(45, 3, 6, 15, 0));
    EXPECT_EQ(Editor::text(56, 3, 10), "Typematic ");
    EXPECT_EQ(Editor::text(66, 3, 12), "< Disabled >");
    EXPECT_TRUE(Editor::colours(66, 3, 12, 15, 0));
    // The foreground expected is the row's own first one, so what this fixes is the blue
    // background across all 80 columns.
    EXPECT_TRUE(Editor::colours(1, 2, 80, Editor::fg(1, 2), 1));
    EXPECT_TRUE(Editor::colours(1, 5, 80, Editor::fg(1, 5), 1));
    EXPECT_EQ(con::cursorShape(), 0);
}

TEST_F(MainScreen, HeadersOfTheDefaultView)
{
    ASSERT_FALSE(ed.run().has_value());
    for (int k = 1; k <= 7; ++k) {
        const int x = 15 + 9 * (k - 1);
        EXPECT_EQ(Editor::text(x, 6, 6), "Col  " + std::to_string(k));
        EXPECT_TRUE(Editor::colours(x, 6, 6, 3, 1));
        EXPECT_EQ(Editor::text(x, 7, 5), "Pin  ");
        EXPECT_EQ(Editor::ch(x + 5, 7), 'A' + k - 1);
        EXPECT_TRUE(Editor::colours(x + 5, 7, 1, 15, 0));
    }
    EXPECT_EQ(Editor::ch(15 + 9 * 7, 6), ' ') << "only 7 columns are shown";
    for (int i = 1; i <= 5; ++i) {
        const int y = 9 + 3 * (i - 1);
        EXPECT_EQ(Editor::text(5, y, 6), "Row  " + std::to_string(i));
        EXPECT_EQ(Editor::text(5, y + 1, 5), "Pin  ");
        // Row 1 starts at M, pin 13, because the 12 default columns hold A to L.
        EXPECT_EQ(Editor::ch(10, y + 1), 'M' + i - 1);
        EXPECT_TRUE(Editor::colours(10, y + 1, 1, 15, 0));
    }
}

TEST_F(MainScreen, DefaultGridShowsMoreColumnsAndRowsBeyond)
{
    ASSERT_FALSE(ed.run().has_value());
    expectCorners(76, 23, TL, T, L, X);
    EXPECT_EQ(Editor::text(14, 8, 8), std::string(8, '\xCD'));
    EXPECT_EQ(Editor::ch(22, 8), T);
    EXPECT_EQ(Editor::ch(22, 23), X);
    EXPECT_EQ(Editor::ch(13, 11), L);
    EXPECT_EQ(Editor::ch(76, 11), X);
    EXPECT_EQ(Editor::ch(13, 9), 186);
    EXPECT_EQ(Editor::ch(76, 22), 186);
    EXPECT_EQ(Editor::ch(77, 8), ' ');
    EXPECT_TRUE(Editor::colours(13, 8, 64, 7, 1));
}

TEST_F(MainScreen, GridEdges)
{
    struct Case {
        const char* name;
        int rows, cols, firstCol, firstRow;
        // The right edge is 13 plus 9 for each column in view, the bottom 8 plus 3 for each row. 3
        // rows by 4 columns give 13 + 36 = 49 and 8 + 9 = 17; a full view of 7 by 5 gives 76 and
        // 23.
        int right, bottom;
        int tl, tr, bl, br;
    };
    const Case cases[] = {
        {"3 x 4 is closed all round", 3, 4, 1, 1, 49, 17, TL, TR, BL, BR},
        {"23 x 1: one column, more rows below", 23, 1, 1, 1, 22, 23, TL, TR, L, R},
        {"scrolled right to the end", 12, 12, 6, 1, 76, 23, T, TR, X, R},
        {"scrolled down at the first column", 12, 12, 1, 8, 76, 23, L, X, BL, B},
        {"exactly 7 x 5 is closed all round", 5, 7, 1, 1, 76, 23, TL, TR, BL, BR},
        {"scrolled both ways to the far corner", 12, 12, 6, 8, 76, 23, X, R, B, BR},
        {"view in the middle", 12, 12, 3, 4, 76, 23, X, X, X, X},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        draw(c.rows, c.cols, c.firstCol, c.firstRow);
        expectCorners(c.right, c.bottom, c.tl, c.tr, c.bl, c.br);
        EXPECT_EQ(Editor::ch(c.right + 1, 8), ' ');
        if (c.bottom < 23) {
            EXPECT_EQ(Editor::ch(13, c.bottom + 1), ' ');
        }
    }
}

TEST_F(MainScreen, HeadersFollowTheViewAndWideNumbers)
{
    draw(12, 12, 6, 8);
    EXPECT_EQ(Editor::text(15, 6, 6), "Col  6");
    EXPECT_EQ(Editor::text(15 + 9 * 4, 6, 6), "Col 10");
    EXPECT_EQ(Editor::text(15 + 9 * 6, 6, 6), "Col 12");
    EXPECT_EQ(Editor::ch(20, 7), 'F');
    EXPECT_EQ(Editor::text(5, 9, 6), "Row  8");
    EXPECT_EQ(Editor::text(5, 9 + 3 * 4, 6), "Row 12");
    // Row 8 has the default pin 12 + 8 = 20, and 64 + 20 is the code of T.
    EXPECT_EQ(Editor::ch(10, 10), 'T');
    draw(23, 1);
    EXPECT_EQ(Editor::text(18, 3, 6), "< 23 >");
    EXPECT_EQ(Editor::text(45, 3, 6), "<  1 >");
    // The draw before this one had a header starting here, so the blank also shows that a redraw
    // wipes columns no longer in view.
    EXPECT_EQ(Editor::ch(24, 6), ' ');
}

TEST_F(MainScreen, TypematicValue)
{
    // Neither the size nor the sign of the value shows: all three read as Enabled, padded to the
    // 12 columns that Disabled takes.
    for (int value : {1, 64, -1}) {
        gtypematic = int16_t(value);
        redrawScreen();
        EXPECT_EQ(Editor::text(66, 3, 12), "< Enabled  >") << value;
    }
}

TEST_F(MainScreen, PinLetterIsPinNumberPlus64WhateverIsStored)
{
    // 26 gives 90, the code of Z, and 0 gives 64, the code of @: a pin outside the letters is
    // drawn by the same sum, not hidden.
    ColDefines[0] = 26;
    RowDefines[0] = 0;
    redrawScreen();
    EXPECT_EQ(Editor::ch(20, 7), 'Z');
    EXPECT_EQ(Editor::ch(10, 10), '@');
}

TEST_F(MainScreen, ResetScreenLeavesABlankGreyOnBlackScreen)
{
    redrawScreen();
    resetscreen();
    EXPECT_TRUE(clearedExitScreen());
}

namespace {

// The clash mark's cell right after the pin letter of visible column k, and of
// visible row i.
int columnMark(int k) { return Editor::ch(13 + 9 * (k - 1) + 8, 7); }
int rowMark(int i) { return Editor::ch(11, 10 + 3 * (i - 1)); }

}  // namespace

// The arcade panel of a user: 6 columns on A to F, 4 rows on G to J; column 7,
// beyond the count, keeps its default pin G.
TEST_F(MainScreen, ClashMarksFollowCountsPinsAndUndo)
{
    gcols = 6;
    grows = 4;
    for (int j = 0; j < 4; ++j) RowDefines[j] = int8_t(7 + j);
    placeCursor(2, 1);
    ed.keys.key('+');
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    ASSERT_EQ(gcols, 7);
    EXPECT_EQ(columnMark(7), kClashMark) << "column 7 came in on row 1's pin G";
    EXPECT_EQ(rowMark(1), kClashMark);
    EXPECT_TRUE(Editor::colours(13 + 9 * 6 + 8, 7, 1, 14, 1)) << "yellow on blue";
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(columnMark(k), ' ') << k;
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(rowMark(i), ' ') << i;
    // Read as a terminal without colours shows it: still a mark, unlike a
    // pin without a clash.
    const con::Cell mark = cellIn(liveScreen(), 11, 10), none = cellIn(liveScreen(), 11, 13);
    // Row 1's mark is at (11, 10) and row 2, which has no clash, has its place at (11, 13).
    // Without colours the mark has to differ by its character alone.
    EXPECT_EQ(model::intended(mark, term::ColourMode::Mono).ch, U'!');
    EXPECT_FALSE(model::sameLook(model::intended(mark, term::ColourMode::Mono),
                                 model::intended(none, term::ColourMode::Mono)));

    // loop() carries on from the state reached so far, so the count change is still there to undo.
    ed.keys.key(key::CtrlZ);
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(rowMark(1), ' ') << "undo took column 7 away again";

    // A row's pin letter onto column 2's pin marks both; moving it off again
    // takes both marks away.
    placeCursor(1, 4);
    ed.keys.key('b');
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(rowMark(2), kClashMark);
    EXPECT_EQ(columnMark(2), kClashMark) << "the column's mark is drawn by a row's key";
    // X is pin 24, used by none of the six columns or the other rows. No arrow key comes before
    // it: the cursor is still on row 2's pin after the b.
    ed.keys.key('x');
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(rowMark(2), ' ');
    EXPECT_EQ(columnMark(2), ' ');
}
