/*
 * Drives the editor's key test, the box F7 opens over the main screen, with scripted keys, clicks
 * and press or release events, and checks what is drawn. A test puts cells in the global matrix,
 * queues its script and runs it to the end; only then does it look, at the screens recorded
 * between keystrokes or at the final one. The view, the cursor and the matrix are globals, so a
 * test that loops over cases resets the program state and the script before each one. Expected
 * positions and texts follow from a 48-column message line and a grid of cells 9 columns by 3
 * rows.
 */
#include "core/config_model.h"
#include "core/config_state.h"
#include "editor/cursor.h"
#include "editor/screen_geometry.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <linux/input-event-codes.h>
#include <string>
#include <vector>

namespace {

// Separate bits, so they combine with |: C | S is 3 and C | A | S is 7.
constexpr int C = 1, S = 2, A = 4;  // modifier flags
// One character, so it takes one column wherever the lengths of expected lines are added up.
const std::string kArrow = "\x1A";

class KeyTest : public ::testing::Test {
protected:
    // Declared before keys, which refers to a member of it: members are initialised in this order.
    Editor ed;
    RecordingBackend& keys = ed.keys;

    // Without recording there would be nothing in waits for after() to return. The flood test
    // turns it off again.
    KeyTest() { keys.recording = true; }

    static void setCell(int col, int row, int flags, int key)
    {
        const int cell = cellIndex(col, row);
        // Two bytes to a cell, the flags first and the key after them. A key of 0 leaves the cell
        // without a key.
        chMatrix[2 * cell] = int8_t(flags);
        chMatrix[2 * cell + 1] = int8_t(key);
    }
    // The whole program from the configuration set up, up to the end of the
    // script; false if the program ended instead.
    bool runOut() { return !ed.runFromCurrentState().has_value(); }
    // The screen once the first n keystrokes of the script had been read.
    const Screen& after(size_t n) const { return keys.waits.at(n); }

    // The box: its title, the message line, the line of notes, the border
    // with the source, and its shadow.
    static void expectBoxAt(const Screen& s, int top)
    {
        // The box stands at top 17 or, raised, at top 4, and with its shadow takes five rows: 17
        // to 21 or 4 to 8. The high four bits of an attribute are the background: 3 cyan, 0 black,
        // 1 blue. Column 20 on the row of notes is the box's own margin, while column 22 is
        // already inside the black line.
        EXPECT_EQ(textIn(s, 38, top, 14), "<< KEY TEST >>");
        EXPECT_TRUE(coloursIn(s, 38, top, 14, 4, 3)) << "title red on cyan";
        EXPECT_EQ(cellIn(s, 20, top + 2).attr >> 4, 3) << "box";
        EXPECT_EQ(cellIn(s, 22, top + 2).attr >> 4, 0) << "the line of notes";
        EXPECT_EQ(cellIn(s, 22, top + 3).attr >> 4, 3) << "the border";
        EXPECT_EQ(cellIn(s, 71, top + 1).attr >> 4, 0) << "shadow to the right";
        EXPECT_EQ(cellIn(s, 21, top + 4).attr >> 4, 0) << "shadow below";
        EXPECT_EQ(cellIn(s, 72, top + 1).attr >> 4, 1) << "main screen beside";
    }
    // Both lines of the cell at screen (x, y) white on red, marks included.
    static bool answered(const Screen& s, int x, int y)
    {
        // All 8 columns must match, so this fails for a cell with a bounce mark, which has a
        // yellow character in its first column.
        return coloursIn(s, x, y, 8, 15, 4) && coloursIn(s, x, y + 1, 8, 15, 4);
    }
    // The cell at screen (x, y) as one that has answered and is not lit: its
    // label light green on blue, its marks red.
    static bool tested(const Screen& s, int x, int y)
    {
        // The first 6 columns hold the label and the last 2 the modifier marks, and the two parts
        // differ in colour.
        return coloursIn(s, x, y, 6, 10, 1) && coloursIn(s, x, y + 1, 6, 10, 1)
            && coloursIn(s, x + 6, y, 2, 4, 1) && coloursIn(s, x + 6, y + 1, 2, 4, 1);
    }
    // Looks at the upper line's label only: light grey on blue, neither lit nor tested.
    static bool plain(const Screen& s, int x, int y) { return coloursIn(s, x, y, 6, 7, 1); }
    // The screen place of the cell of column col, row row, the view at 1, 1.
    static ScreenPlace at(int col, int row) { return {14 + 9 * (col - 1), 9 + 3 * (row - 1)}; }
    // The message line from column 22, all of it, and the line of notes under it.
    static std::string line(const Screen& s, int top = 17) { return textIn(s, 22, top + 1, 48); }
    static std::string note(const Screen& s, int top = 17) { return textIn(s, 22, top + 2, 48); }
    // The text must be no longer than 48 characters, since the subtraction is unsigned and would
    // wrap. An empty text gives 48 blanks, the line with no note on it.
    static std::string noteLine(const std::string& text) { return text + std::string(48 - text.size(), ' '); }
    static std::string padded(const std::string& head, const std::string& tally)
    {
        // Pushes the tally to the right end. " Q", the arrow and " col 1 row 1 and col 12 row 12"
        // come to 34 characters and "2/2 tested" to 10, so 4 blanks go between. Head and tally
        // together must not pass 48, or the unsigned count wraps.
        return head + std::string(48 - head.size() - tally.size(), ' ') + tally;
    }
};

}  // namespace

TEST_F(KeyTest, ScrollsToTheCellThatAnsweredColoursItAndNamesIt)
{
    // The view shows 7 columns and 5 rows and moves no further than it must. From 1, 1 a cell at
    // column 10, row 8 needs columns 4 to 10 and rows 4 to 8, so the view ends at 4, 4. From 6, 8
    // a cell at column 2, row 3 lies to the left and above, so the view starts at the cell itself.
    struct Case {
        const char* name;
        int viewCol, viewRow;  // view before the test
        int col, row, flags, key;  // the cell
        std::vector<int> codes;  // what arrives
        int shownCol, shownRow;  // view afterwards
        const char* bottomLine;  // the cell's lower line
        int textColumn;
        // The place is given in the longest wording that fits beside the tally. For Alt+A "column
        // 3 (pin C), row 2 (pin N)" would make 40 characters, 50 with the 10 of the tally; "col"
        // for "column" brings it to 47. Longer key names lose the brackets next, then the pins.
        std::string message;
        // On the view's last row a cell covers screen rows 21 and 22, and a box at 17 reaches down
        // to 21 with its shadow. The box therefore stands at 4 for such a cell.
        int boxTop;  // up where it would hide the lit cell on the view's last row
    };
    const Case cases[] = {
        {"right and down",
         1,
         1,
         10,
         8,
         C,
         31,
         {1},
         4,
         4,
         "   A   c",
         23,
         "Ctrl+A " + kArrow + " col 10 pin J, row 8 pin T",
         4},
        {"left and up",
         6,
         8,
         2,
         3,
         S,
         116,
         {0, key::ShiftF(5)},
         2,
         3,
         "   F5   ",
         23,
         "Shift+F5 " + kArrow + " col 2 pin B, row 3 pin O",
         17},
        {"already in view",
         1,
         1,
         3,
         2,
         A,
         31,
         {0, key::AltLetter('a')},
         1,
         1,
         "   A    ",
         23,
         "Alt+A " + kArrow + " col 3 (pin C), row 2 (pin N)",
         17},
        {"a place too long for the line is said without its pins",
         1,
         1,
         12,
         12,
         C,
         86,
         {0, key::CtrlPgDn},
         6,
         8,
         "  DOWN c",
         23,
         "Ctrl+Page Down " + kArrow + " col 12 row 12",
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before the view and the cell are set. The tally 1/1 in each case holds
        // only if the cell of the case before is gone.
        resetProgramState();
        keys.clearScript();
        keys.waits.clear();
        gcurcol = int16_t(c.viewCol);
        gcurrow = int16_t(c.viewRow);
        setCell(c.col, c.row, c.flags, c.key);
        keys.ext(key::F7);
        for (int code : c.codes) keys.key(code);
        ASSERT_TRUE(runOut());

        EXPECT_EQ(gcurcol, c.shownCol);
        EXPECT_EQ(gcurrow, c.shownRow);
        // Column 10 in a view starting at 4 gives x = 14 + 9 * 6 = 68, and row 8 in a view
        // starting at 4 gives y = 9 + 3 * 4 = 21.
        const int x = 14 + 9 * (c.col - c.shownCol), y = 9 + 3 * (c.row - c.shownRow);
        EXPECT_EQ(Editor::text(x, y + 1, 8), c.bottomLine);
        EXPECT_TRUE(answered(snapshot(), x, y));
        // The view's first cell stands for the others, except where it is itself the one that
        // answered, as in "left and up".
        EXPECT_TRUE(Editor::colours(14, 9, 6, 7, 1) || (x == 14 && y == 9)) << "other cells as usual";
        const int y0 = c.boxTop + 1;
        EXPECT_EQ(Editor::text(c.textColumn, y0, int(c.message.size())), c.message);
        EXPECT_TRUE(Editor::colours(c.textColumn, y0, int(c.message.size()), 7, 0));
        // The message line runs from column 22 to 69, so a tally of 10 characters begins at 60.
        EXPECT_EQ(Editor::text(60, y0, 10), "1/1 tested") << "the line ends with the tally";
        expectBoxAt(snapshot(), c.boxTop);
    }
}

TEST_F(KeyTest, BoxGoesUpWhileItWouldHideTheCellAndComesBack)
{
    setCell(2, 4, 0, 17);  // 'q' on visible row 4: screen rows 18 and 19
    keys.ext(key::F7);
    keys.text("qz");
    ASSERT_TRUE(runOut());

    const Screen& raised = after(2);
    expectBoxAt(raised, 4);
    EXPECT_EQ(textIn(raised, 23, 19, 8), "   Q    ");
    EXPECT_TRUE(answered(raised, 23, 18));
    // Rules run along rows 11, 14, 17 and 20 and down columns 13, 22 and so on to 67. These three
    // places lie under the box when it is at 17, so they show the grid was drawn again and not
    // left with pieces of the box.
    EXPECT_EQ(cellIn(raised, 13, 17).ch, 204) << "the grid where the box was";
    EXPECT_EQ(cellIn(raised, 13, 18).ch, 186);
    EXPECT_EQ(cellIn(raised, 67, 20).ch, 206);
    EXPECT_TRUE(coloursIn(raised, 23, 21, 6, 7, 1)) << "the next row's cell";
    const std::string message = "Q " + kArrow + " column 2 (pin B), row 4 (pin P)  1/1 tested";
    EXPECT_EQ(textIn(raised, 23, 5, int(message.size())), message);

    const Screen back = snapshot();
    // Nothing is lit after z, so there is no cell to keep clear of and the box returns to 17. The
    // rows it covered at the top, 4 to 8, must then show the headers and the grid's upper edge
    // again.
    expectBoxAt(back, 17);
    EXPECT_EQ(textIn(back, 23, 18, 24), "Z " + kArrow + " no cell has this key");
    EXPECT_EQ(textIn(back, 15, 6, 15), "Col  1   Col  2") << "headers where the box was";
    EXPECT_EQ(textIn(back, 15, 7, 6), "Pin  A");
    EXPECT_EQ(cellIn(back, 13, 8).ch, 201);
    EXPECT_TRUE(coloursIn(back, 23, 15, 6, 7, 1)) << "the cell above the box, no longer answering";
}

TEST_F(KeyTest, EveryCellThatCouldHaveProducedTheKeyAnswers)
{
    struct Case {
        const char* name;
        int flags1, key1, flags2, key2;
        std::vector<int> codes;
        std::string message;
    };
    // These arrive as plain codes, which do not tell the two cells of a case apart: 13 is either
    // Enter, and 1 is Ctrl+A with or without Shift. Shift+F5 also shows the blanks around the
    // arrow giving way: with them the head has 39 characters and with the tally 49, one too many;
    // without them it has 36.
    const Case cases[] = {
        {"the same key twice",
         S,
         116,
         S,
         116,
         {0, key::ShiftF(5)},
         "Shift+F5" + kArrow + "col 1 row 1 and col 3 row 2"},
        {"main digit and keypad digit", 0, 8, 0, 91, {'7'}, " 7 " + kArrow + " col 1 row 1 and col 3 row 2"},
        {"Enter and keypad Enter", 0, 43, 0, 108, {13}, " Enter " + kArrow + " col 1 row 1 and col 3 row 2"},
        {"Ctrl+A with and without Shift",
         C,
         31,
         C | S,
         31,
         {1},
         " Ctrl+A " + kArrow + " col 1 row 1 and col 3 row 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        keys.clearScript();
        setCell(1, 1, c.flags1, c.key1);
        setCell(3, 2, c.flags2, c.key2);
        keys.ext(key::F7);
        for (int code : c.codes) keys.key(code);
        ASSERT_TRUE(runOut());
        EXPECT_TRUE(answered(snapshot(), 14, 9)) << "column 1, row 1";
        EXPECT_TRUE(answered(snapshot(), 32, 12)) << "column 3, row 2";
        EXPECT_TRUE(Editor::colours(23, 9, 6, 7, 1)) << "column 2, row 1";
        // Only the start of the line is compared here; the tally is left out.
        EXPECT_EQ(Editor::text(22, 18, int(c.message.size())), c.message);
    }
}

TEST_F(KeyTest, CommandKeysAreKeysUnderTest)
{
    struct Case {
        const char* name;
        std::vector<int> codes;
        std::string message;
    };
    // The last message ends in blanks on purpose: after a key that cannot be named, neither an
    // arrow nor a place may follow.
    const Case cases[] = {
        {"F1", {0, key::F1}, "F1 " + kArrow + " no cell has this key"},
        {"F2", {0, key::F2}, "F2 " + kArrow + " no cell has this key"},
        {"F3", {0, key::F3}, "F3 " + kArrow + " no cell has this key"},
        {"F4", {0, key::F4}, "F4 " + kArrow + " no cell has this key"},
        {"F5", {0, key::F5}, "F5 " + kArrow + " no cell has this key"},
        {"Esc", {key::Esc}, "Esc " + kArrow + " no cell has this key"},
        {"Delete", {0, key::Delete}, "Delete " + kArrow + " no cell has this key"},
        {"Enter", {key::Enter}, "Enter " + kArrow + " no cell has this key"},
        {"a modifier letter", {'c'}, "C " + kArrow + " column 1 (pin A), row 1 (pin M)"},
        {"a count key", {'+'}, "Keypad + " + kArrow + " no cell has this key"},
        {"a character no key sends", {130}, "a key this test cannot name    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        keys.clearScript();
        setCell(1, 1, 0, 48);  // C
        // The cursor counts within the view, from 2 across and from 3 down, so 2, 3 is the view's
        // first cell. A key that still acted as a command would find a filled cell to act on.
        gcusx = 2;  // the cursor on that cell
        gcusy = 3;
        // Taken after the cell and the cursor are set, so that a difference later can only come
        // from the run.
        const ConfigState before = captureConfig();
        keys.ext(key::F7);
        for (int code : c.codes) keys.key(code);
        ASSERT_TRUE(runOut());
        EXPECT_EQ(Editor::text(23, 18, int(c.message.size())), c.message);
        // The box is still up, so the key did not end the test either.
        expectBoxAt(snapshot(), 17);
        EXPECT_TRUE(captureConfig() == before);
    }
}

TEST_F(KeyTest, F7LeavesViewCursorAndScreenAsBefore)
{
    gcurcol = 3;
    gcurrow = 2;
    gcusx = 4;
    gcusy = 5;
    // The view has to scroll to 6, 8 to show this cell, so there is a real change for the closing
    // F7 to undo.
    setCell(12, 12, A, 112);  // Alt+F1, far outside the view
    setCell(4, 4, 0, 31);
    const ConfigState before = captureConfig();
    keys.ext(key::F7);
    keys.ext(key::AltF(1));
    keys.ext(key::F7);
    ASSERT_TRUE(runOut());

    const Screen& testing = after(1);
    expectBoxAt(testing, 17);
    EXPECT_EQ(textIn(testing, 23, 18, 45), "  Press a switch or a key; <F7> ends the test");
    EXPECT_TRUE(coloursIn(testing, 23, 18, 45, 14, 0)) << "prompt yellow on black";
    // View 3, 2 with the cursor at 4, 5 puts it on the third visible column and row: x = 14 + 18 =
    // 32, y = 9 + 6 = 15.
    EXPECT_TRUE(coloursIn(testing, 32, 15, 6, 7, 1)) << "the cursor's cell without its highlight";
    const Screen& scrolled = after(2);
    expectBoxAt(scrolled, 4);
    EXPECT_EQ(textIn(scrolled, 5, 9, 6), "Row  8");
    EXPECT_TRUE(answered(scrolled, 68, 21));

    // after(0) was recorded before the first F7, so the whole screen is compared, view and
    // highlight included.
    EXPECT_TRUE(snapshot() == after(0)) << "the screen as it was before F7";
    EXPECT_EQ(gcurcol, 3);
    EXPECT_EQ(gcurrow, 2);
    EXPECT_EQ(gcusx, 4);
    EXPECT_EQ(gcusy, 5);
    EXPECT_TRUE(captureConfig() == before);
    EXPECT_TRUE(Editor::colours(32, 15, 6, 0, 7)) << "the cursor's cell highlighted again";
    // One start of listening covers the whole test, however many keys arrive in it.
    EXPECT_EQ(keys.listens(), 1) << "the keyboard was listened to";
    EXPECT_FALSE(keys.listening()) << "and is no longer";
}

// A flood of a million keystrokes in the key test, all there at once (a
// paste, a key stuck on repeat): F7 in the middle of it ends the test there,
// the rest of the flood going to the main screen. (What a key of it costs is
// measured by bench_keystroke.)
TEST_F(KeyTest, F7WithinAFloodEndsTheTestThere)
{
    const ConfigState before = captureConfig();
    // Recording would keep a screen for each wait, far too many for a script of this length.
    keys.recording = false;
    bool flooded = false;
    // The flood has to arrive once the test is open, so it is pushed from the first show that has
    // the title on row 17. The flag keeps later shows from pushing it again.
    keys.onShow = [&] {
        if (flooded || Editor::text(38, 17, 14) != "<< KEY TEST >>") return;
        flooded = true;
        const std::string typed = "the quick brown fox jumps over the lazy dog 0123456789";
        for (int i = 0; i < 1'000'000; ++i) con::pushKey(uint8_t(typed[size_t(i) % typed.size()]));
        // 0 and then the code make one extended key, so these two pushes are a single F7.
        con::pushKey(0);
        con::pushKey(key::F7);
        for (int i = 0; i < 1000; ++i) con::pushKey('x');  // nothing on the rows field
    };
    keys.ext(key::F7);
    ASSERT_TRUE(runOut());
    EXPECT_TRUE(flooded);
    EXPECT_FALSE(keys.listening()) << "F7 ended the test";
    EXPECT_NE(Editor::text(38, 17, 14), "<< KEY TEST >>");
    // The letters and digits before F7 went to the test as keys, and the x's after it did nothing
    // on the main screen, so the configuration is untouched.
    EXPECT_TRUE(captureConfig() == before);
}

TEST_F(KeyTest, AClickOnACellEndsTheTestWithTheCursorOnItOtherClicksAreNoKeys)
{
    gcusx = 4;
    gcusy = 5;
    setCell(12, 12, A, 112);  // Alt+F1: the view scrolls to it, the box goes up
    // The waits number the script from here: 1 is the open box, 2 the menu, 3 the box, 4 Alt+F1, 5
    // the raised box, 6 the header, 7 the lit cell. Clicks that are no keys must leave the screen
    // equal to the one before, so each is compared with after(1) or after(4).
    keys.ext(key::F7);
    keys.click(5, 25);  // the menu
    keys.click(40, 18);  // the box
    keys.ext(key::AltF(1));
    keys.click(40, 5);  // the raised box
    keys.click(11, 21);  // the row's header
    keys.click(68, 21);  // the lit cell
    // Sent after the click that ends the test, so it has to reach the main screen. In the test it
    // would only be one more key without a cell.
    keys.key(key::Enter);
    ASSERT_TRUE(runOut());

    EXPECT_EQ(textIn(after(1), 23, 18, 45), "  Press a switch or a key; <F7> ends the test");
    EXPECT_TRUE(after(2) == after(1)) << "a click on the menu";
    EXPECT_TRUE(after(3) == after(1)) << "a click on the box";
    EXPECT_TRUE(after(5) == after(4)) << "a click on the raised box";
    EXPECT_TRUE(after(6) == after(4)) << "a click on a row's header";
    const Screen& ended = after(7);
    EXPECT_NE(textIn(ended, 38, 4, 14), "<< KEY TEST >>") << "the click on the cell ended the test";
    EXPECT_TRUE(coloursIn(ended, 68, 21, 6, 0, 7)) << "the cursor on that cell";
    EXPECT_EQ(textIn(ended, 15, 6, 6), "Col  6") << "in the view as the test left it";
    // The view stays at 6, 8, where cell 12, 12 is the seventh column and the fifth row. Counting
    // from 2 and 3, that is 8 and 7.
    EXPECT_EQ(gcusx, 8);
    EXPECT_EQ(gcusy, 7);
    EXPECT_NE(Editor::row(7).find("Esc"), std::string::npos) << "Enter opened the keyboard picture";
}

// ---- With the keyboard heard exactly -------------------------------------

TEST_F(KeyTest, HeldKeysAreLitWhileDownAndCellsThatAnsweredStayMarked)
{
    // From here on presses and releases arrive as separate events, so the test can tell the left
    // Ctrl from the right one and knows how long a key is held.
    keys.setKeySource(con::KeySource::InputDevices);
    // Four cells have keys, so the tally counts up to 4 and stops at 3/4, as Right Ctrl is not
    // pressed.
    setCell(1, 1, 0, 58);  // Left Ctrl
    setCell(2, 1, C, 31);  // Ctrl+A
    setCell(3, 1, 0, 57);  // Right Shift
    setCell(1, 2, 0, 64);  // Right Ctrl, never pressed
    keys.ext(key::F7);
    keys.press(KEY_LEFTCTRL);
    keys.press(KEY_A);
    keys.release(KEY_A);
    keys.release(KEY_LEFTCTRL);
    keys.press(KEY_RIGHTSHIFT);
    ASSERT_TRUE(runOut());
    const ScreenPlace ctrl = at(1, 1), ctrlA = at(2, 1), shift = at(3, 1), rightCtrl = at(1, 2);

    EXPECT_EQ(textIn(after(1), 36, 20, 19), "keys: input devices");
    EXPECT_TRUE(coloursIn(after(1), 36, 20, 19, 4, 3)) << "in the box's colours";

    const Screen& ctrlDown = after(2);
    EXPECT_TRUE(answered(ctrlDown, ctrl.x, ctrl.y));
    EXPECT_TRUE(plain(ctrlDown, rightCtrl.x, rightCtrl.y)) << "the other Ctrl is another key";
    EXPECT_EQ(line(ctrlDown), padded(" Left Ctrl " + kArrow + " col 1 pin A, row 1 pin M", "1/4 tested"));

    const Screen& bothDown = after(3);
    EXPECT_TRUE(answered(bothDown, ctrl.x, ctrl.y)) << "still held";
    EXPECT_TRUE(answered(bothDown, ctrlA.x, ctrlA.y));
    // Left Ctrl is a switch of this panel, so the line names it apart from A instead of saying
    // Ctrl+A. The longer name leaves no room for the pins.
    EXPECT_EQ(line(bothDown), padded(" A, Left Ctrl held " + kArrow + " col 2 row 1", "2/4 tested"))
        << "a Ctrl+A cell, its Ctrl held by the Left Ctrl button";

    // A is up and its cell drops to tested at once, even though the Ctrl of its chord is still
    // down.
    const Screen& aUp = after(4);
    EXPECT_TRUE(answered(aUp, ctrl.x, ctrl.y));
    EXPECT_TRUE(tested(aUp, ctrlA.x, ctrlA.y));
    EXPECT_EQ(line(aUp), line(bothDown)) << "the line names the last key pressed";

    const Screen& allUp = after(5);
    EXPECT_TRUE(tested(allUp, ctrl.x, ctrl.y));
    EXPECT_TRUE(tested(allUp, ctrlA.x, ctrlA.y));
    EXPECT_TRUE(plain(allUp, shift.x, shift.y));

    EXPECT_TRUE(answered(snapshot(), shift.x, shift.y));
    EXPECT_EQ(line(snapshot()), padded("Right Shift" + kArrow + "col 3 pin C, row 1 pin M", "3/4 tested"));
}

TEST_F(KeyTest, AKeyThatCannotBeNamedLightsNothingAndTheSameKeyAgainIsCounted)
{
    setCell(1, 1, 0, 25);  // O
    setCell(2, 1, C, 31);  // Ctrl+A
    keys.ext(key::F7);
    // The escape ends at the first o, which is no hex digit, so this is four characters: the one
    // without a name and three times o. The unnamed one leaves the tally at 0/2, and the three o's
    // are one cell answered, with x3 for the repeats.
    keys.text("\x82ooo");  // an e with an acute accent, from no key of the catalogue
    ASSERT_TRUE(runOut());
    EXPECT_EQ(line(after(2)), padded(" a key this test cannot name", "0/2 tested"));
    EXPECT_TRUE(plain(after(2), at(1, 1).x, at(1, 1).y));
    EXPECT_EQ(line(snapshot()), padded(" O x3 " + kArrow + " col 1 (pin A), row 1 (pin M)", "1/2 tested"));

    // The keyboard heard exactly: a key the catalogue lacks, then Ctrl+A
    // twice, the Ctrl pressed again each time.
    resetProgramState();
    keys.clearScript();
    keys.waits.clear();
    // A second run with its own key source. Waits were cleared above, so after(n) counts from this
    // script's F7 again.
    keys.setKeySource(con::KeySource::InputDevices);
    setCell(2, 1, C, 31);
    keys.ext(key::F7);
    keys.press(KEY_F13);
    for (int i = 0; i < 2; ++i) {
        keys.idle(100);  // no bounce: pressed again well after the release
        keys.press(KEY_LEFTCTRL);
        keys.press(KEY_A);
        keys.release(KEY_A);
        keys.release(KEY_LEFTCTRL);
    }
    ASSERT_TRUE(runOut());
    EXPECT_EQ(line(after(2)), padded(" a key this test cannot name", "0/1 tested"));
    // F7, F13, Left Ctrl and A are the four keystrokes; the idle time is not counted. No cell has
    // Left Ctrl here, so the chord is named Ctrl+A and not "A, Left Ctrl held".
    EXPECT_EQ(line(after(4)), padded(" Ctrl+A " + kArrow + " col 2 pin B, row 1 pin M", "1/1 tested"));
    // The Ctrl pressed in between does not start the count afresh: the second Ctrl+A makes x2.
    EXPECT_EQ(line(snapshot()), padded(" Ctrl+A x2 " + kArrow + " col 2 pin B, row 1 pin M", "1/1 tested"));
}

TEST_F(KeyTest, SeveralCellsAreNamedByTheFirstTwoAndALongNameStillFits)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;  // of key Q
        std::string line;
    };
    // Two cells are both named; from three on the rest become a number. With three the blanks
    // around the arrow go as well, as they would take head and tally to 50 characters.
    const Case cases[] = {
        {"two", {{1, 1}, {12, 12}}, padded(" Q " + kArrow + " col 1 row 1 and col 12 row 12", "2/2 tested")},
        {"three",
         {{1, 1}, {2, 1}, {12, 12}},
         padded("Q" + kArrow + "col 1 row 1, col 2 row 1 and 1 more", "3/3 tested")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        keys.clearScript();
        for (auto [col, row] : c.cells) setCell(col, row, 0, 17);
        keys.ext(key::F7);
        keys.key('q');
        ASSERT_TRUE(runOut());
        EXPECT_EQ(line(snapshot()), c.line);
    }

    resetProgramState();
    keys.clearScript();
    keys.setKeySource(con::KeySource::Kitty);
    setCell(1, 1, C | A | S, 108);
    keys.ext(key::F7);
    // Four presses and no release, so the first three are still held when the last arrives and the
    // cell with all three flags answers.
    for (int code : {57442, 57443, 57441, 57414})
        keys.event({con::KeyEvent::Scheme::Kitty, code, 'u', con::KeyEvent::Action::Press});
    ASSERT_TRUE(runOut());
    // The head alone has 42 characters, which leaves no room for "1/1 tested". The word is dropped
    // and the bare 1/1 ends the line.
    EXPECT_EQ(line(snapshot()), padded(" Ctrl+Alt+Shift+Keypad Enter " + kArrow + " col 1 row 1", "1/1"));
}

TEST_F(KeyTest, TheBoxNamesWhereTheKeysComeFrom)
{
    struct Case {
        con::KeySource source;
        int column;
        const char* text;
    };
    // The columns centre each text on column 45 of the box's border: 19 characters from 36, 29
    // from 31, 41 from 25.
    const Case cases[] = {
        {con::KeySource::InputDevices, 36, "keys: input devices"},
        {con::KeySource::LinuxConsole, 36, "keys: Linux console"},
        {con::KeySource::Kitty, 31, "keys: kitty keyboard protocol"},
        {con::KeySource::Terminal, 25, "keys: terminal (no lone Ctrl, Alt, Shift)"},
    };
    for (const Case& c : cases) {
        resetProgramState();
        keys.clearScript();
        keys.setKeySource(c.source);
        keys.ext(key::F7);
        // No cell has this key, so the box stays at 17 and its border on row 20. The source must
        // still be named there after a key has been pressed.
        keys.key('q');
        ASSERT_TRUE(runOut());
        EXPECT_EQ(Editor::text(c.column, 20, int(std::strlen(c.text))), c.text);
        EXPECT_TRUE(Editor::colours(c.column, 20, int(std::strlen(c.text)), 4, 3)) << c.text;
    }
}

TEST_F(KeyTest, OnlyF7AloneEndsTheTestAndTheBoxMakesRoomForAHeldCell)
{
    keys.setKeySource(con::KeySource::LinuxConsole);
    // The cell lies on screen rows 18 and 19, which the box at 17 would cover.
    setCell(2, 4, S, 118);  // Shift+F7, on visible row 4: under the box
    keys.ext(key::F7);
    keys.press(KEY_LEFTSHIFT);
    keys.press(KEY_F7);
    keys.release(KEY_F7);
    keys.release(KEY_LEFTSHIFT);
    keys.press(KEY_F7);
    keys.key('+');  // on the main screen again: the rows field under the cursor
    ASSERT_TRUE(runOut());

    expectBoxAt(after(3), 4);
    EXPECT_TRUE(answered(after(3), at(2, 4).x, at(2, 4).y));
    EXPECT_EQ(line(after(3), 4), padded(" Shift+F7 " + kArrow + " col 2 pin B, row 4 pin P", "1/1 tested"));
    // F7 has been let go while Shift is still down. The cell is no longer lit, so the box may come
    // back over it.
    expectBoxAt(after(4), 17);
    // The count starts at 12, and 13 means the + reached the rows field. Had Shift+F7 ended the
    // test, or F7 alone failed to, the events after it would have gone elsewhere.
    EXPECT_EQ(grows, 13) << "F7 alone ended the test";
    EXPECT_FALSE(keys.listening());
}

// ---- Real panels: buttons held together, bounces, ghosts, loose wires ----

TEST_F(KeyTest, AKeyArrivingWhileButtonsAreHeldAnswersItsCellsWithTheButtonsApart)
{
    struct Cell {
        int col, row, flags, key;
    };
    using Places = std::vector<std::pair<int, int>>;
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        std::vector<int> pressed;  // Linux key codes, each still held
        std::string line;
        // Cells that must show as answered at the end, and cells that must not have reacted at
        // all.
        Places lit, dark;
    };
    // A held modifier that has a cell of its own may simply be another button of the panel, so the
    // key answers both its plain cell and the chord's. A modifier without a cell can only be part
    // of a chord, so in the last case the plain Up cell stays dark and the tally stops at 1/2.
    const Case cases[] = {
        {"the Left Ctrl button held, then Up",
         {{1, 1, 0, 58}, {2, 1, 0, 83}},
         {KEY_LEFTCTRL, KEY_UP},
         padded(" Up, Left Ctrl held " + kArrow + " col 2 row 1", "2/2 tested"),
         {{1, 1}, {2, 1}},
         {}},
        {"the Left Shift button held, then the Left Alt button",
         {{1, 1, 0, 44}, {2, 1, 0, 60}},
         {KEY_LEFTSHIFT, KEY_LEFTALT},
         padded("Left Alt, Left Shift held" + kArrow + "col 2 row 1", "2/2 tested"),
         {{1, 1}, {2, 1}},
         {}},
        {"the Left Shift button held, then Z",
         {{1, 1, 0, 44}, {2, 1, 0, 46}},
         {KEY_LEFTSHIFT, KEY_Z},
         padded(" Z, Left Shift held " + kArrow + " col 2 row 1", "2/2 tested"),
         {{1, 1}, {2, 1}},
         {}},
        {"a cell with Ctrl+Up beside one with Up: both named",
         {{1, 1, 0, 58}, {2, 1, C, 83}, {3, 1, 0, 83}},
         {KEY_LEFTCTRL, KEY_UP},
         padded(" Up, Left Ctrl held " + kArrow + " c2 r1 and c3 r1", "3/3 tested"),
         {{1, 1}, {2, 1}, {3, 1}},
         {}},
        {"a Ctrl that is no switch of the panel: the exact chord only",
         {{2, 1, C, 83}, {3, 1, 0, 83}},
         {KEY_RIGHTCTRL, KEY_UP},
         padded(" Ctrl+Up " + kArrow + " col 2 pin B, row 1 pin M", "1/2 tested"),
         {{2, 1}},
         {{3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        keys.clearScript();
        keys.waits.clear();
        keys.setKeySource(con::KeySource::LinuxConsole);
        for (const Cell& cell : c.cells) setCell(cell.col, cell.row, cell.flags, cell.key);
        keys.ext(key::F7);
        // No releases follow, so all of these keys are still down when the final screen is read.
        for (const int code : c.pressed) keys.press(code);
        ASSERT_TRUE(runOut());
        EXPECT_EQ(line(snapshot()), c.line);
        for (auto [col, row] : c.lit)
            EXPECT_TRUE(answered(snapshot(), at(col, row).x, at(col, row).y)) << col;
        for (auto [col, row] : c.dark) EXPECT_TRUE(plain(snapshot(), at(col, row).x, at(col, row).y)) << col;
    }

    // Each cell stays lit until its own key is let go.
    resetProgramState();
    keys.clearScript();
    keys.waits.clear();
    keys.setKeySource(con::KeySource::LinuxConsole);
    setCell(1, 1, 0, 58);
    setCell(2, 1, 0, 83);
    keys.ext(key::F7);
    // With F7 as the first keystroke, after(4) is the screen after Left Ctrl was released and
    // before Up was.
    keys.press(KEY_LEFTCTRL);
    keys.press(KEY_UP);
    keys.release(KEY_LEFTCTRL);
    keys.release(KEY_UP);
    ASSERT_TRUE(runOut());
    EXPECT_TRUE(tested(after(4), at(1, 1).x, at(1, 1).y));
    EXPECT_TRUE(answered(after(4), at(2, 1).x, at(2, 1).y)) << "Up still held";
    EXPECT_TRUE(tested(snapshot(), at(2, 1).x, at(2, 1).y));
}

TEST_F(KeyTest, AReleaseAndAPressWithinTheBounceTimeAreABounceMarkedForTheTest)
{
    using Action = con::KeyEvent::Action;
    struct Step {
        Action action;
        // Milliseconds let pass before the event. The time between a release and the next press is
        // what decides on a bounce.
        int idleMs;  // before it
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;  // of A
        std::string line;
        bool marked;
    };
    // Gaps of 5 and 3 ms from release to press count as bounces, 30 ms does not. A bounce still
    // adds to the x count. In the last case the second press comes with no release before it, so
    // it is part of the same hold: neither x2 nor a bounce.
    const Case cases[] = {
        {"within the bounce time",
         {{Action::Press, 0}, {Action::Release, 50}, {Action::Press, 5}},
         padded(" A x2, 1 bounce " + kArrow + " col 1 row 1", "1/1 tested"),
         true},
        {"two bounces in a row",
         {{Action::Press, 0},
          {Action::Release, 50},
          {Action::Press, 3},
          {Action::Release, 2},
          {Action::Press, 3}},
         padded(" A x3, 2 bounces " + kArrow + " col 1 row 1", "1/1 tested"),
         true},
        {"pressed again after the bounce time",
         {{Action::Press, 0}, {Action::Release, 50}, {Action::Press, 30}},
         padded(" A x2 " + kArrow + " col 1 (pin A), row 1 (pin M)", "1/1 tested"),
         false},
        {"held on the encoder's typematic repeat",
         {{Action::Press, 0}, {Action::Repeat, 500}, {Action::Repeat, 33}, {Action::Press, 33}},
         padded(" A " + kArrow + " column 1 (pin A), row 1 (pin M)", "1/1 tested"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        keys.clearScript();
        keys.waits.clear();
        keys.setKeySource(con::KeySource::InputDevices);
        setCell(1, 1, 0, 31);
        keys.ext(key::F7);
        for (const Step& s : c.steps) {
            keys.idle(s.idleMs);
            keys.event({con::KeyEvent::Scheme::Linux, KEY_A, 'u', s.action});
        }
        keys.release(KEY_A);
        // Lets time pass after the release, so that Z is clearly a new keystroke and the mark is
        // checked on a cell that has gone from lit to tested.
        keys.idle(100);
        keys.press(KEY_Z);  // another key: the mark stays
        ASSERT_TRUE(runOut());
        // F7 is the first keystroke and each step one more, so three steps end at after(4), with A
        // still held.
        const Screen& last = after(c.steps.size() + 1);
        EXPECT_EQ(line(last), c.line);
        // Starts one column in, since column 14 belongs to the mark, which has its own colour.
        EXPECT_TRUE(coloursIn(last, 15, 9, 7, 15, 4)) << "lit, the mark beside";
        const Screen end = snapshot();
        for (const Screen* s : {&last, &end}) {
            EXPECT_EQ(cellIn(*s, 14, 9).ch, c.marked ? '!' : ' ');
            if (c.marked) {
                EXPECT_EQ(fgOf(cellIn(*s, 14, 9)), 14) << "yellow";
            }
        }
        EXPECT_TRUE(coloursIn(end, 15, 9, 5, 10, 1)) << "tested, the mark beside";
    }
}

TEST_F(KeyTest, AKeyArrivingWithThreeHeldCornersOfARectangleMayBeTheirGhost)
{
    keys.setKeySource(con::KeySource::InputDevices);
    // Four cells on columns 1 and 2 and rows 1 and 2. With Q, W and A closed, column 2 is joined
    // to row 2 by way of row 1 and column 1, so S seems pressed whether it is or not.
    setCell(1, 1, 0, 17);  // Q
    setCell(2, 1, 0, 18);  // W
    setCell(1, 2, 0, 31);  // A
    setCell(2, 2, 0, 32);  // S: the fourth corner
    keys.ext(key::F7);
    for (const int code : {KEY_Q, KEY_W, KEY_A, KEY_S}) keys.press(code);
    keys.release(KEY_S);
    keys.release(KEY_W);
    keys.idle(100);
    keys.press(KEY_S);
    ASSERT_TRUE(runOut());

    // Q, W and A between them have used both columns and both rows, so there is no silent pin left
    // to name on this line.
    EXPECT_EQ(note(after(4)), noteLine("")) << "three held, every pin heard: no note";
    const Screen& ghost = after(5);
    EXPECT_EQ(note(ghost), noteLine(" may be a ghost of c1 r1, c1 r2 and c2 r1"));
    EXPECT_EQ(line(ghost), padded(" S " + kArrow + " column 2 (pin B), row 2 (pin N)", "4/4 tested"));
    EXPECT_TRUE(answered(ghost, at(2, 2).x, at(2, 2).y)) << "lit as any key";
    // W was let go before S came again, so only Q and A are held and the way round is broken.
    EXPECT_EQ(note(snapshot()), noteLine("")) << "with only two corners held";
}

TEST_F(KeyTest, TheFirstPinNoneOfWhoseCellsHasAnsweredIsNamedUntilOneDoes)
{
    setCell(1, 1, 0, 17);  // Q
    setCell(2, 1, 0, 18);  // W
    setCell(3, 1, 0, 19);  // E
    setCell(1, 2, 0, 31);  // A
    // Were this cell counted, column 5 and row 5 would stay silent to the end and the last note
    // could not be blank.
    setCell(5, 5, 0, 0);  // no key: its pins are no loose wires
    keys.ext(key::F7);
    keys.text("qwea");
    ASSERT_TRUE(runOut());
    // Until a first key answers, each pin is silent and naming one would say nothing.
    EXPECT_EQ(note(after(1)), noteLine("")) << "nothing answered yet";
    // Q has proved column 1 and row 1. Columns 2 and 3 and row 2 are still silent, and columns are
    // named before rows, so B comes first, then C after W, and N only after E.
    EXPECT_EQ(note(after(2)), noteLine(" nothing yet from pin B, column 2"));
    EXPECT_EQ(note(after(3)), noteLine(" nothing yet from pin C, column 3"));
    EXPECT_EQ(note(after(4)), noteLine(" nothing yet from pin N, row 2"));
    EXPECT_EQ(note(snapshot()), noteLine("")) << "every pin heard";
    EXPECT_TRUE(Editor::colours(22, 19, 48, 7, 0)) << "light grey on black";
}
