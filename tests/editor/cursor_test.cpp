/*
 * Moves the selection over the editor's matrix screen and checks where it lands, when the view
 * scrolls and what the highlight draws. The position lives in six shared globals, which set()
 * loads from a Place before moveCursor or highlightSelection is called. Table cases pin down
 * single keystrokes, while longer walks check the scroll limits and the rules that must hold after
 * any step. The highlight tests fill the screen with a marker background first, so that both what
 * was drawn and what was left alone can be read back.
 */
#include "core/config_model.h"
#include "core/key_catalogue.h"
#include "editor/cursor.h"
#include "editor/screen_geometry.h"
#include "support/editing_invariants.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// The place is relative to the view: y 1 is the line of top fields, y 2 the column pins, y 3 to 7
// the visible rows; below the top line, x 1 is the row pin and x 2 to 8 the visible columns. The
// matrix column is col + x - 2 and the matrix row is row + y - 3, so x 4, y 5 with col 2, row 2
// means column 4, row 4.
struct Place {
    int rows, cols;  // grows, gcols
    int x, y;  // gcusx, gcusy
    int col, row;  // gcurcol, gcurrow
};

// Nothing is checked here, so a test can also set places that the cursor itself cannot reach.
void set(const Place& p)
{
    grows = int16_t(p.rows);
    gcols = int16_t(p.cols);
    gcusx = int16_t(p.x);
    gcusy = int16_t(p.y);
    gcurcol = int16_t(p.col);
    gcurrow = int16_t(p.row);
}

// Reads the globals at the time of the call, so a failure message shows where the move ended, not
// where it began.
std::string describe()
{
    return "x " + std::to_string(gcusx) + " y " + std::to_string(gcusy) + " col " + std::to_string(gcurcol)
        + " row " + std::to_string(gcurrow);
}

}  // namespace

TEST(MoveCursor, EveryRule)
{
    struct Case {
        const char* name;
        Place from;
        // The second code of an extended keystroke. The first code, 0, and a code that moves
        // nothing are passed as well and must leave the place unchanged.
        int key;
        int x, y, col, row;  // afterwards
        int scrolled;
    };
    using namespace key;
    // Going down from top field f lands on pin x f + 1, held back to the last column in use: from
    // typematic that is x 4, but x 3 with 2 columns. End on a 12-column matrix shows the last
    // seven, so the first visible column becomes 12 - 7 + 1 = 6. PgDn adds five matrix rows and
    // scrolls only as far as needed: y 3 with row 7 is matrix row 7, the target is 12, and that is
    // reached as y 7 with row 8.
    const Case cases[] = {
        // Up
        {"Up on the top line", {12, 12, 2, 1, 1, 1}, Up, 2, 1, 1, 1, 0},
        {"Up from column 1's pin to rows", {12, 12, 2, 2, 1, 1}, Up, 1, 1, 1, 1, 0},
        {"Up from column 2's pin to columns", {12, 12, 3, 2, 4, 1}, Up, 2, 1, 4, 1, 0},
        {"Up from column 5's pin to typematic", {12, 12, 6, 2, 1, 1}, Up, 3, 1, 1, 1, 0},
        {"Up from column 7's pin to typematic", {12, 12, 8, 2, 1, 1}, Up, 3, 1, 1, 1, 0},
        {"Up on the first row scrolls", {12, 12, 4, 3, 1, 3}, Up, 4, 3, 1, 2, 1},
        {"Up from a row pin to column 1's pin", {12, 12, 1, 3, 1, 1}, Up, 2, 2, 1, 1, 0},
        {"Up from a cell keeps its column", {12, 12, 5, 3, 2, 1}, Up, 5, 2, 2, 1, 0},
        {"Up inside the view", {12, 12, 1, 6, 1, 4}, Up, 1, 5, 1, 4, 0},
        // Down
        {"Down at row 5 scrolls", {12, 12, 3, 7, 1, 1}, Down, 3, 7, 1, 2, 1},
        {"Down at the last row", {12, 12, 3, 7, 1, 8}, Down, 3, 7, 1, 8, 0},
        {"Down on the third of 3 rows", {3, 12, 3, 5, 1, 1}, Down, 3, 5, 1, 1, 0},
        {"Down to the third of 3 rows", {3, 12, 3, 4, 1, 1}, Down, 3, 5, 1, 1, 0},
        {"Down on the only row", {1, 12, 2, 3, 1, 1}, Down, 2, 3, 1, 1, 0},
        {"Down from rows to column 1's pin", {12, 12, 1, 1, 1, 1}, Down, 2, 2, 1, 1, 0},
        {"Down from columns to column 2's pin", {12, 12, 2, 1, 1, 1}, Down, 3, 2, 1, 1, 0},
        {"Down from typematic to column 3's pin", {12, 12, 3, 1, 1, 1}, Down, 4, 2, 1, 1, 0},
        {"Down from typematic, 2 columns", {12, 2, 3, 1, 1, 1}, Down, 3, 2, 1, 1, 0},
        {"Down from typematic, 1 column", {12, 1, 3, 1, 1, 1}, Down, 2, 2, 1, 1, 0},
        {"Down from a pin to the first row", {12, 12, 6, 2, 3, 1}, Down, 6, 3, 3, 1, 0},
        {"Down from a row pin", {12, 12, 1, 4, 1, 1}, Down, 1, 5, 1, 1, 0},
        // Left
        {"Left on rows", {12, 12, 1, 1, 1, 1}, Left, 1, 1, 1, 1, 0},
        {"Left on a row pin", {12, 12, 1, 5, 3, 2}, Left, 1, 5, 3, 2, 0},
        {"Left on the top line", {12, 12, 3, 1, 1, 1}, Left, 2, 1, 1, 1, 0},
        {"Left on column 1's pin, view at 1", {12, 12, 2, 2, 1, 1}, Left, 2, 2, 1, 1, 0},
        {"Left on column 1's pin scrolls", {12, 12, 2, 2, 3, 1}, Left, 2, 2, 2, 1, 1},
        {"Left along the pins", {12, 12, 5, 2, 3, 1}, Left, 4, 2, 3, 1, 0},
        {"Left from visible column 1 to the row pin", {12, 12, 2, 4, 1, 2}, Left, 1, 4, 1, 2, 0},
        {"Left at visible column 1 scrolls", {12, 12, 2, 4, 2, 2}, Left, 2, 4, 1, 2, 1},
        {"Left along the cells", {12, 12, 6, 7, 4, 8}, Left, 5, 7, 4, 8, 0},
        // Right
        {"Right on typematic", {12, 12, 3, 1, 1, 1}, Right, 3, 1, 1, 1, 0},
        {"Right on rows", {12, 12, 1, 1, 1, 1}, Right, 2, 1, 1, 1, 0},
        {"Right at column 7's pin scrolls", {12, 12, 8, 2, 1, 1}, Right, 8, 2, 2, 1, 1},
        {"Right at the last pin", {12, 12, 8, 2, 6, 1}, Right, 8, 2, 6, 1, 0},
        {"Right along the pins", {12, 12, 4, 2, 1, 1}, Right, 5, 2, 1, 1, 0},
        {"Right from a row pin to the first cell", {12, 12, 1, 5, 2, 3}, Right, 2, 5, 2, 3, 0},
        {"Right at the last of 3 columns", {12, 3, 4, 3, 1, 1}, Right, 4, 3, 1, 1, 0},
        {"Right at visible column 7 scrolls", {12, 12, 8, 6, 3, 4}, Right, 8, 6, 4, 4, 1},
        {"1 column: row pin to the only cell", {12, 1, 1, 3, 1, 1}, Right, 2, 3, 1, 1, 0},
        {"1 column: Right on the only cell", {12, 1, 2, 3, 1, 1}, Right, 2, 3, 1, 1, 0},
        {"1 column: Right on its pin", {12, 1, 2, 2, 1, 1}, Right, 2, 2, 1, 1, 0},
        // Home and End: the first and last column in use, or top field
        {"Home on typematic", {12, 12, 3, 1, 1, 1}, Home, 1, 1, 1, 1, 0},
        {"End on rows", {12, 12, 1, 1, 1, 1}, End, 3, 1, 1, 1, 0},
        {"End on a cell scrolls to column 12", {12, 12, 4, 4, 1, 1}, End, 8, 4, 6, 1, 1},
        {"Home on a cell scrolls to column 1", {12, 12, 5, 4, 6, 2}, Home, 2, 4, 1, 2, 1},
        {"Home from a row pin to its first cell", {12, 12, 1, 5, 1, 1}, Home, 2, 5, 1, 1, 0},
        {"End on the column pins", {12, 12, 3, 2, 1, 1}, End, 8, 2, 6, 1, 1},
        {"End with 3 columns, no scroll", {12, 3, 2, 4, 1, 1}, End, 4, 4, 1, 1, 0},
        // PgUp and PgDn: a view's rows up or down, on matrix lines
        {"PgDn a view down", {12, 12, 4, 4, 1, 1}, PgDn, 4, 4, 1, 6, 1},
        {"PgDn stops at the last row", {12, 12, 4, 5, 1, 8}, PgDn, 4, 7, 1, 8, 0},
        {"PgDn from near the end", {12, 12, 1, 3, 1, 7}, PgDn, 1, 7, 1, 8, 1},
        {"PgUp stops at the first row", {12, 12, 4, 5, 1, 1}, PgUp, 4, 3, 1, 1, 0},
        {"PgUp a view up", {12, 12, 4, 6, 1, 8}, PgUp, 4, 6, 1, 3, 1},
        {"PgDn with 3 rows, no scroll", {3, 12, 4, 3, 1, 1}, PgDn, 4, 5, 1, 1, 0},
        {"PgUp on the column pins", {12, 12, 4, 2, 1, 1}, PgUp, 4, 2, 1, 1, 0},
        {"PgDn on a top field", {12, 12, 2, 1, 1, 1}, PgDn, 2, 1, 1, 1, 0},
        // Not an arrow
        {"another code", {12, 12, 4, 4, 2, 2}, 82, 4, 4, 2, 2, 0},
        {"the first code of an extended key", {12, 12, 4, 4, 2, 2}, 0, 4, 4, 2, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left in globals that set() does not cover.
        resetProgramState();
        set(c.from);
        EXPECT_EQ(moveCursor(c.key), c.scrolled);
        EXPECT_EQ(gcusx, c.x) << describe();
        EXPECT_EQ(gcusy, c.y) << describe();
        EXPECT_EQ(gcurcol, c.col) << describe();
        EXPECT_EQ(gcurrow, c.row) << describe();
        EXPECT_EQ(grows, c.from.rows);
        EXPECT_EQ(gcols, c.from.cols);
    }
}

TEST(MoveCursor, ScrollsToTheLastColumnAndRowThenStops)
{
    resetProgramState();
    set({12, 12, 8, 7, 1, 1});
    int scrolls = 0;
    // The start is already at visible column 7, so five presses scroll the first column from 1 to
    // 6 and the other five do nothing. The Down presses likewise scroll from row 1 to 8, which
    // adds seven and makes 12.
    for (int i = 0; i < 10; ++i) scrolls += moveCursor(key::Right);
    EXPECT_EQ(scrolls, 5);
    EXPECT_EQ(gcurcol, 6) << "columns 6 to 12 shown";
    for (int i = 0; i < 10; ++i) scrolls += moveCursor(key::Down);
    EXPECT_EQ(scrolls, 12);
    EXPECT_EQ(gcurrow, 8) << "rows 8 to 12 shown";
    EXPECT_EQ(gcusx, 8);
    EXPECT_EQ(gcusy, 7);

    // Back up: four lines, then seven scrolls, then the column pin line.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(moveCursor(key::Up), 0);
    EXPECT_EQ(gcusy, 3);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(moveCursor(key::Up), 1);
    EXPECT_EQ(gcurrow, 1);
    EXPECT_EQ(gcusy, 3);
    EXPECT_EQ(moveCursor(key::Up), 0);
    EXPECT_EQ(gcusy, 2);
}

TEST(MoveCursor, NoWalkLeavesTheAllowedPlaces)
{
    const int keys[] = {key::Up, key::Down, key::Left, key::Right};
    // A fixed seed repeats the same walks on each run, so a failing step can be found again.
    uint32_t seed = 12345;
    for (int rows = 1; rows <= 23; ++rows)
        for (int cols = 1; rows + cols <= 24; ++cols) {
            SCOPED_TRACE(testing::Message() << rows << " rows, " << cols << " columns");
            resetProgramState();
            set({rows, cols, 1, 1, 1, 1});
            for (int step = 0; step < 400; ++step) {
                seed = seed * 1103515245u + 12345u;
                // Taken from the high bits, because the low bits of such a generator repeat
                // quickly; the lowest one merely alternates.
                const int k = keys[(seed >> 16) % 4];
                const int col = gcurcol, row = gcurrow;
                const int scrolled = moveCursor(k);
                // The return value has to agree with the view: 1 exactly when the first visible
                // column or row changed. A caller could otherwise miss a redraw.
                EXPECT_EQ(scrolled, col != gcurcol || row != gcurrow) << describe();
                // Stops at the first broken rule, since later steps would start from a place that
                // is already wrong.
                ASSERT_EQ(brokenCursorRule(), "");
            }
        }
}

// The highlight of each kind of position, switched on and off.
TEST(HighlightSelection, EachKindOfPosition)
{
    struct Case {
        const char* name;
        Place at;
        int col, row, len;  // where the position's text stands
        const char* text;
        int offFg, offBg;
    };
    const Case cases[] = {
        {"rows field", {12, 12, 1, 1, 1, 1}, 18, 3, 6, "< 12 >", 15, 0},
        {"columns field", {12, 5, 2, 1, 1, 1}, 45, 3, 6, "<  5 >", 15, 0},
        {"typematic field", {12, 12, 3, 1, 1, 1}, 66, 3, 12, "< Disabled >", 15, 0},
        {"pin of visible column 2", {12, 12, 3, 2, 2, 1}, 29, 7, 1, "C", 15, 0},
        {"pin of visible row 2", {12, 12, 1, 4, 1, 3}, 10, 13, 1, "P", 15, 0},
        {"cell of visible row 3, column 3", {12, 12, 4, 5, 2, 2}, 32, 15, 6, " BACK ", 7, 1},
    };
    for (const auto& c : cases) {
        for (int on : {1, 0}) {
            SCOPED_TRACE(testing::Message() << c.name << (on ? " on" : " off"));
            Editor ed;
            set(c.at);
            // The cell case has scroll offsets of 2, so its third visible row and column are
            // matrix row 4 and column 4. These labels appear there only if the offsets are added.
            chMatrix[2 * cellIndex(4, 4)] = kModShift;
            chMatrix[2 * cellIndex(4, 4) + 1] = 15;  // Backspace
            // None of the expected highlight colours uses background 5, so finding it afterwards
            // means nothing was drawn there.
            textbackground(5);
            clrscr();
            highlightSelection(on);
            const int fg = on ? 0 : c.offFg, bg = on ? 7 : c.offBg;
            EXPECT_EQ(Editor::text(c.col, c.row, c.len), c.text);
            EXPECT_TRUE(Editor::colours(c.col, c.row, c.len, fg, bg));
            EXPECT_EQ(Editor::bg(c.col - 1, c.row), 5) << "nothing drawn before it";
            // A matrix cell continues with two columns of marks after its six label columns, so
            // the next column carries the cell's background. The fields and pins end with their
            // text.
            EXPECT_EQ(Editor::bg(c.col + c.len, c.row), c.at.y >= 3 && c.at.x >= 2 ? bg : 5);
            if (c.at.y >= 3 && c.at.x >= 2) {
                EXPECT_EQ(Editor::text(c.col + 6, c.row, 2), " s");
                EXPECT_TRUE(Editor::colours(c.col + 6, c.row, 2, 4, bg)) << "marks";
                EXPECT_EQ(Editor::text(c.col, c.row + 1, 8), " SPACE  ");
                EXPECT_TRUE(Editor::colours(c.col, c.row + 1, 6, fg, bg));
            }
            // The hint stands under the selected top field only, blanked blue when off.
            const int hints[] = {2, 29, 55};
            for (int f = 1; f <= 3; ++f) {
                const int hx = hints[f - 1];
                if (c.at.y == 1 && c.at.x == f) {
                    EXPECT_EQ(Editor::text(hx, 4, 24), "< Use + or - to change >");
                    // Switched off, the hint's characters are still on the screen, but 1 on 1
                    // makes them invisible; this is why the text is expected in both states.
                    EXPECT_TRUE(Editor::colours(hx, 4, 24, on ? 3 : 1, 1));
                } else {
                    EXPECT_TRUE(Editor::colours(hx, 4, 24, 7, 5)) << "hint " << f << " untouched";
                }
            }
        }
    }
}

TEST(HighlightSelection, AtStartUpTheRowsFieldIsHighlighted)
{
    Editor ed;
    ASSERT_FALSE(ed.run().has_value());
    EXPECT_TRUE(Editor::colours(18, 3, 6, 0, 7));
    EXPECT_EQ(Editor::text(2, 4, 24), "< Use + or - to change >");
    EXPECT_TRUE(Editor::colours(2, 4, 24, 3, 1));
    EXPECT_TRUE(Editor::colours(45, 3, 6, 15, 0));
}

TEST(HighlightSelection, PositionsOffTheScreenDrawNothing)
{
    // The last two kinds of place are valid within the view and fail only once the scroll offset
    // is added: 30 + 2 - 2 is column 30 and 30 + 3 - 3 is row 30. Checking x and y alone would not
    // stop them.
    const Place places[] = {
        {12, 12, 4, 1, 1, 1},  // line 1 past the typematic field
        {12, 12, 0, 1, 1, 1},  {12, 12, 9, 2, 1, 1},  // past visible column 7
        {12, 12, 1, 8, 1, 1},  // below line 7
        {12, 12, 3, 0, 1, 1},  {12, 12, 2, 2, 30, 1},  // a pin beyond the tables
        {12, 12, 1, 3, 1, 30},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(testing::Message() << "x " << p.x << " y " << p.y);
        Editor ed;
        set(p);
        textbackground(5);
        clrscr();
        highlightSelection(1);
        for (int row = 1; row <= 25; ++row) EXPECT_TRUE(Editor::colours(1, row, 80, 7, 5)) << row;
    }
}
