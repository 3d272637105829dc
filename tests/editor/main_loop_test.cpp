/*
 * Scripted keystrokes drive the main loop, and the tests then compare the global counts, cursor
 * and pins, and the drawn screen, with what the keys should have done. run() starts from the
 * defaults, runFromCurrentState() keeps the globals a test has just set, and loop() goes on from
 * the last wait without a fresh drawing. Each gives an empty optional when the script runs out
 * while the editor still waits for a key, and a status when the editor has ended.
 */
#include "core/config_model.h"
#include "editor/cursor.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The box covers columns 30 to 59 from row 15, with the question in columns 32 to 57. Its shadow
// lies one column right and one row down, so on row 18 column 31 is black while column 30 is still
// the blue background, and the shadow stops at column 60.
void expectQuitBox()
{
    EXPECT_EQ(Editor::text(32, 16, 26), " QUIT - Are you Sure? (Y) ");
    EXPECT_TRUE(Editor::colours(32, 16, 26, 14, 0));
    EXPECT_TRUE(Editor::colours(30, 15, 30, 14, 3)) << "the box";
    EXPECT_EQ(Editor::bg(30, 16), 3);
    EXPECT_EQ(Editor::bg(58, 16), 3);
    EXPECT_EQ(Editor::bg(60, 16), 0) << "shadow to the right";
    EXPECT_EQ(Editor::bg(31, 18), 0) << "shadow below";
    EXPECT_EQ(Editor::bg(60, 18), 0);
    EXPECT_EQ(Editor::bg(61, 18), 1);
    EXPECT_EQ(Editor::bg(30, 18), 1);
}

}  // namespace

TEST(MainLoop, CountKeysOnTheTopFields)
{
    struct Case {
        const char* name;
        int field;  // gcusx on the top line
        int rowsBefore, colsBefore;
        const char* keys;
        int rows, cols;
        const char* rowsText;
        const char* colsText;
    };
    // Rows and columns share 24 pins. At 12 + 12 one more row has to take a column, giving 13 +
    // 11; at 3 + 4 there is room and the rows stay. Neither count drops below 1, so 23 + 1 cannot
    // grow.
    const Case cases[] = {
        {"+ on rows takes a column", 1, 12, 12, "+", 13, 11, "< 13 >", "< 11 >"},
        {"- on rows", 1, 12, 12, "---", 9, 12, "<  9 >", "< 12 >"},
        {"+ on columns", 2, 3, 4, "+", 3, 5, "<  3 >", "<  5 >"},
        {"- on columns at 1", 2, 5, 1, "-", 5, 1, "<  5 >", "<  1 >"},
        {"+ at 23 rows", 1, 23, 1, "+", 23, 1, "< 23 >", "<  1 >"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        gcusx = int16_t(c.field);
        grows = int16_t(c.rowsBefore);
        gcols = int16_t(c.colsBefore);
        ed.keys.text(c.keys);
        // run() would put 12 by 12 back and lose the counts set above.
        ASSERT_FALSE(ed.runFromCurrentState().has_value());
        EXPECT_EQ(grows, c.rows);
        EXPECT_EQ(gcols, c.cols);
        EXPECT_EQ(Editor::text(18, 3, 6), c.rowsText);
        EXPECT_EQ(Editor::text(45, 3, 6), c.colsText);
    }
}

TEST(MainLoop, CountChangeResetsTheViewAndRedrawsTheGrid)
{
    Editor ed;
    gcurcol = 4;
    gcurrow = 3;
    grows = 5;
    gcols = 4;
    gcusx = 2;
    ed.keys.text("-");
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    EXPECT_EQ(gcurcol, 1);
    EXPECT_EQ(gcurrow, 1);
    // The right edge is at 13 + 9 * columns, 49 for four and 40 for three; the bottom is at 8 + 3
    // * rows, so 23 for five rows.
    EXPECT_EQ(Editor::ch(40, 8), 187) << "3 columns: the grid closes at column 40";
    EXPECT_EQ(Editor::ch(49, 8), ' ') << "the old fourth column is gone";
    EXPECT_EQ(Editor::ch(13, 23), 200);
    EXPECT_EQ(Editor::text(15, 6, 6), "Col  1");
}

TEST(MainLoop, RefusedCountChangeDrawsNothing)
{
    Editor ed;
    grows = 1;
    gcols = 23;
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    gotoxy(40, 2);
    cprintf("mark");  // a redraw would clear it
    const auto before = snapshot();
    ed.keys.text("-");
    // loop() is needed here: starting again would draw the screen and wipe the mark before the key
    // was even read.
    ASSERT_FALSE(ed.loop().has_value());
    gcusx = 2;
    ed.keys.text("+");
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(grows, 1);
    EXPECT_EQ(gcols, 23);
}

TEST(MainLoop, TypematicPlusAndMinusSwitch)
{
    Editor ed;
    gcusx = 3;
    ed.keys.text("+");
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    EXPECT_EQ(gtypematic, 1);
    EXPECT_EQ(Editor::text(66, 3, 12), "< Enabled  >");
    ed.keys.text("-");
    // The globals are kept between the two runs, so minus finds the switch on and has something to
    // turn off.
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    EXPECT_EQ(gtypematic, 0);
}

TEST(MainLoop, QuitConfirmedEndsWithStatusZeroAndAClearedScreen)
{
    for (int answer : {int('y'), int('Y'), key::Enter}) {
        SCOPED_TRACE(answer);
        Editor ed;
        ed.keys.key(key::Esc);
        ed.keys.key(answer);
        // An empty optional does not equal 0, so this also fails if the editor is still waiting
        // for a key.
        EXPECT_EQ(ed.run(), 0);
        EXPECT_TRUE(clearedExitScreen());
    }
}

TEST(MainLoop, QuitBoxDrawnThenCancelledByAnyOtherKey)
{
    struct Case {
        const char* name;
        // Raw codes, since an extended key arrives as 0 and then a second code. If the box took
        // just the 0, the second code would reach the main loop as a keystroke.
        std::vector<int> answer;
    };
    const Case cases[] = {
        {"n", {'n'}},
        {"an arrow key, both codes", {0, key::Down}},
        {"Delete", {0, key::Delete}},
        {"Esc again", {key::Esc}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        ed.keys.key(key::Esc);
        ASSERT_FALSE(ed.run().has_value());
        expectQuitBox();

        // The first editor stops with the box on screen; a second one gets Esc and the answer in a
        // single script.
        Editor again;
        again.keys.key(key::Esc);
        for (int k : c.answer) again.keys.key(k);
        again.keys.text("+");  // the loop goes on and still reads keys
        ASSERT_FALSE(again.run().has_value());
        EXPECT_EQ(gcusx, 1);
        EXPECT_EQ(gcusy, 1);
        EXPECT_EQ(grows, 13);
        EXPECT_EQ(Editor::bg(30, 15), 1) << "the box is gone";
        EXPECT_EQ(Editor::ch(13, 8), 201);
    }
}

TEST(MainLoop, QuitFromThePinLineIsNotAPinLetter)
{
    Editor ed;
    gcusy = 2;
    gcusx = 2;
    ed.keys.key(key::Esc);
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    expectQuitBox();
    EXPECT_EQ(ColDefines[0], 1);
}

TEST(MainLoop, ValidationGateShowsTheErrorAndRedrawsAfterAnyKey)
{
    Editor ed;
    // Two columns on one pin make the check refuse F2 before its file dialog opens.
    ColDefines[1] = ColDefines[0];
    ed.keys.ext(key::F2);
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    const std::string msg = " ERROR - Same Pin Defined to more than one Column! ";
    EXPECT_EQ(Editor::text(15, 8, int(msg.size())), msg);
    EXPECT_TRUE(Editor::colours(15, 8, int(msg.size()), 7, 4));

    ed.keys.ext(key::Right);  // dismisses the message; its second code is not a keystroke
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    EXPECT_EQ(Editor::ch(13, 8), 201);
    EXPECT_EQ(Editor::text(14, 8, 8), std::string(8, '\xCD'));
    EXPECT_EQ(Editor::bg(15, 8), 1);
    EXPECT_EQ(Editor::bg(20, 17), 1) << "no file dialog";
}

TEST(MainLoop, ErrorMessageIsErasedBeforeTheGridIsRedrawn)
{
    Editor ed;
    RowDefines[4] = RowDefines[2];
    gcols = 3;  // a narrow grid leaves the right part of the message line bare
    ed.keys.ext(key::F3);
    ed.keys.key('x');
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    // Three columns end the grid at 13 + 9 * 3 = 40, so column 41 is the first one that redrawing
    // the grid would not cover.
    EXPECT_EQ(Editor::text(41, 12, 22), std::string(22, ' '));
    EXPECT_TRUE(Editor::colours(41, 12, 22, 7, 1));
}

TEST(MainLoop, IgnoredKeysChangeNothing)
{
    Editor ed;
    ASSERT_FALSE(ed.run().has_value());
    // Taken once the editor waits, so the main screen is complete, and loop() then feeds the keys
    // without drawing it again.
    const auto before = snapshot();
    for (int k : {int('a'), int('c'), int('s'), int('z'), int('1'), key::Enter, 9}) ed.keys.key(k);
    for (int k : {key::Delete, 64, 68, 133}) ed.keys.ext(k);
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(grows, 12);
    EXPECT_EQ(gtypematic, 0);
}
