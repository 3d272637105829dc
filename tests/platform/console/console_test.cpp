/*
 * Runs the text console against a scripted backend and a virtual clock, so that output, keys,
 * mouse and pauses can be checked without a terminal or real waiting. Output goes through the
 * window and cursor calls and is read back from the screen cells. Input comes either from the
 * backend's script, which is taken up when the program asks for it, or straight into the queue
 * through the push calls. Mouse, key and resize events travel as extended keystrokes, a 0 and a
 * second code, with their details alongside. The console's state is global, so it must be attached
 * afresh before each test.
 */
#include "platform/console/console.h"
#include "platform/console/headless.h"
#include "platform/console/key_codes.h"
#include "platform/os/clock.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// The console holds pointers to the backend and clock, which belong to the fixture; TearDown
// detaches them before they are destroyed.
class Console : public ::testing::Test {
protected:
    HeadlessBackend keys;
    VirtualClock clock;
    void SetUp() override { con::attach(&keys, &clock); }
    void TearDown() override { con::attach(nullptr, nullptr); }
};

}  // namespace

TEST_F(Console, ControlCodes)
{
    struct Case {
        const char* name;
        const char* out;
        int endX, endY;  // cursor afterwards, relative to window (10,5)-(19,8)
        const char* line1;  // the window's first row afterwards
        const char* line2;
    };
    // The window is 10 columns by 4 rows. In the first case the cursor stands at 4 after abc, two
    // backspaces take it to 2, and X replaces the b and leaves it at 3. In the line feed case c
    // lands in column 3 of the second row, because only a carriage return goes back to the left
    // edge.
    const Case cases[] = {
        {"backspace moves left without erasing", "abc\b\bX", 3, 1, "aXc       ", "          "},
        {"backspace stops at the left edge", "\b\bab", 3, 1, "ab        ", "          "},
        {"carriage return goes to the left edge", "abc\rZ", 2, 1, "Zbc       ", "          "},
        {"line feed goes down and keeps the column", "ab\ncd", 5, 2, "ab        ", "  cd      "},
        {"tab and escape are glyphs", "\t\x1b", 3, 1, "\t\x1b        ", "          "},
        {"bell draws nothing", "a\ab", 3, 1, "ab        ", "          "},
        {"wraps at the right edge", "0123456789AB", 3, 2, "0123456789", "AB        "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Attaching again gives a blank screen, so no case sees the text of the one before.
        con::attach(&keys, &clock);
        window(10, 5, 19, 8);
        cprintf("%s", c.out);
        EXPECT_EQ(wherex(), c.endX);
        EXPECT_EQ(wherey(), c.endY);
        EXPECT_EQ(Editor::text(10, 5, 10), c.line1);
        EXPECT_EQ(Editor::text(10, 6, 10), c.line2);
        EXPECT_EQ(Editor::ch(9, 5), ' ');
        EXPECT_EQ(Editor::ch(20, 5), ' ') << "drew outside the window";
    }
    // The backend outlives the attaches in the loop, so its count covers all the cases; only the
    // bell case may beep.
    EXPECT_EQ(keys.beeps(), 1);
}

TEST_F(Console, ScrollsOnlyTheWindowAndBlanksInTheCurrentColours)
{
    gotoxy(1, 1);
    cprintf("outside");
    // Four columns by two rows: AAAA and BBBB fill it, and CC needs a third row, which pushes AAAA
    // out at the top.
    window(3, 2, 6, 3);
    textbackground(4);
    cprintf("AAAABBBBCC");  // third line scrolls the window up once
    EXPECT_EQ(Editor::text(3, 2, 4), "BBBB");
    EXPECT_EQ(Editor::text(3, 3, 4), "CC  ");
    // This cell was never written after the scroll; its colour comes from blanking the new row.
    EXPECT_EQ(Editor::bg(6, 3), 4);
    EXPECT_EQ(Editor::text(1, 1, 7), "outside");
    EXPECT_EQ(Editor::ch(3, 4), ' ');
    // The cursor is already on the bottom row, so each line feed scrolls once: first BBBB goes,
    // then CC, and the cursor stays on row 2.
    cprintf("\n\n");
    EXPECT_EQ(Editor::text(3, 2, 4), "    ");
    EXPECT_EQ(wherey(), 2);
}

TEST_F(Console, FormatsConversionsAndLongOutput)
{
    EXPECT_EQ(cprintf("%c%s%d", 'x', "yz", -42), 6);
    EXPECT_EQ(Editor::text(1, 1, 6), "xyz-42");
    EXPECT_EQ(cprintf(" 100%% %s%c", "of", '!'), 9);  // plain text, strings and characters as they are
    EXPECT_EQ(Editor::text(1, 1, 15), "xyz-42 100% of!");
    // From the start of row 3, 300 characters fill rows 3 to 5 with 240 and leave 60 for row 6.
    std::string lng(300, 'q');
    gotoxy(1, 3);
    cprintf("%s", lng.c_str());
    EXPECT_EQ(Editor::text(1, 6, 60), std::string(60, 'q'));
    EXPECT_EQ(Editor::ch(61, 6), ' ');
}

TEST_F(Console, ColoursAndClear)
{
    textcolor(14);
    textbackground(3);
    // clrscr must colour the 3 by 2 cells of this window and leave the cells just right of it and
    // below it black.
    window(2, 2, 4, 3);
    clrscr();
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
    EXPECT_TRUE(Editor::colours(2, 2, 3, 14, 3));
    EXPECT_TRUE(Editor::colours(2, 3, 3, 14, 3));
    EXPECT_EQ(Editor::bg(5, 2), 0);
    EXPECT_EQ(Editor::bg(2, 4), 0);
    textcolor(0x1F);  // only the low four bits count
    // The background keeps three bits: 9 becomes 1, and 1 * 16 + 15 gives 0x1F.
    textbackground(9);
    EXPECT_EQ(con::textAttr(), 0x1F);
}

TEST_F(Console, PositionsAreRelativeToTheWindowAndInvalidOnesIgnored)
{
    window(20, 10, 30, 12);
    // Window positions count from 1, so column 3 is 20 + 3 - 1 = 22 and row 2 is 10 + 2 - 1 = 11.
    gotoxy(3, 2);
    EXPECT_EQ(con::cursorX(), 22);
    EXPECT_EQ(con::cursorY(), 11);
    gotoxy(12, 1);  // beyond the window
    gotoxy(0, 1);
    EXPECT_EQ(wherex(), 3);
    EXPECT_EQ(wherey(), 2);
    window(5, 5, 4, 6);  // inverted: ignored
    window(1, 1, 81, 25);
    // Column 11 is the last of the window 20 to 30. Reaching column 30 shows that the two refused
    // windows left the earlier one in force.
    gotoxy(11, 3);
    EXPECT_EQ(con::cursorX(), 30);
}

TEST_F(Console, GettextPuttextRoundTrip)
{
    for (int y = 1; y <= 25; ++y) {
        gotoxy(1, y);
        textcolor(y % 16);
        textbackground(y % 8);
        // The values include 7, 8, 10 and 13, which act as control codes, so the picture is not a
        // plain pattern. The checks therefore compare with the screen itself and not with the
        // formula. A 0 is replaced by 1.
        for (int x = 1; x <= 80; ++x) cprintf("%c", (x * 7 + y) % 256 == 0 ? 1 : (x * 7 + y) % 256);
    }
    // Each cell takes two bytes, character then attribute, row by row. Columns 60 to 71 are 12
    // cells, so the next row begins at byte 24; the whole screen takes 80 * 25 * 2 = 4000.
    std::vector<uint8_t> area(2 * 12 * 5), whole(4000);
    ASSERT_TRUE(gettext(60, 20, 71, 24, area.data()));
    EXPECT_EQ(area[0], Editor::ch(60, 20));
    EXPECT_EQ(area[1], con::cellAt(60, 20).attr);
    EXPECT_EQ(area[2], Editor::ch(61, 20));
    EXPECT_EQ(area[24], Editor::ch(60, 21));
    ASSERT_TRUE(gettext(1, 1, 80, 25, whole.data()));
    window(1, 1, 80, 25);
    textbackground(0);
    clrscr();
    ASSERT_TRUE(puttext(60, 20, 71, 24, area.data()));
    std::vector<uint8_t> again(area.size());
    gettext(60, 20, 71, 24, again.data());
    EXPECT_EQ(again, area);
    ASSERT_TRUE(puttext(1, 1, 80, 25, whole.data()));
    std::vector<uint8_t> back(4000);
    gettext(1, 1, 80, 25, back.data());
    EXPECT_EQ(back, whole);
    // Areas that reach past an edge are refused with false, not clipped.
    EXPECT_FALSE(gettext(70, 1, 81, 2, back.data()));
    EXPECT_FALSE(puttext(0, 1, 5, 2, back.data()));
}

TEST_F(Console, KeysScriptedTimedAndTypedAhead)
{
    EXPECT_FALSE(kbhit()) << "scripted keys wait until the program asks";
    keys.text("ab");
    EXPECT_FALSE(kbhit());
    EXPECT_EQ(getch(), 'a');
    con::scheduleKey(5000, '*');
    // This key goes straight into the queue and is ready at once. The scheduled one follows, with
    // the clock moved on to 5000, and only then the rest of the script.
    con::pushKey('z');
    EXPECT_EQ(getch(), 'z');
    EXPECT_EQ(getch(), '*') << "a key on its way comes before the user's";
    EXPECT_EQ(clock.nowUs(), 5000);
    EXPECT_EQ(getch(), 'b');
    // With nothing scripted or scheduled, getch throws instead of waiting forever.
    EXPECT_THROW(getch(), ScriptExhausted);
}

TEST_F(Console, DelayAdvancesTheClockAndDeliversDueKeys)
{
    // Due at 3000 microseconds: not yet there after 2 ms, there at exactly 3 ms.
    con::scheduleKey(3000, 'x');
    delay(2);
    EXPECT_FALSE(kbhit());
    delay(1);
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(clock.nowUs(), 3000);
    EXPECT_EQ(getch(), 'x');
}

TEST_F(Console, ExtendedKeysArriveWhole)
{
    keys.ext(key::Up);
    EXPECT_EQ(getch(), 0);
    EXPECT_TRUE(kbhit()) << "the second code is already buffered";
    EXPECT_EQ(getch(), key::Up);
}

TEST_F(Console, PausesInARowCountFromTheLastDeadlineButAWaitForAKeyStartsAfresh)
{
    // The first pause ends at 10000 and the clock then reads 10300. The second counts from 10000
    // and ends at 20000, so lateness does not add up. The key wait ends at 20500, and the next
    // pause counts from there.
    delay(10);
    clock.advanceUs(300);  // the sleeper woke late
    delay(10);
    EXPECT_EQ(clock.nowUs(), 20000);
    EXPECT_EQ(con::pausedMs(), 20);
    con::scheduleKey(20500, 'k');
    EXPECT_EQ(getch(), 'k');
    delay(10);
    EXPECT_EQ(clock.nowUs(), 30500);
    clock.advanceUs(5000);  // long past the deadline: no catching up
    // The earlier deadline would give 31500, but the clock already reads 35500, so the pause
    // counts from now and ends at 36500.
    delay(1);
    EXPECT_EQ(clock.nowUs(), 36500);
}

// ---- The mouse ----

namespace {

con::MouseEvent press(int col, int row) { return {con::MouseKind::Press, 0, col, row, 0}; }

// The next input's mouse event without the arrival time (kind None when the
// input is no mouse event).
con::MouseEvent nextClick()
{
    // Takes the next input out of the queue even when it is no mouse event.
    const con::Input in = con::readInput();
    con::MouseEvent e = in.mouse() ? *in.mouse() : con::MouseEvent{};
    e.atUs = 0;
    return e;
}

}  // namespace

TEST_F(Console, AMouseEventKeepsItsPlaceAmongTheKeys)
{
    // Among keys, read whole, read in two halves, and flushed: each mouse
    // event brings its own details and no other's.
    keys.key('a');
    keys.click(10, 3);
    keys.key('b');
    keys.click(20, 4);
    keys.click(25, 6);
    EXPECT_EQ(readKeystroke(), 'a');
    EXPECT_EQ(nextClick(), press(10, 3));
    EXPECT_EQ(getch(), 'b');
    // The click at 20, 4 is read as two plain codes, so nobody asks for its details; they must not
    // turn up with the click that follows.
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), key::Mouse);
    EXPECT_EQ(nextClick(), press(25, 6));

    con::pushMouse(con::MouseKind::Press, 2, 5, 5);
    con::pushKey('c');
    con::pushMouse(con::MouseKind::Press, 0, 6, 6);
    flushKeys();
    EXPECT_FALSE(kbhit());
    keys.click(30, 7);
    EXPECT_EQ(nextClick(), press(30, 7)) << "the flushed clicks' details went with them";
}

TEST_F(Console, IgnoredMouseNeverReachesAReader)
{
    con::pushMouse(con::MouseKind::Press, 0, 1, 1);
    con::pushKey('1');
    con::pushMouse(con::MouseKind::Press, 0, 2, 2);
    // Turning the switch on also drops the clicks already waiting, while the keys around them keep
    // their order.
    con::setMouseIgnored(true);
    con::pushMouse(con::MouseKind::Press, 0, 3, 3);
    con::pushKey('2');
    keys.click(4, 4);
    keys.key('3');
    EXPECT_EQ(getch(), '1');
    EXPECT_EQ(getch(), '2');
    EXPECT_EQ(getch(), '3') << "a click that arrived while ignored is dropped too";
    // Clicks that came since the last read go when the switch is cleared.
    struct LateClick : HeadlessBackend {
        // The click is handed over once, at the first poll. Had clearing the switch left it
        // waiting in the backend, the kbhit below would find it.
        bool armed = true;
        void pollInput(con::InputQueue& inputs, const con::View&) override
        {
            if (armed) inputs.push(con::MouseEvent{con::MouseKind::Press, 0, 9, 9});
            armed = false;
        }
    } late;
    con::attach(&late, &clock);
    con::setMouseIgnored(true);
    con::setMouseIgnored(false);
    EXPECT_FALSE(kbhit());
    late.click(5, 5);
    EXPECT_EQ(nextClick(), press(5, 5));
}

TEST_F(Console, KeyEventsArriveOnlyWhileListeningInTheirPlaceAmongTheKeys)
{
    using con::KeyEvent;
    const KeyEvent ctrl{KeyEvent::Scheme::Linux, 29, 'u', KeyEvent::Action::Press};
    const KeyEvent up{KeyEvent::Scheme::Linux, 29, 'u', KeyEvent::Action::Release};
    keys.setKeySource(con::KeySource::InputDevices);
    keys.press(30);  // not listening: nobody hears it
    keys.key('z');
    EXPECT_EQ(readKeystroke(), 'z');

    EXPECT_EQ(con::listenToKeys(true), con::KeySource::InputDevices);
    EXPECT_EQ(con::keySource(), con::KeySource::InputDevices);
    keys.event(ctrl);
    keys.key('a');
    keys.event(up);
    keys.event(ctrl);
    const con::Input first = con::readInput();
    EXPECT_EQ(first.keystroke(), key::ext(key::Exact));
    ASSERT_TRUE(first.keyEvent());
    EXPECT_EQ(*first.keyEvent(), ctrl);
    EXPECT_EQ(readKeystroke(), 'a');
    // The release is read as two codes and its details go unread. The next event is a press, so
    // details left over from the release would show.
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), key::Exact);
    const con::Input last = con::readInput();
    ASSERT_TRUE(last.keyEvent());
    EXPECT_EQ(*last.keyEvent(), ctrl);

    // Events still waiting when listening stops go; the keys among them stay.
    con::pushKeyEvent(ctrl);
    con::pushKey('b');
    con::pushKeyEvent(up);
    EXPECT_EQ(con::listenToKeys(false), con::KeySource::Terminal);
    EXPECT_EQ(readKeystroke(), 'b');
    EXPECT_FALSE(kbhit());
}

// A larger screen takes windows, positions and text up to its edges, and
// nothing beyond; attach gives the classic one back.
TEST_F(Console, ALargerScreenReachesItsEdgesAndNoFurther)
{
    textbackground(kBlue);
    con::setScreenSize(122, 46);
    EXPECT_EQ(con::cols(), 122);
    EXPECT_EQ(con::rows(), 46);
    // Blue is 1 and the default text colour 7, which makes the attribute 0x17.
    EXPECT_EQ(con::cellAt(122, 46), (con::Cell{' ', 0x17})) << "all of it blank in the current colours";
    gotoxy(121, 46);
    // The scroll comes as soon as the last cell is written, so b is already one row up, on row 45.
    cprintf("ab");  // the last column, then a scroll of the whole screen
    EXPECT_EQ(con::cellAt(122, 45).ch, 'b');
    window(100, 40, 123, 46);  // beyond the edge: ignored
    window(100, 40, 122, 46);
    // Succeeds only in the second window: 100 + 23 - 1 = 122 and 40 + 7 - 1 = 46.
    gotoxy(23, 7);
    EXPECT_EQ(con::cursorX(), 122);
    EXPECT_EQ(con::cursorY(), 46);
    EXPECT_THROW(con::cellAt(123, 1), std::out_of_range);
    const con::View v = con::view();
    EXPECT_EQ(v.cols, 122);
    EXPECT_EQ(v.rows, 46);
    // Rows and columns of a view count from 0: this is the cell that cellAt calls 122, 45.
    EXPECT_EQ(v.row(44)[121].ch, 'b');

    con::setScreenSize(500, 0);  // held to what the console holds
    EXPECT_EQ(con::cols(), con::kMaxCols);
    EXPECT_EQ(con::rows(), 1);
    con::attach(&keys, &clock);
    EXPECT_EQ(con::cols(), 80);
    EXPECT_EQ(con::rows(), 25);
    EXPECT_THROW(con::cellAt(81, 1), std::out_of_range);
}

// The terminal's resizes reach the main screen's reader alone, once however
// many came, before the keys typed meanwhile.
TEST_F(Console, AResizeReachesOnlyTheReaderThatTakesIt)
{
    keys.key('x');
    con::terminalResized();
    con::terminalResized();
    // readKeystroke passes over the resize without using it up; it still waits for
    // readInputWithWheel, which gives it once and before the y.
    EXPECT_EQ(readKeystroke(), 'x');
    keys.key('y');
    EXPECT_EQ(con::readInputWithWheel().keystroke(), key::ext(key::Resize));
    EXPECT_EQ(con::readInputWithWheel().keystroke(), 'y');
    keys.resize(100, 31);
    keys.key('z');
    EXPECT_EQ(con::readInputWithWheel().keystroke(), key::ext(key::Resize));
    int cols = 0, rows = 0;
    EXPECT_TRUE(con::terminalSize(cols, rows));
    EXPECT_EQ(cols, 100);
    EXPECT_EQ(rows, 31);
    EXPECT_EQ(con::readInputWithWheel().keystroke(), 'z');
}
