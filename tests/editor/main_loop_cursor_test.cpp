// Keys of the main loop that act where the cursor stands.
#include "core/config_model.h"
#include "editor/cursor.h"
#include "editor/main_loop.h"
#include "editor/screen_geometry.h"
#include "support/frame_recorder.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Column 3, row 4 under the cursor, the view scrolled to column 2, row 3.
constexpr int kCell = 2 * 12 + 3;
// cellPlace takes visible columns and rows: with the view starting at column 2, row 3, matrix
// column 3 and row 4 are each the second one shown.
constexpr ScreenPlace kCellAt = cellPlace(2, 2);  // its place on the screen
void onScrolledCell() { placeCursor(3, 4, 2, 3); }

}  // namespace

TEST(MainLoopCursor, PinLettersSetThePinUnderTheCursor)
{
    // x and y place the cursor, col and row the view's first column and row. The index counts in
    // the whole matrix, not the view: x 4 is visible column 3, which in a view starting at column
    // 3 is column 5, so index 4.
    struct Case {
        const char* name;
        int x, y, col, row;
        int letter;
        const int8_t* pins;
        int index;
        int screenX, screenY;
    };
    const Case cases[] = {
        {"s on column 1's pin", 2, 2, 1, 1, 's', ColDefines, 0, 20, 7},
        {"X on a scrolled column pin", 4, 2, 3, 1, 'X', ColDefines, 4, 38, 7},
        {"a on row 1's pin", 1, 3, 1, 1, 'a', RowDefines, 0, 10, 10},
        {"S on a scrolled row pin", 1, 5, 1, 2, 'S', RowDefines, 3, 10, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        placeCursor(c.x, c.y, c.col, c.row);
        ed.keys.key(c.letter);
        ASSERT_FALSE(ed.runFromCurrentState().has_value());
        // Clearing bit 0x20 makes a lower-case letter a capital and leaves a capital alone. Pins
        // are stored with A as 1, so 's' becomes 'S', 83, and is stored as 19.
        const int upper = c.letter & ~0x20;
        EXPECT_EQ(c.pins[c.index], upper - 64);
        EXPECT_EQ(Editor::ch(c.screenX, c.screenY), upper);
        EXPECT_TRUE(Editor::colours(c.screenX, c.screenY, 1, 0, 7)) << "highlighted";
    }
}

TEST(MainLoopCursor, KeysThatAreNotPinLettersAreIgnoredOnPins)
{
    struct Case {
        const char* name;
        int x, y;
    };
    for (const Case& c : {Case{"column pin", 3, 2}, Case{"row pin", 1, 4}}) {
        SCOPED_TRACE(c.name);
        Editor ed;
        placeCursor(c.x, c.y);
        // With no keys in the script this draws the screen and stops at the first wait, which
        // gives the state to compare with.
        ASSERT_FALSE(ed.runFromCurrentState().has_value());
        const auto before = snapshot();
        int8_t cols[kPins], rows[kPins];
        // Copies, since the loop edits these arrays in place. Comparing them also covers pins
        // outside the view, which the snapshot cannot show.
        std::memcpy(cols, ColDefines, sizeof cols);
        std::memcpy(rows, RowDefines, sizeof rows);
        // '@' and '[' are the ASCII neighbours of 'A' and 'Z', where a range check off by one
        // would show.
        for (int k : {int('y'), int('z'), int('Y'), int('Z'), int('0'), int('9'), key::Enter, int('+'),
                      int('-'), int('@'), int('['), 127, 200})
            ed.keys.key(k);
        ed.keys.ext(key::Delete);
        ASSERT_FALSE(ed.loop().has_value());
        EXPECT_EQ(std::memcmp(cols, ColDefines, sizeof cols), 0);
        EXPECT_EQ(std::memcmp(rows, RowDefines, sizeof rows), 0);
        EXPECT_EQ(grows, 12);
        EXPECT_TRUE(snapshot() == before);
    }
}

TEST(MainLoopCursor, ModifierLettersOnACell)
{
    Editor ed;
    onScrolledCell();
    // A cell is two bytes, modifier flags and then key number. The key is needed here: on a cell
    // without one the modifier letters do nothing.
    chMatrix[2 * kCell + 1] = 17;  // Q
    ed.keys.text("S");
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    EXPECT_EQ(chMatrix[2 * kCell], kModShift);
    EXPECT_EQ(Editor::text(kCellAt.x, kCellAt.y, 8), "       s");
    EXPECT_TRUE(Editor::colours(kCellAt.x + 6, kCellAt.y, 2, 4, 7)) << "red on the highlight";

    // Each letter toggles its modifier, in either case. Shift has to come off first because a cell
    // takes two modifiers at most: Shift, none, Alt, then Alt and Ctrl.
    ed.keys.text("saC");
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(chMatrix[2 * kCell], kModAlt | kModCtrl);
    EXPECT_EQ(Editor::text(kCellAt.x, kCellAt.y, 8), "       a");
    EXPECT_EQ(Editor::text(kCellAt.x, kCellAt.y + 1, 8), "   Q   c");

    // With Alt and Ctrl set, Shift is refused and nothing is drawn.
    gotoxy(40, 2);
    // Text the editor did not draw: a repaint of this part of the screen would wipe it and fail
    // the comparison below.
    cprintf("mark");
    const auto before = snapshot();
    ed.keys.text("s");
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(chMatrix[2 * kCell], kModAlt | kModCtrl);
    EXPECT_TRUE(snapshot() == before);
}

TEST(MainLoopCursor, ModifierLettersOnACellWithoutAKeyChangeNothing)
{
    Editor ed;
    onScrolledCell();
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    const auto before = snapshot();
    ed.keys.text("aAcCsS");
    ASSERT_FALSE(ed.loop().has_value());
    // Both bytes of every cell are checked, so a flag set on the wrong cell is caught even outside
    // the view.
    for (int i = 0; i < 2 * kCells; ++i) ASSERT_EQ(chMatrix[i], 0) << i;
    EXPECT_TRUE(snapshot() == before);
}

TEST(MainLoopCursor, DeleteClearsOnlyOnACell)
{
    struct Case {
        const char* name;
        int x, y;
        bool clears;
    };
    const Case cases[] = {
        {"cell of column 1, row 1", 2, 3, true},
        {"rows field", 1, 1, false},
        {"typematic field", 3, 1, false},
        {"column 1's pin", 2, 2, false},
        {"row 1's pin", 1, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        // The matrix runs down each column: bytes 0 and 1 are column 1, row 1, and bytes 2 and 3
        // the cell below it, so clearing too many bytes would hit that neighbour.
        chMatrix[0] = kModAlt | kModShift;
        chMatrix[1] = 61;  // Space
        chMatrix[2] = kModCtrl;
        chMatrix[3] = 17;
        placeCursor(c.x, c.y);
        ed.keys.ext(key::Delete);
        ASSERT_FALSE(ed.runFromCurrentState().has_value());
        EXPECT_EQ(chMatrix[0], c.clears ? 0 : kModAlt | kModShift);
        EXPECT_EQ(chMatrix[1], c.clears ? 0 : 61);
        EXPECT_EQ(chMatrix[2], kModCtrl) << "the cell below is untouched";
        EXPECT_EQ(chMatrix[3], 17);
        if (c.clears) {
            EXPECT_EQ(Editor::text(14, 9, 8), "  not   ");
            EXPECT_EQ(Editor::text(14, 10, 8), "  used  ");
            EXPECT_TRUE(Editor::colours(14, 9, 6, 0, 7)) << "still highlighted";
        } else {
            // Alt's mark takes the top line, so Shift's stands on the lower one beside the key's
            // name.
            EXPECT_EQ(Editor::text(14, 10, 8), " SPACE s");
        }
    }
}

TEST(MainLoopCursor, KeysWithoutEffectWhereTheCursorStands)
{
    struct Case {
        const char* name;
        int x, y;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"+ and - on a cell", 3, 4, {'+', '-', 'x', '1', 'y'}},
        {"Enter and letters on the columns field", 2, 1, {key::Enter, 'a', 'C', 's'}},
        {"Enter and letters on the typematic field", 3, 1, {key::Enter, 'A', 'c', 'S'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        // With a key the cell could take modifiers, so its flags still being 0 at the end shows
        // that no letter typed on a field reached it.
        chMatrix[2 * cellIndex(2, 2) + 1] = 17;
        placeCursor(c.x, c.y);
        ASSERT_FALSE(ed.runFromCurrentState().has_value());
        const auto before = snapshot();
        for (int k : c.keys) ed.keys.key(k);
        ASSERT_FALSE(ed.loop().has_value());
        EXPECT_TRUE(snapshot() == before);
        EXPECT_EQ(grows, 12);
        EXPECT_EQ(gcols, 12);
        EXPECT_EQ(gtypematic, 0);
        EXPECT_EQ(chMatrix[2 * cellIndex(2, 2)], 0);
    }
}

TEST(MainLoopCursor, ArrowsMoveTheHighlightAndScrollingRedrawsTheView)
{
    Editor ed;
    chMatrix[2 * cellIndex(8, 1) + 1] = 112;  // F1 in column 8, beyond the first view
    placeCursor(2, 3);
    // Six steps lead from visible column 1 to 7, the last in the view, so nothing scrolls yet and
    // the cursor's x goes from 2 to 8.
    for (int i = 0; i < 6; ++i) ed.keys.ext(key::Right);  // visible column 7
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    EXPECT_EQ(gcusx, 8);
    EXPECT_TRUE(Editor::colours(14, 9, 6, 7, 1)) << "the first cell is plain again";
    EXPECT_TRUE(Editor::colours(68, 9, 6, 0, 7)) << "visible column 7 highlighted";

    // The seventh step scrolls instead: the cursor keeps x 8 while the view starts at column 2, so
    // visible column 7 shows column 2 + 7 - 1 = 8.
    ed.keys.ext(key::Right);
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(gcurcol, 2);
    EXPECT_EQ(Editor::text(15, 6, 6), "Col  2");
    EXPECT_EQ(Editor::text(69, 6, 6), "Col  8");
    EXPECT_EQ(Editor::ch(20, 7), 'B');
    EXPECT_EQ(Editor::ch(13, 8), 203) << "the grid shows columns to the left";
    EXPECT_EQ(Editor::text(68, 10, 6), "   F1 ");
    EXPECT_TRUE(Editor::colours(68, 9, 6, 0, 7));
    // Column 7 has moved from x 68 to 59 and must leave the highlight behind.
    EXPECT_TRUE(Editor::colours(59, 9, 6, 7, 1));
}

TEST(MainLoopCursor, AViewThatScrollsARowTellsTheConsoleWhichRowsMoved)
{
    struct Case {
        const char* name;
        int second;  // the arrow
        int x, line, viewRow;  // where the cursor stands
        // Positive when the contents move up the screen: row r then shows what row r + lines
        // showed before.
        int lines;  // 0: no rows moved
    };
    const Case cases[] = {
        {"Down on the view's last row", key::Down, 4, lastMatrixLine(), 1, kGridRowStep},
        {"Up on the view's first row", key::Up, 4, kFirstMatrixLine, 3, -kGridRowStep},
        {"Right on the view's last column", key::Right, lastCellX(), 4, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        FrameRecorder rec;
        // The recorder replaces the Editor's own backend, so the arrow is queued on rec and not on
        // ed.keys.
        attachPlatform({&rec, &ed.clock, nullptr, nullptr});
        placeCursor(c.x, c.line, 1, c.viewRow);
        rec.ext(c.second);
        rec.endStep();
        untilKeysRunOut([] {
            editorShow();
            return editorLoop();
        });
        // One frame from before the arrow and one from after it.
        ASSERT_EQ(rec.frames.size(), 2u);
        const Frame &before = rec.frames[0], &after = rec.frames[1];
        if (c.lines == 0) {
            EXPECT_TRUE(after.hints.empty());
            continue;
        }
        ASSERT_EQ(after.hints.size(), 1u);
        const ScrollHint h = after.hints[0];
        // The region starts below the top grid line and includes the line under the last visible
        // row, so each matrix row moves together with the line that closes it.
        EXPECT_EQ(h.top, gridLineY(0) + 1);
        EXPECT_EQ(h.bottom, gridLineY(viewSize().rows));
        EXPECT_EQ(h.lines, c.lines);
        // The rows now show what those `lines` further on showed, but for
        // the highlight, which stays on its line of the screen.
        int differ = 0;
        // Rows newly scrolled into view have no earlier counterpart and are skipped, at the bottom
        // for Down and at the top for Up. Screen rows count from 1, the frame's cells from 0.
        for (int r = h.top; r <= h.bottom; ++r)
            if (r + h.lines >= h.top && r + h.lines <= h.bottom)
                for (int col = 0; col < con::kCols; ++col)
                    differ += !(after.cells[r - 1][col] == before.cells[r + h.lines - 1][col]);
        // Room for two whole cells: the one that lost the highlight and the one that has it now.
        EXPECT_LE(differ, 2 * kCellWidth * kCellLines);
    }
}
