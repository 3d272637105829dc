/*
 * Tests the on-screen keyboard that assigns a key to a matrix cell: its table of positions, its
 * picture and highlight, and the ways to move, choose and leave by keys, key events or mouse.
 * Tests that run the picker directly script the input and call pick(): true means that the picker
 * closed, false that it was still open when the input ran out, so its screen can be examined.
 * Results are read from chMatrix, which has two bytes per cell, modifiers first and key number
 * second, and from the shared gkbdypos, gkbdxpos and gKeyNum. The last tests cover opening it from
 * the editor and the mouse.
 */
#include "core/config_model.h"
#include "core/key_catalogue.h"
#include "editor/key_picker.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <linux/input-event-codes.h>
#include <string>
#include <vector>

namespace {

// Every picker position: the key it selects, its legend and the legend's column.
const PickerKey kExpected[] = {
    // row 1
    {110, "Esc", 5},
    {112, " F1", 10},
    {113, " F2", 14},
    {114, " F3", 18},
    {115, " F4", 22},
    {116, " F5", 27},
    {117, " F6", 31},
    {118, " F7", 35},
    {119, " F8", 39},
    {120, " F9", 44},
    {121, "F10", 48},
    {122, "F11", 52},
    {123, "F12", 56},
    {124, "PrS", 61},
    {125, "ScL", 65},
    {126, "Pau", 69},
    // row 2
    {1, "~`", 5},
    {2, "!1", 8},
    {3, "@2", 11},
    {4, "#3", 14},
    {5, "$4", 17},
    {6, "%5", 20},
    {7, "^6", 23},
    {8, "&7", 26},
    {9, "*8", 29},
    {10, "(9", 32},
    {11, ")0", 35},
    {12, "_-", 38},
    {13, "+=", 41},
    {29, "|\\", 44},
    {15, "BS", 47},
    {75, "INS", 52},
    {80, "HOM", 56},
    {85, "PgU", 60},
    {90, "NuL", 65},
    {95, " /", 69},
    {100, " *", 72},
    {105, " -", 75},
    // row 3
    {16, "TAB", 5},
    {17, " Q", 9},
    {18, " W", 12},
    {19, " E", 15},
    {20, " R", 18},
    {21, " T", 21},
    {22, " Y", 24},
    {23, " U", 27},
    {24, " I", 30},
    {25, " O", 33},
    {26, " P", 36},
    {27, "{[", 39},
    {28, "}]", 42},
    {76, "Del", 52},
    {81, "End", 56},
    {86, "PgD", 60},
    {91, " 7", 66},
    {96, " 8", 69},
    {101, " 9", 72},
    // row 4
    {30, "Cap", 5},
    {31, " A", 10},
    {32, " S", 13},
    {33, " D", 16},
    {34, " F", 19},
    {35, " G", 22},
    {36, " H", 25},
    {37, " J", 28},
    {38, " K", 31},
    {39, " L", 34},
    {40, ":;", 37},
    {41, "\"'", 40},
    {43, "Enter", 44},
    {92, " 4", 66},
    {97, " 5", 69},
    {102, " 6", 72},
    {106, " +", 75},
    // row 5
    {44, "L Shf", 5},
    {46, " Z", 11},
    {47, " X", 14},
    {48, " C", 17},
    {49, " V", 20},
    {50, " B", 23},
    {51, " N", 26},
    {52, " M", 29},
    {53, "<,", 32},
    {54, ">.", 35},
    {55, "?/", 38},
    {57, "R Shf", 41},
    {83, "\x18", 56},
    {93, " 1", 66},
    {98, " 2", 69},
    {103, " 3", 72},
    // row 6
    {58, "LCtrl", 5},
    {70, "LWin", 11},
    {60, "LAlt", 16},
    {61, "SPACE", 21},
    {62, "RAlt", 27},
    {71, "RWin", 32},
    {72, "Wapl", 37},
    {64, "RCtrl", 42},
    {79, "\x1B", 52},
    {84, "\x19", 56},
    {89, "\x1A", 60},
    {99, " 0", 67},
    {104, " .", 72},
    {108, "En", 75},
};
// The number of positions in each row. They add up to 104, the number of entries in kExpected,
// which lists the rows one after another without marking where one ends.
const int kLengths[kPickerRows] = {16, 22, 19, 17, 16, 14};

// Sets where the picker stands. The row goes to gkbdypos and the position within the row to
// gkbdxpos, both counted from 1; the values are not checked, so tests can also start outside the
// picture.
void at(int row, int pos)
{
    gkbdypos = int16_t(row);
    gkbdxpos = int16_t(pos);
}

// Runs the picker with the keys scripted so far; false when it was still
// waiting for a key.
bool pick(int cell)
{
    return untilKeysRunOut([cell] { runKeyPicker(cell); });
}

// Positions whose legend is shown in yellow.
std::vector<std::pair<int, int>> highlighted()
{
    // Collects every match and not just the first, so that comparing with a one-element list also
    // proves that no old highlight was left behind.
    std::vector<std::pair<int, int>> found;
    for (int r = 1; r <= kPickerRows; ++r)
        for (int x = 1; x <= pickerRowLength(r); ++x) {
            const PickerKey* k = pickerKey(r, x);
            // The whole legend must have the colours; one that is only partly yellow does not
            // count.
            if (Editor::colours(k->column, pickerScreenRow(r), int(k->text.size()), 14, 0))
                found.emplace_back(r, x);
        }
    return found;
}

}  // namespace

TEST(KeyPicker, PositionsSelectTheirKeysAndLegends)
{
    int i = 0;
    for (int r = 1; r <= kPickerRows; ++r) {
        EXPECT_EQ(pickerRowLength(r), kLengths[r - 1]);
        // i runs on across the rows and so keeps pace with the flat kExpected table.
        for (int x = 1; x <= kLengths[r - 1]; ++x, ++i) {
            SCOPED_TRACE(testing::Message() << "row " << r << " position " << x);
            const PickerKey* k = pickerKey(r, x);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->keyNum, kExpected[i].keyNum);
            EXPECT_EQ(k->text, kExpected[i].text);
            EXPECT_EQ(k->column, kExpected[i].column);
        }
        // The positions just before the first and just after the last one give no key, and neither
        // do rows 0 and 7 below.
        EXPECT_EQ(pickerKey(r, 0), nullptr);
        EXPECT_EQ(pickerKey(r, kLengths[r - 1] + 1), nullptr);
    }
    EXPECT_EQ(i, 104);
    EXPECT_EQ(pickerRowLength(0), 0);
    EXPECT_EQ(pickerRowLength(7), 0);
    EXPECT_EQ(pickerKey(0, 1), nullptr);
    EXPECT_EQ(pickerKey(7, 1), nullptr);
}

// Counts how often each key number occurs in the picker, then compares with the catalogue in both
// directions: no key is missing, none occurs twice, and no number outside the catalogue appears.
TEST(KeyPicker, EveryCatalogueKeyAtExactlyOnePosition)
{
    int count[256] = {};
    for (int r = 1; r <= kPickerRows; ++r)
        for (int x = 1; x <= pickerRowLength(r); ++x) ++count[pickerKey(r, x)->keyNum & 0xFF];
    // Covers every value that a signed byte can hold. The mask turns negative numbers into indexes
    // of the upper half, for example -1 into 255.
    for (int n = -128; n <= 127; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(count[n & 0xFF], isCatalogueKey(n) ? 1 : 0);
    }
    EXPECT_EQ(count[0], 0) << "the picker cannot clear a cell";
}

TEST(KeyPicker, PictureHoldsEveryLegendAndNothingElseIsDrawn)
{
    Editor ed;
    // A background that the picture does not use, so that any cell drawn outside its area shows by
    // its colour.
    textbackground(5);
    clrscr();
    showKbdPic();
    // The picture takes rows 6 to 18 and columns 3 to 79, 77 cells wide. The columns and rows
    // right next to it must keep the background set above.
    for (int row = 6; row <= 18; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(Editor::colours(3, row, 77, 7, 0));
        EXPECT_TRUE(Editor::colours(1, row, 2, 7, 5));
        EXPECT_TRUE(Editor::colours(80, row, 1, 7, 5));
        // Legends are on the odd rows, picker row 1 on screen row 7 and row 6 on screen row 17;
        // the even rows between them are solid body.
        if (row % 2 == 0) {
            EXPECT_EQ(Editor::text(3, row, 77), std::string(77, '\xDB'));
        }
    }
    EXPECT_TRUE(Editor::colours(1, 5, 80, 7, 5));
    EXPECT_TRUE(Editor::colours(1, 19, 80, 7, 5));
    // The literal is split because a hexadecimal escape takes in all the hexadecimal digits that
    // follow: the E of "Esc" would otherwise become part of the character code.
    EXPECT_EQ(Editor::text(3, 7, 8),
              "\xDB\xDB"
              "Esc\xDB\xDB ");
    // Columns 74 to 80: body, the legend in 75 and 76, body up to 79, and a blank that is already
    // outside.
    EXPECT_EQ(Editor::text(74, 17, 7),
              "\xDB"
              "En\xDB\xDB\xDB ")
        << "ends at column 79";
    for (int r = 1; r <= kPickerRows; ++r)
        for (int x = 1; x <= pickerRowLength(r); ++x) {
            const PickerKey* k = pickerKey(r, x);
            EXPECT_EQ(Editor::text(k->column, pickerScreenRow(r), int(k->text.size())), k->text)
                << "row " << r << " position " << x;
        }
}

// Switches the highlight on and off at each position in turn. The comparison at the end covers the
// whole screen, so a single legend restored with a wrong character or colour is enough to fail.
TEST(KeyPicker, HighlightPassingOverEveryKeyLeavesThePictureAsItWas)
{
    Editor ed;
    showKbdPic();
    const auto before = snapshot();
    for (int r = 1; r <= kPickerRows; ++r)
        for (int x = 1; x <= pickerRowLength(r); ++x) {
            SCOPED_TRACE(testing::Message() << "row " << r << " position " << x);
            const PickerKey* k = pickerKey(r, x);
            const int len = int(k->text.size());
            at(r, x);
            // Cleared before each call, so that the checks prove that switching on and switching
            // off both set the key number.
            gKeyNum = 0;
            highlightKeySelection(1);
            EXPECT_EQ(gKeyNum, k->keyNum);
            EXPECT_TRUE(Editor::colours(k->column, pickerScreenRow(r), len, 14, 0));
            EXPECT_EQ(Editor::text(k->column, pickerScreenRow(r), len), k->text);
            gKeyNum = 0;
            highlightKeySelection(0);
            EXPECT_EQ(gKeyNum, k->keyNum);
        }
    EXPECT_TRUE(snapshot() == before);
}

TEST(KeyPicker, HighlightOutsideThePictureDrawsNothing)
{
    Editor ed;
    showKbdPic();
    const auto before = snapshot();
    // Includes the first position past the end of row 1 (17) and of row 2 (23), along with rows
    // and positions below the valid range.
    for (auto [r, x] : {std::pair{1, 0}, {1, 17}, {2, 23}, {0, 1}, {7, 1}, {-1, -1}}) {
        at(r, x);
        // An arbitrary value that must survive: without a key at the position, gKeyNum is left as
        // it was.
        gKeyNum = 42;
        highlightKeySelection(1);
        EXPECT_EQ(gKeyNum, 42);
    }
    EXPECT_TRUE(snapshot() == before);
}

// Each case starts at a position, sends extended keys and leaves with Esc, so pick() returns and
// the final position, key number and highlight can be compared. The step by step case goes from 22
// to 19, 17, 16 and 14, the lengths of rows 3 to 6.
TEST(KeyPicker, Movement)
{
    using namespace key;
    struct Case {
        // A position cut down on a shorter row is not remembered: after Down from 22 to 19, Up
        // gives 19 and not 22.
        const char* name;
        int row, pos;
        std::vector<int> arrows;
        int endRow, endPos;
    };
    const Case cases[] = {
        {"Right", 1, 1, {Right}, 1, 2},
        {"Left", 4, 13, {Left}, 4, 12},
        {"Left on position 1", 3, 1, {Left}, 3, 1},
        {"Up on row 1", 1, 7, {Up}, 1, 7},
        {"Down on row 6", 6, 9, {Down}, 6, 9},
        {"Down clamps to the shorter row", 2, 22, {Down}, 3, 19},
        {"then Up keeps the position", 2, 22, {Down, Up}, 2, 19},
        {"Down to row 6 step by step", 2, 22, {Down, Down, Down, Down}, 6, 14},
        {"Up keeps the position number", 5, 13, {Up}, 4, 13},
        {"Down from the end of row 1", 1, 16, {Down}, 2, 16},
        {"a position past its row is pulled back", 1, 20, {200}, 1, 16},  // (an extended key of no key)
        {"a position 0 becomes 1", 3, 0, {200}, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        at(c.row, c.pos);
        for (int a : c.arrows) ed.keys.ext(a);
        ed.keys.key(Esc);
        ASSERT_TRUE(pick(0));
        EXPECT_EQ(gkbdypos, c.endRow);
        EXPECT_EQ(gkbdxpos, c.endPos);
        // The key number must follow the position even where the arrow could not move or the
        // starting position had to be corrected.
        EXPECT_EQ(gKeyNum, pickerKey(c.endRow, c.endPos)->keyNum);
        EXPECT_EQ(highlighted(), (std::vector<std::pair<int, int>>{{c.endRow, c.endPos}}));
        // Esc leaves the cell empty, wherever the highlight was.
        EXPECT_EQ(chMatrix[1], 0);
    }
    // At the last position of every row, Right stays.
    for (int r = 1; r <= kPickerRows; ++r) {
        SCOPED_TRACE(r);
        Editor ed;
        at(r, pickerRowLength(r));
        ed.keys.ext(Right);
        ed.keys.key(Esc);
        ASSERT_TRUE(pick(0));
        EXPECT_EQ(gkbdypos, r);
        EXPECT_EQ(gkbdxpos, pickerRowLength(r));
    }
}

TEST(KeyPicker, EnterStoresTheKeyAndKeepsTheModifiers)
{
    Editor ed;
    // Gives the cells differing contents, so that a write to the wrong cell or the wrong byte
    // shows in the comparison of the whole array.
    for (int i = 0; i < 2 * kCells; ++i) chMatrix[i] = int8_t(i % 7);
    // Cell 5 occupies bytes 10 and 11: the modifiers at 2 * 5 and the key number right after them.
    chMatrix[2 * 5] = kModCtrl;
    chMatrix[2 * 5 + 1] = 17;
    int8_t expected[2 * kCells];
    std::memcpy(expected, chMatrix, sizeof expected);
    // The one byte allowed to change. Right goes from Esc to F1, whose number is 112.
    expected[2 * 5 + 1] = 112;
    at(1, 1);
    ed.keys.ext(key::Right);
    ed.keys.key(key::Enter);
    ASSERT_TRUE(pick(5));
    EXPECT_EQ(std::memcmp(chMatrix, expected, sizeof expected), 0);
    EXPECT_EQ(chMatrix[2 * 5], kModCtrl);
    EXPECT_EQ(chMatrix[2 * 5 + 1], 112);
}

TEST(KeyPicker, EscAndExtendedCode27LeaveTheCellUntouched)
{
    // The code 27 is sent once as a plain key and once as the second code of an extended key;
    // either way the picker closes without assigning.
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended 27" : "Esc");
        Editor ed;
        chMatrix[0] = kModShift;
        chMatrix[1] = 17;
        at(3, 4);
        ed.keys.ext(key::Down);
        if (extended)
            ed.keys.ext(key::Esc);
        else
            ed.keys.key(key::Esc);
        ASSERT_TRUE(pick(0));
        EXPECT_EQ(chMatrix[0], kModShift);
        EXPECT_EQ(chMatrix[1], 17);
        EXPECT_EQ(gkbdypos, 4) << "the position is kept for the next opening";
        EXPECT_EQ(gkbdxpos, 4);
    }
}

// Typing a key in the picker looks it up and moves the highlight there, but assigns nothing until
// Enter. No case sends Enter or Esc, so pick() returns false each time with the picker still open.
TEST(KeyPicker, AnyOtherKeyMovesTheHighlightToTheKeyThatSentIt)
{
    // Where several keys send the same character, keyNum says which one wins: '5' finds 6 in the
    // main block and not 97 on the keypad, while '+' finds 106 on the keypad, since 13 would need
    // Shift.
    struct Case {
        const char* name;
        int keystroke;
        int keyNum;  // found; 0: the highlight stays on Esc
    };
    const Case cases[] = {
        {"a letter", 'a', 31},
        {"a letter with Shift", 'Q', 17},
        {"a digit: the main one before the keypad's", '5', 6},
        {"a shifted symbol", '!', 2},
        {"plus: the keypad's, with no Shift", '+', 106},
        {"Space", ' ', 61},
        {"Tab", 9, 16},
        {"Backspace", 8, 15},
        {"Ctrl+A", 1, 31},
        {"F1", key::ext(key::F1), 112},
        {"Shift+F5", key::ext(key::ShiftF(5)), 116},
        {"Home", key::ext(key::Home), 80},
        {"Delete", key::ext(key::Delete), 76},
        {"Alt+Z", key::ext(key::AltLetter('z')), 46},
        {"Ctrl+Up", key::ext(key::CtrlUp), 83},
        {"a character no key sends", 130, 0},
        {"an extended code of no key", key::ext(13), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        at(1, 1);
        // A keystroke is kept as a single number, so an extended one has to be split again for the
        // script.
        if (key::isExtended(c.keystroke))
            ed.keys.ext(key::second(c.keystroke));
        else
            ed.keys.key(c.keystroke);
        ASSERT_FALSE(pick(0));
        const int r = gkbdypos, x = gkbdxpos;
        // The picker starts on Esc, number 110, so an unknown keystroke has to leave that number
        // in place.
        EXPECT_EQ(pickerKey(r, x)->keyNum, c.keyNum ? c.keyNum : 110);
        EXPECT_EQ(highlighted(), (std::vector<std::pair<int, int>>{{r, x}}));
        EXPECT_EQ(chMatrix[1], 0) << "nothing assigned yet";
    }
}

TEST(KeyPicker, AFoundKeyIsGivenWithEnterAndTheCellKeepsItsModifiers)
{
    Editor ed;
    chMatrix[2 * 3] = kModAlt;
    ed.keys.key('z');
    ed.keys.key(key::Enter);
    ASSERT_TRUE(pick(3));
    EXPECT_EQ(chMatrix[2 * 3], kModAlt);
    EXPECT_EQ(chMatrix[2 * 3 + 1], 46);
}

// With key events as the source, the picker knows which physical key was pressed and not just its
// character, so a lone modifier, Keypad 1 and Keypad Enter can each be found. The arrows and the
// main Enter keep their usual work.
TEST(KeyPicker, APressHeardFromTheKeyboardFindsThatVeryKey)
{
    using con::KeyEvent;
    Editor ed;
    // Selects press and release events as input; it has to be set before the picker runs.
    ed.keys.setKeySource(con::KeySource::InputDevices);
    chMatrix[0] = kModShift;
    at(1, 1);
    // Adds a repeat event for a key still held, as distinct from a new press.
    auto heldOnRepeat = [&](int code) {
        ed.keys.event({KeyEvent::Scheme::Linux, code, 'u', KeyEvent::Action::Repeat});
    };
    ed.keys.press(KEY_LEFTCTRL);
    ed.keys.release(KEY_LEFTCTRL);
    ed.keys.press(KEY_KP1);
    ed.keys.press(KEY_RIGHT);  // the arrows move, on repeat too
    heldOnRepeat(KEY_RIGHT);
    ed.keys.release(KEY_RIGHT);
    ed.keys.release(KEY_KP1);
    ed.keys.press(KEY_KPENTER);  // a key to find, not Enter
    ed.keys.release(KEY_KPENTER);
    ed.keys.press(KEY_ENTER);
    RecordingBackend& keys = ed.keys;
    // Several steps happen in one run, so their screens must be recorded to be examined
    // afterwards.
    keys.recording = true;
    ASSERT_TRUE(pick(0));
    // Does for a recorded screen what highlighted() does for the live one, and gives the number of
    // the first highlighted key, or 0 if there is none.
    auto highlightedIn = [](const Screen& s) {
        for (int r = 1; r <= kPickerRows; ++r)
            for (int x = 1; x <= pickerRowLength(r); ++x) {
                const PickerKey* k = pickerKey(r, x);
                if (coloursIn(s, k->column, pickerScreenRow(r), int(k->text.size()), 14, 0)) return k->keyNum;
            }
        return 0;
    };
    // The index is the number of events already handled: 1 is after the press of Left Ctrl, 3
    // after that of Keypad 1, and 5 after the repeat of Right.
    EXPECT_EQ(highlightedIn(keys.waits.at(1)), 58) << "a lone Left Ctrl finds Left Ctrl";
    EXPECT_EQ(highlightedIn(keys.waits.at(3)), 93) << "Keypad 1, not 1";
    // The press of Right goes from 93 to 98 and its repeat to 103.
    EXPECT_EQ(highlightedIn(keys.waits.at(5)), 103) << "two to the right: Keypad 3";
    EXPECT_EQ(chMatrix[1], 108) << "Keypad Enter, given by Enter";
    EXPECT_EQ(chMatrix[0], kModShift);
    // The picker starts listening for key events once and has stopped by the time it returns.
    EXPECT_EQ(keys.listens(), 1);
    EXPECT_FALSE(keys.listening());
}

TEST(KeyPicker, NothingIsWrittenOutsideTheCells)
{
    // One below the first cell, one past the last and one far beyond. Enter would store 110 for a
    // valid cell, so an array that is still all zero shows that the write was left out.
    for (int cell : {-1, kCells, 30000}) {
        SCOPED_TRACE(cell);
        Editor ed;
        ed.keys.key(key::Enter);
        ASSERT_TRUE(pick(cell));
        for (int i = 0; i < 2 * kCells; ++i) ASSERT_EQ(chMatrix[i], 0) << i;
    }
}

// Through the editor: Enter on a matrix cell opens the picker over the main screen.
TEST(KeyPicker, FirstOpeningHighlightsEscOverTheMainScreen)
{
    Editor ed;
    ed.keys.ext(key::Down);
    ed.keys.ext(key::Down);
    ed.keys.key(key::Enter);
    ASSERT_FALSE(ed.run().has_value());
    EXPECT_EQ(highlighted(), (std::vector<std::pair<int, int>>{{1, 1}}));
    // The picture covers rows 6 to 18 only, so fields above it and the menu and grid below it
    // remain visible.
    EXPECT_EQ(Editor::text(3, 3, 15), "Number of Rows ") << "the top fields stay";
    EXPECT_EQ(Editor::text(2, 24, 12), "\xDD <Esc> Exit");
    EXPECT_EQ(Editor::ch(13, 20), 204) << "the grid below row 18 stays";
}

// Follows a cell through the editor: a modifier refused while it is empty, a key assigned from the
// picker, then the modifier accepted.
TEST(KeyPicker, EnterAssignsAndTheMainScreenShowsTheNewLabel)
{
    Editor ed;
    ed.keys.ext(key::Down);
    ed.keys.ext(key::Down);
    ed.keys.ext(key::Right);  // column 2, row 1: cell 12
    ed.keys.text("c");  // no key yet: refused
    ed.keys.key(key::Enter);
    ed.keys.key(key::Enter);  // Esc key, number 110
    ed.keys.text("c");
    ASSERT_FALSE(ed.run().has_value());
    // The first "c" must have had no effect: as the key toggles, two accepted presses would cancel
    // each other and leave no Ctrl here.
    EXPECT_EQ(chMatrix[2 * 12 + 1], 110);
    EXPECT_EQ(chMatrix[2 * 12], kModCtrl);
    EXPECT_EQ(Editor::text(23, 9, 8), "        ");
    // The label is 8 cells wide: the first six hold the key's name and have the highlight colours,
    // the last two hold the modifier mark in red.
    EXPECT_EQ(Editor::text(23, 10, 8), "  ESC  c");
    EXPECT_TRUE(Editor::colours(23, 10, 6, 0, 7)) << "highlighted";
    EXPECT_TRUE(Editor::colours(29, 10, 2, 4, 7)) << "red mark";
    EXPECT_EQ(Editor::text(15, 7, 6), "Pin  A") << "the picture is gone";
    EXPECT_EQ(Editor::text(3, 7, 3), "   ");
}

// Two steps to the right lead to F2, position 3 of row 1. Leaving with Esc and opening the picker
// for another cell must find the highlight there again.
TEST(KeyPicker, OpensWhereItLastWas)
{
    Editor ed;
    ed.keys.ext(key::Down);
    ed.keys.ext(key::Down);
    ed.keys.key(key::Enter);
    ed.keys.ext(key::Right);
    ed.keys.ext(key::Right);
    ed.keys.key(key::Esc);
    ed.keys.ext(key::Down);  // to the cell below
    ed.keys.key(key::Enter);
    ASSERT_FALSE(ed.run().has_value());
    EXPECT_EQ(chMatrix[1], 0) << "Esc assigned nothing";
    EXPECT_EQ(highlighted(), (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(gKeyNum, 113);
}

// ---- The mouse ----

TEST(KeyPicker, EveryCellOfTheKeysRowsBelongsToOneKeyOrToTheBody)
{
    // A key is its legend with the blanks beside it between the body.
    Editor ed;
    showKbdPic();
    for (int row = 6; row <= 18; ++row)
        for (int col = 3; col <= 79; ++col) {
            SCOPED_TRACE(testing::Message() << "column " << col << ", row " << row);
            int r = 0, x = 0;
            // Character 219 forms the body. Wherever it is drawn no key may be found, and wherever
            // it is not, one must be.
            const bool body = Editor::ch(col, row) == 219;
            ASSERT_EQ(pickerKeyAt(col, row, r, x), !body);
            if (body) continue;
            const PickerKey* k = pickerKey(r, x);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(pickerScreenRow(r), row);
            // Checks the whole stretch between the cell and the start of the legend, in either
            // direction. For column 55 on row 15 the up arrow's legend starts at 56, so the
            // stretch is 55 to 56.
            for (int c = std::min(col, k->column); c <= std::max(col, k->column); ++c)
                EXPECT_NE(Editor::ch(c, row), 219) << "the body lies between it and its legend";
        }
    int r, x;
    // Points just outside each edge of the picture, and coordinates that are not on the screen at
    // all.
    for (auto [col, row] : {std::pair{2, 7}, {80, 7}, {5, 5}, {5, 19}, {0, 0}, {-4, 7}})
        EXPECT_FALSE(pickerKeyAt(col, row, r, x)) << col << "," << row;
}

TEST(KeyPicker, AClickOnAKeyAssignsItAndOutsideThePictureLeaves)
{
    struct Case {
        const char* name;
        int col, row;
        int keyNum;  // what the cell holds afterwards (it starts with 17)
        int pickerRow, pickerPos;  // where the picker stands afterwards
    };
    // Clicks on a legend and on the blanks beside it count alike: keypad 0 starts at column 67 but
    // is also hit at 70. The cases outside keep key 17 and the starting position, row 3 position
    // 4.
    const Case cases[] = {
        {"the Esc legend", 5, 7, 110, 1, 1},
        {"the backslash key, its second character", 45, 9, 29, 2, 14},
        {"keypad 0, the blank at its right end", 70, 17, 99, 6, 12},
        {"the up arrow, the blank before it", 55, 15, 83, 5, 13},
        {"Enter", 48, 13, 43, 4, 13},
        {"outside, below the picture", 40, 19, 17, 3, 4},
        {"outside, left of the picture", 2, 11, 17, 3, 4},
        {"outside, above it", 40, 5, 17, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        chMatrix[2 * 7] = kModAlt;
        chMatrix[2 * 7 + 1] = 17;
        at(3, 4);
        ed.keys.click(c.col, c.row);
        ASSERT_TRUE(pick(7)) << "the click closed the picker";
        EXPECT_EQ(chMatrix[2 * 7 + 1], c.keyNum);
        // A click replaces only the key number; the modifiers already in the cell stay, as they do
        // with Enter.
        EXPECT_EQ(chMatrix[2 * 7], kModAlt);
        EXPECT_EQ(gkbdypos, c.pickerRow);
        EXPECT_EQ(gkbdxpos, c.pickerPos);
    }
    // On the body, with the wheel, another button or a modified click on a key
    // or outside the picture, the picker stays open where it was.
    Editor ed;
    at(3, 4);
    // All these events go into one run. If a single one of them assigned a key or closed the
    // picker, pick() would return true below.
    ed.keys.click(4, 7);
    ed.keys.wheel(false);
    ed.keys.click(5, 7, 2);
    ed.keys.click(48, 13, 1);
    ed.keys.click(45, 9, 0, true);
    ed.keys.click(40, 19, 2);
    ed.keys.click(2, 11, 0, true);
    // Row 12 lies between two rows of legends and is body across its whole width, so even a plain
    // click does nothing.
    ed.keys.click(40, 12);
    ASSERT_FALSE(pick(0));
    EXPECT_EQ(highlighted(), (std::vector<std::pair<int, int>>{{3, 4}}));
    EXPECT_EQ(chMatrix[1], 0);
}
