/*
 * Tests the help boxes that open over the editor's screen: which text belongs to which cursor
 * position, where its box is drawn, and that the closing key brings back what was underneath. The
 * expected boxes are written out as tables, and expectBox and expectSameScreen compare them cell
 * by cell with live screens or with those the recording backend keeps at each wait for a key.
 * fresh() has to run before a case is set up, because it resets the program state and empties the
 * script; cursor position, fill pattern and keys are set after it. Some tests run the whole
 * program, others call the help code alone.
 */
#include "core/config_model.h"
#include "editor/cursor.h"
#include "editor/help.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every cell of `now` holds what it held in `before`; names the cells that differ.
void expectSameScreen(const Screen& now, const Screen& before)
{
    // Counts the differing cells found so far. Only the first five are reported, so a wholly wrong
    // screen gives five failures and not two thousand, and one is enough to fail the test.
    int shown = 0;
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) {
            const con::Cell a = cellIn(now, col, row), b = cellIn(before, col, row);
            // The order of the two conditions matters: shown grows only for cells that differ, so
            // equal cells do not use up the five reports.
            if (a != b && shown++ < 5) {
                ADD_FAILURE() << "cell " << col << "," << row << " is " << int(a.ch) << "/" << int(a.attr)
                              << ", was " << int(b.ch) << "/" << int(b.attr);
            }
        }
}

// Fills the screen with a pattern of characters and colours that differ from
// cell to cell, so that a cell restored from the wrong place shows.
void fillPattern()
{
    // With the window set to the full screen, gotoxy takes screen coordinates whatever window was
    // active before.
    window(1, 1, 80, 25);
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) {
            if (col == 80 && row == 25) continue;  // writing there would scroll
            textcolor((col + row) % 16);
            textbackground((col * 3 + row) % 8);
            gotoxy(col, row);
            // One column to the right moves the letter on by 7 and one row down by 3, modulo 26.
            // Cell 1,1 gets 'K' (7 + 3 = 10), cell 2,1 gets 'R' (17) and cell 1,2 gets 'N' (13).
            cprintf("%c", 'A' + (col * 7 + row * 3) % 26);
        }
}

// Each line is padded to the full interior width of its box, 32 characters here, because expectBox
// compares the whole interior and so checks the trailing blanks too.
const std::vector<std::string> kRowsLines = {
    " Enter the Number of Rows in    ", " your matrix.  This number may  ",
    " be anywhere in the range of 1  ", " to 23.                         ",
    " NOTE: The total number of Rows ", " and Columns must be no more    ",
    " than 24.        (The number of ", " I/O pins on the VEX8 header).  ",
};

// The rows and columns texts differ in their first line only, so this one is made from a copy of
// kRowsLines, which has to be defined earlier in the file to be filled in by then.
std::vector<std::string> columnsLines()
{
    auto lines = kRowsLines;
    lines[0] = " Enter the Number of Columns in ";
    return lines;
}

const std::vector<std::string> kTypematicLines = {
    " This setting allows control of ", " the repeat function of devices ",
    " connected to the VEX8 header.  ", std::string(32, ' '),
    " If Enabled, inputs from the    ", " VEX8 I/O header will begin to  ",
    " repeat when held ON.           ", std::string(32, ' '),
    " When Disabled, inputs held ON  ", " only generate the initial      ",
    " response.                      ",
};

// 14 lines of 45 characters, which fill rows 10 to 23 of a box whose frame is on rows 9 and 24.
const std::vector<std::string> kColumnPinLines = {
    std::string(45, ' '),
    " For each Column in your matrix, you must    ",
    " select a corresponding pin on the VEX8 I/O  ",
    " header.                                     ",
    std::string(45, ' '),
    " The 24 pins on the I/O header are labeled   ",
    " A through X.  To assign a Column to an I/O  ",
    " pin, simply highlight the desired Column,   ",
    " and type the letter that corresponds to the ",
    " pin on the VEX8 that you wish to use for    ",
    " that signal.                                ",
    std::string(45, ' '),
    " Use the arrow keys to navigate through the  ",
    " various Column pin definitions.             ",
};

// Written out in full and not derived from the column text, since the shorter word "Row" makes the
// lines break at other places.
const std::vector<std::string> kRowPinLines = {
    std::string(45, ' '),
    " For each Row in your matrix, you must       ",
    " select a corresponding pin on the VEX8 I/O  ",
    " header.                                     ",
    std::string(45, ' '),
    " The 24 pins on the I/O header are labeled   ",
    " A through X.  To assign a Row to an I/O     ",
    " pin, simply highlight the desired Row, and  ",
    " type the letter that corresponds to the pin ",
    " on the VEX8 that you wish to use for that   ",
    " signal.                                     ",
    std::string(45, ' '),
    " Use the arrow keys to navigate through the  ",
    " various Row pin definitions.                ",
};

// The largest text: 21 lines of 56 characters. With its frame it covers rows 2 to 24, leaving just
// the first and the last screen row free.
const std::vector<std::string> kKeycodeLines = {
    std::string(56, ' '),
    " Highlight the matrix position that you would like to   ",
    " define.  Once the appropriate position is highlighted, ",
    " press the Enter key.  You will be shown a diagram of a ",
    " standard keyboard layout.  Use the arrow keys to       ",
    " select the key that you wish to define to that matrix  ",
    " position.  The selected matrix cell will be defined to ",
    " the selected key.  NOTE: To remove a definition in the ",
    " matrix, press the Delete key.                          ",
    std::string(56, ' '),
    "  Special Macro Functions:                              ",
    " The VEX8 product allows you to modify the keystroke of ",
    " the selected position by also defining a Ctrl, Alt, or ",
    " Shift (or a combination of 2) in addition to the main  ",
    " keycode defined.                                       ",
    " Press A - Toggles the Alt function with the key.       ",
    " Press C - Toggles the Ctrl function with the key.      ",
    " Press S - Toggles the Shift function with the key.     ",
    "       (See manual for more information)                ",
    " The selected Macro functions appear in Red next to the ",
    " key defined for that position in the matrix.           ",
};

// What one help box should look like. The four edges are the screen columns and rows of the frame
// itself, counted from 1, so the interior is one cell smaller on each side.
struct Box {
    int left, top, right, bottom;
    // Stated and not computed, because the odd blank of an uneven title falls on no fixed side:
    // the columns title has 3 frame cells before it and 2 after, the column pin title 6 and 7.
    int titleCol;
    std::string title;
    std::vector<std::string> body;
};

// The interior is right - left - 1 = 36 - 3 - 1 = 32 columns wide and bottom - top - 1 = 14 - 5 -
// 1 = 8 rows high, matching kRowsLines. The boxes copy their texts, so they must stay below them
// in the file.
const Box kRowsBox{3, 5, 36, 14, 8, "< HELP: Number of Rows >", kRowsLines};
const Box kColsBox{25, 5, 58, 14, 29, "< HELP: Number of Columns >", columnsLines()};
const Box kTypematicBox{46, 5, 79, 17, 49, "< HELP: Typematic Function >", kTypematicLines};
const Box kColumnPinBox{20, 9, 66, 24, 27, "< HELP: Column Pin Definitions >", kColumnPinLines};
const Box kRowPinBox{15, 8, 61, 23, 24, "< HELP: Row Pin Definitions >", kRowPinLines};
const Box kKeycodeBox{10, 2, 67, 24, 26, "< HELP: Keycode Selection >", kKeycodeLines};

// The frame counts as part of the box.
bool inside(const Box& b, int col, int row)
{
    return col >= b.left && col <= b.right && row >= b.top && row <= b.bottom;
}

// `now` shows the box exactly as it should be, and every cell outside it still
// holds what `before` held.
void expectBox(const Screen& now, const Box& b, const Screen& before)
{
    // Guards the tables themselves: a text with a line too many or too few would be compared with
    // the frame. A failure here leaves only this function; the calling test goes on.
    ASSERT_EQ(int(b.body.size()), b.bottom - b.top - 1);
    const int wid = b.right - b.left - 1;
    const int titleEnd = b.titleCol + int(b.title.size()) - 1;
    // Converted to int so that a mismatch is printed as a number and not as an unreadable
    // character.
    auto ch = [&](int col, int row) { return int(cellIn(now, col, row).ch); };

    EXPECT_EQ(ch(b.left, b.top), 201);
    EXPECT_EQ(ch(b.right, b.top), 187);
    EXPECT_EQ(ch(b.left, b.bottom), 200);
    EXPECT_EQ(ch(b.right, b.bottom), 188);
    EXPECT_EQ(textIn(now, b.titleCol, b.top, int(b.title.size())), b.title);
    for (int col = b.left + 1; col < b.right; ++col) {
        // The title replaces part of the top edge, so the line character is expected only to the
        // left and right of it. For kRowsBox the title takes columns 8 to 31, leaving 4 to 7 and
        // 32 to 35.
        if (col < b.titleCol || col > titleEnd) {
            EXPECT_EQ(ch(col, b.top), 205) << col;
        }
        EXPECT_EQ(ch(col, b.bottom), 205) << col;
    }
    // The title shares the colours of the frame, so one check covers the whole top row.
    EXPECT_TRUE(coloursIn(now, b.left, b.top, b.right - b.left + 1, 4, 7)) << "frame and title";
    EXPECT_TRUE(coloursIn(now, b.left, b.bottom, b.right - b.left + 1, 4, 7));
    for (int i = 0; i < int(b.body.size()); ++i) {
        const int row = b.top + 1 + i;
        EXPECT_EQ(ch(b.left, row), 186) << row;
        EXPECT_EQ(ch(b.right, row), 186) << row;
        EXPECT_TRUE(coloursIn(now, b.left, row, 1, 4, 7)) << row;
        EXPECT_TRUE(coloursIn(now, b.right, row, 1, 4, 7)) << row;
        // Text and colours are compared separately, because the body is black where the frame is
        // red on the same light grey.
        EXPECT_EQ(textIn(now, b.left + 1, row, wid), b.body[size_t(i)]) << "body line " << i + 1;
        EXPECT_TRUE(coloursIn(now, b.left + 1, row, wid, 0, 7)) << "body line " << i + 1;
    }
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col)
            if (!inside(b, col, row)) {
                EXPECT_EQ(cellIn(now, col, row), cellIn(before, col, row))
                    << "outside at " << col << "," << row;
            }
}

// A cursor position together with the box that help must show there.
struct Place {
    const char* name;
    int x, y;  // gcusx, gcusy
    // Points to one of the constants above, which live as long as the program.
    const Box* box;
};

const Place kPlaces[] = {
    {"rows field", 1, 1, &kRowsBox},
    {"columns field", 2, 1, &kColsBox},
    {"typematic field", 3, 1, &kTypematicBox},
    {"column pin line", 4, 2, &kColumnPinBox},
    {"row pin", 1, 5, &kRowPinBox},
    {"matrix cell", 3, 4, &kKeycodeBox},
};

void place(int x, int y)
{
    gcusx = int16_t(x);
    gcusy = int16_t(y);
}

// Gives each test an editor whose screens are recorded. Several cases can run in one test, since
// fresh() brings the same fixture back to its starting state between them.
class Help : public ::testing::Test {
protected:
    Editor ed;
    // A shorthand for ed.keys. It has to be declared after ed, as members are initialised in that
    // order.
    RecordingBackend& keys = ed.keys;

    Help() { fresh(); }
    // Defaults, an empty script and a blank screen.
    void fresh()
    {
        resetProgramState();
        keys.clearScript();
        keys.recording = true;
        // The tests index waits from 0, so screens kept by an earlier case must go first.
        keys.waits.clear();
        con::attach(&keys, &ed.clock);
    }
    // The whole program from the configuration set up; true if it ran out of keys.
    bool runOut() { return !ed.runFromCurrentState().has_value(); }
};

// Shows the help for the cursor position directly, over whatever the screen
// holds; false if it was still waiting for a key when the script ran out.
bool showHelp() { return untilKeysRunOut(showHelpMessage); }

}  // namespace

// Runs the whole program and looks at three moments: the main screen, the box after F1, and the
// main screen again after the closing key, when the script is empty.
TEST_F(Help, EachTextInItsBoxAndTheMainScreenBackAfterAKey)
{
    for (const auto& p : kPlaces) {
        SCOPED_TRACE(p.name);
        fresh();
        place(p.x, p.y);
        keys.ext(key::F1);
        keys.key(' ');
        ASSERT_TRUE(runOut());
        // Stops the test before the indexes 0 to 2 are used on a shorter list.
        ASSERT_EQ(keys.waits.size(), 3u);
        const Screen& before = keys.waits[0];
        expectBox(keys.waits[1], *p.box, before);
        expectSameScreen(keys.waits[2], before);  // every cell under the box restored
        EXPECT_EQ(con::textAttr(), 0x70) << "left black on light grey";
        EXPECT_EQ(gcusx, p.x);
        EXPECT_EQ(gcusy, p.y);
    }
}

// The main screen has large uniform areas where a misplaced restore could go unnoticed; over the
// pattern, a shift by one cell already shows.
TEST_F(Help, RestoresEveryCellOfAnyScreen)
{
    for (const auto& p : kPlaces) {
        SCOPED_TRACE(p.name);
        fresh();
        fillPattern();
        const Screen before = snapshot();
        place(p.x, p.y);
        keys.key('q');
        ASSERT_TRUE(showHelp());
        ASSERT_EQ(keys.waits.size(), 1u);
        expectBox(keys.waits[0], *p.box, before);
        expectSameScreen(snapshot(), before);
        // fillPattern() ended with other colours, so this value must have been set while the help
        // was shown or closed.
        EXPECT_EQ(con::textAttr(), 0x70);
    }
}

// Arrows, function keys and Delete arrive as two codes, 0 and then the key's own. If help took
// only the first, the second would reach the editor as a keystroke of its own.
TEST_F(Help, ClosingKeyIsReadWholeWhateverItIs)
{
    struct Case {
        const char* name;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"plain key", {'x'}},    {"Enter", {key::Enter}},        {"Esc", {key::Esc}},
        {"arrow", {0, key::Up}}, {"function key", {0, key::F2}}, {"Delete", {0, key::Delete}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        fillPattern();
        const Screen before = snapshot();
        place(1, 1);
        for (int code : c.codes) keys.key(code);
        ASSERT_TRUE(showHelp());
        // The script must be used up and, on the next line, nothing may be pending for the program
        // either.
        EXPECT_EQ(keys.scriptLeft(), 0u);
        EXPECT_EQ(kbhit(), 0) << "no code of the closing key left over";
        expectSameScreen(snapshot(), before);
    }
}

TEST_F(Help, ClosingWithAnArrowOrFunctionKeyLeavesCursorAndPinsAlone)
{
    // Read as plain keys, the second codes 72, 77 and 80 would be the pin
    // letters H, M and P on pin positions.
    struct Case {
        const char* name;
        int x, y;
        int second;
    };
    const Case cases[] = {
        {"Up on a row pin", 1, 3, key::Up},
        {"Down on a row pin", 1, 7, key::Down},
        {"Right on the column pin line", 1, 2, key::Right},
        {"Left on a cell", 2, 3, key::Left},
        {"F3 on the typematic field", 3, 1, key::F3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        place(c.x, c.y);
        int8_t cols[kPins], rows[kPins];
        // The pin assignments are copied before the run, since a stray code read as a letter would
        // change them without necessarily moving the cursor.
        std::copy(ColDefines, ColDefines + kPins, cols);
        std::copy(RowDefines, RowDefines + kPins, rows);

        keys.ext(key::F1);
        keys.ext(c.second);
        ASSERT_TRUE(runOut());
        ASSERT_EQ(keys.waits.size(), 3u) << "the closing key is the last keystroke read";
        EXPECT_EQ(gcusx, c.x);
        EXPECT_EQ(gcusy, c.y);
        EXPECT_EQ(gcurcol, 1);
        EXPECT_EQ(gcurrow, 1);
        EXPECT_TRUE(std::equal(cols, cols + kPins, ColDefines));
        EXPECT_TRUE(std::equal(rows, rows + kPins, RowDefines));
        expectSameScreen(keys.waits[2], keys.waits[0]);  // no dialog, no redraw: the box simply went
    }
}

// Goes through whole ranges and not samples: 5 row pins, 8 column pins and 7 x 5 = 35 cells, 48
// positions in all.
TEST_F(Help, TextFollowsTheKindOfPosition)
{
    struct Case {
        const char* name;
        int xFrom, xTo, yFrom, yTo;
        std::string title;
        int titleCol, titleRow;
    };
    const Case cases[] = {
        {"row pin", 1, 1, 3, 7, "< HELP: Row Pin Definitions >", 24, 8},
        {"column pin line", 1, 8, 2, 2, "< HELP: Column Pin Definitions >", 27, 9},
        {"cell", 2, 8, 3, 7, "< HELP: Keycode Selection >", 26, 2},
    };
    for (const auto& c : cases)
        for (int y = c.yFrom; y <= c.yTo; ++y)
            for (int x = c.xFrom; x <= c.xTo; ++x) {
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(x) + "," + std::to_string(y));
                fresh();
                place(x, y);
                // No key is scripted, so the help stays open and its title can be read from the
                // live screen below.
                ASSERT_FALSE(showHelp()) << "waits with the box shown";
                EXPECT_EQ(Editor::text(c.titleCol, c.titleRow, int(c.title.size())), c.title);
            }
}

TEST_F(Help, CellTextLeavesBannerAndLastMenuLineVisible)
{
    place(5, 6);
    keys.ext(key::F1);
    ASSERT_TRUE(runOut());
    ASSERT_EQ(keys.waits.size(), 2u);
    const Screen &before = keys.waits[0], &box = keys.waits[1];
    // This check and the next make sure that rows 1 and 25 hold something; if both were blank,
    // finding them unchanged would prove little.
    EXPECT_EQ(cellIn(before, 40, 1).attr >> 4, 3) << "the banner bar is drawn";
    EXPECT_NE(textIn(before, 1, 25, 80), std::string(80, ' ')) << "the menu is drawn";
    for (int col = 1; col <= 80; ++col) {
        EXPECT_EQ(cellIn(box, col, 1), cellIn(before, col, 1)) << col;
        EXPECT_EQ(cellIn(box, col, 25), cellIn(before, col, 25)) << col;
    }
    // The corners at rows 2 and 24 show that the box reaches right up to the two rows that stay
    // visible.
    EXPECT_EQ(cellIn(box, 10, 2).ch, 201);
    EXPECT_EQ(cellIn(box, 67, 24).ch, 188);
}

TEST_F(Help, PositionsWithoutATextShowNothingAndReadNoKey)
{
    // These lie just past the three top fields, left of the first column, above the first row,
    // below the last row and at a negative row.
    const std::pair<int, int> places[] = {{4, 1}, {0, 1}, {1, 0}, {1, 8}, {3, -1}};
    for (const auto& [x, y] : places) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        fresh();
        fillPattern();
        const Screen before = snapshot();
        place(x, y);
        keys.key('x');
        ASSERT_TRUE(showHelp());
        // The key is still in the script, so the editor would receive it as ordinary input.
        EXPECT_EQ(keys.scriptLeft(), 1u);
        expectSameScreen(snapshot(), before);
    }
}

// Shows a text 56 characters wide and then one of 32, so that anything the longer text left behind
// would appear in the shorter box.
TEST_F(Help, ShorterTextAfterALongerOneHasItsOwnWidth)
{
    fillPattern();
    const Screen before = snapshot();
    place(2, 3);
    keys.key('x');
    ASSERT_TRUE(showHelp());
    place(1, 1);
    // The first box was closed and its cells restored, so `before` is still the right background
    // for the second one.
    ASSERT_FALSE(showHelp());
    expectBox(snapshot(), kRowsBox, before);
}

TEST_F(Help, BoxThatDoesNotFitIsNotShown)
{
    // xp and yp are the top left corner of the frame, wid and leng the size of the interior. The
    // right frame is at xp + wid + 1, so 50 + 32 + 1 = 83 is too far, and the bottom one at yp +
    // leng + 1, so 20 + 8 + 1 = 29 is too low.
    struct Case {
        int xp, yp, wid, leng;
    };
    const Case cases[] = {
        {50, 5, 32, 8},  // right frame past column 80
        {3, 20, 32, 8},  // bottom frame past row 25
        {0, 5, 32, 8},  {3, 1, 32, 24},  // more body lines than the buffer holds
        {3, 5, 0, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.xp) + "," + std::to_string(c.yp));
        fresh();
        fillPattern();
        const Screen before = snapshot();
        // A box shown by mistake would take this key, which the count below would reveal.
        keys.key('x');
        displayHelpMessage(c.xp, c.yp, c.wid, c.leng);
        EXPECT_EQ(keys.scriptLeft(), 1u);
        expectSameScreen(snapshot(), before);
    }
}

TEST_F(Help, UnterminatedBufferLinesAreCutAtTheInterior)
{
    fillPattern();
    const Screen before = snapshot();
    std::memset(helpBuf, 'Z', sizeof helpBuf);  // no line has an end
    keys.key('x');
    // The frame runs from column 3 to 3 + 20 + 1 = 24 and from row 2 to 2 + 4 + 1 = 7.
    displayHelpMessage(3, 2, 20, 4);
    ASSERT_EQ(keys.waits.size(), 1u);
    const Screen& box = keys.waits[0];
    // 22 cells are read: the two corners and the 20 interior columns, which the title fills
    // completely.
    EXPECT_EQ(textIn(box, 3, 2, 22), "\xC9" + std::string(20, 'Z') + "\xBB") << "title cut to the interior";
    EXPECT_EQ(textIn(box, 3, 5, 22), "\xBA" + std::string(20, 'Z') + "\xBA");
    // Column 25 is the first one right of the frame, where an uncut line would run on.
    EXPECT_EQ(cellIn(box, 25, 5), cellIn(before, 25, 5));
    expectSameScreen(snapshot(), before);
}
