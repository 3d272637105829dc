/*
 * Feeds the editor scripts of clicks, wheel turns and keys and checks the screen and cursor they
 * lead to. A script is queued first; the editor then runs until it wants input that is not there,
 * and the test reads the screen together with the cursor and view globals. Much of the mouse's
 * behaviour is pinned by comparison, either with the keys that reach the same place or with the
 * screen before a click that must do nothing. The last two tests go below the editor's loop and
 * read input events one at a time, to fix which presses are dropped and which count as double
 * clicks.
 */
#include "core/config_model.h"
#include "editor/cursor.h"
#include "platform/console/key_codes.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Script = std::function<void(HeadlessBackend&)>;

// Where a script left the editor. cusx and cusy are the cursor's place; currow and curcol are the
// first row and column in view, so two outcomes can differ in scrolling alone.
struct Outcome {
    Screen screen;
    int cusx, cusy, currow, curcol;
};

// Runs the editor from its defaults on a script until it waits for more.
Outcome runScript(const Script& script)
{
    Editor ed;
    script(ed.keys);
    // An empty result means that the script ran out while the editor still waited. A value is the
    // exit code, so a script that quits by mistake fails here.
    EXPECT_FALSE(ed.run().has_value());
    return {snapshot(), gcusx, gcusy, gcurrow, gcurcol};
}

// A cell as the user sees it: a blank, or text in its background's colour
// (the hint under a top field left switched off), shows only the background.
con::Cell seen(con::Cell c)
{
    // The mask 0x70 keeps the background bits and drops the foreground: a blank with attribute
    // 0x1E and one with 0x17 both become 0x10 and compare equal.
    return fgOf(c) == bgOf(c) || c.ch == ' ' ? con::Cell{' ', uint8_t(c.attr & 0x70)} : c;
}

void arrows(HeadlessBackend& k, int second, int times)
{
    for (int i = 0; i < times; ++i) k.ext(second);
}

// A read of the whole input, by a screen that takes the wheel or by one that
// does not.
con::Input read(bool withWheel) { return withWheel ? con::readInputWithWheel() : con::readInput(); }

}  // namespace

TEST(MainScreenMouse, ClicksAndTheWheelGoWhereTheKeysGo)
{
    // Each case reaches one place with the mouse and with the keys from the
    // same start; the two screens must be the same, highlight and view included.
    struct Case {
        const char* name;
        Script before;  // the same for both
        Script mouse;
        Script keys;
    };
    // Serves as an empty lead-in and, for the gaps, as the whole keys side: those clicks must
    // leave the same result as no input at all.
    const Script none = [](HeadlessBackend&) {};
    const Case cases[] = {
        {"columns field, on its label", none, [](auto& k) { k.click(31, 3); },
         [](auto& k) { k.ext(key::Right); }},
        {"typematic field, on its value", none, [](auto& k) { k.click(77, 3); },
         [](auto& k) { arrows(k, key::Right, 2); }},
        {"column 3's pin letter", none, [](auto& k) { k.click(38, 7); },
         [](auto& k) {
             k.ext(key::Down);
             arrows(k, key::Right, 2);
         }},
        {"column 1's header", none, [](auto& k) { k.click(15, 6); }, [](auto& k) { k.ext(key::Down); }},
        {"row 2's pin, on its header", none, [](auto& k) { k.click(5, 12); },
         [](auto& k) {
             arrows(k, key::Down, 3);
             k.ext(key::Left);
         }},
        {"the cell of column 7, row 5", none, [](auto& k) { k.click(75, 22); },
         [](auto& k) {
             arrows(k, key::Down, 6);
             arrows(k, key::Right, 6);
         }},
        {"the cell of column 2, row 1, from a cell", [](auto& k) { arrows(k, key::Down, 4); },
         [](auto& k) { k.click(23, 10); },
         [](auto& k) {
             arrows(k, key::Up, 2);
             k.ext(key::Right);
         }},
        {"a top field from a view scrolled down", [](auto& k) { arrows(k, key::Down, 9); },
         [](auto& k) { k.click(45, 3); },
         [](auto& k) {
             // The view's first row is compared as well, so the click has to leave the view where
             // these nine Ups leave it, not only move the cursor.
             arrows(k, key::Up, 9);
             k.ext(key::Right);
         }},
        {"the grid, the gaps, the banner and the hint line", none,
         [](auto& k) {
             // Nine near misses: a grid corner, the line between two cells, the gap left of the
             // grid, the title, an empty line, the gap between two top fields, then the menu's
             // edge, its dotted caption and the bar between two items.
             k.click(13, 8);
             k.click(22, 10);
             k.click(12, 9);
             k.click(40, 1);
             k.click(10, 4);
             k.click(27, 3);
             k.click(2, 24);
             k.click(20, 24);
             k.click(16, 25);
         },
         none},
        {"the wheel scrolls at the view's edge", none,
         [](auto& k) {
             // One notch counts as one arrow key. Nine go down to row 8, past the five rows in
             // view, so the view must scroll; the notch back up moves the cursor inside it.
             for (int i = 0; i < 9; ++i) k.wheel(false);
             k.wheel(true);
         },
         [](auto& k) {
             arrows(k, key::Down, 9);
             k.ext(key::Up);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome byMouse = runScript([&](HeadlessBackend& k) {
            c.before(k);
            c.mouse(k);
        });
        const Outcome byKeys = runScript([&](HeadlessBackend& k) {
            c.before(k);
            c.keys(k);
        });
        EXPECT_EQ(byMouse.cusy, byKeys.cusy);
        EXPECT_EQ(byMouse.cusx, byKeys.cusx);
        EXPECT_EQ(byMouse.currow, byKeys.currow);
        EXPECT_EQ(byMouse.curcol, byKeys.curcol);
        // Both screens go through seen(), so invisible leftovers do not count. The ASSERT leaves
        // the whole test at the first different cell, later cases included, instead of reporting
        // each cell after it.
        for (int row = 1; row <= con::kRows; ++row)
            for (int col = 1; col <= con::kCols; ++col)
                ASSERT_EQ(seen(cellIn(byMouse.screen, col, row)), seen(cellIn(byKeys.screen, col, row)))
                    << "at column " << col << ", row " << row;
    }
}

TEST(MainScreenMouse, TheHighlightedCellOrADoubleClickOpensThePicker)
{
    struct Case {
        const char* name;
        Script script;
    };
    const Case cases[] = {
        {"a click on the highlighted cell",
         [](auto& k) {
             arrows(k, key::Down, 2);
             k.click(14, 9);
         }},
        // The second press lands on the picture's "^6": it must not pick it.
        {"a double click on another cell",
         [](auto& k) {
             k.click(23, 9);
             // 300 ms is within the 400 ms that the policy test below allows, so the two presses
             // make a double click.
             k.idle(300);
             k.click(23, 9);
         }},
        {"a double click on the highlighted cell",
         [](auto& k) {
             arrows(k, key::Down, 2);
             k.click(21, 10);
             k.click(21, 10);
         }},
        // Its third press lands on the picture's "#3": it must not pick it either.
        {"a triple click on another cell",
         [](auto& k) {
             k.click(14, 9);
             k.idle(150);
             k.click(14, 9);
             k.idle(150);
             k.click(14, 9);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = runScript(c.script);
        // The literal is split because a hex escape takes in each hex digit that follows: without
        // the break, the E of Esc would become part of the second \xDB.
        EXPECT_EQ(textIn(o.screen, 3, 7, 7),
                  "\xDB\xDB"
                  "Esc\xDB\xDB");
        EXPECT_TRUE(coloursIn(o.screen, 5, 7, 3, 14, 0)) << "the picker waits on Esc";
        // The clicks in these cases all fall on row 1 of the grid, which is cursor row 3, after
        // the top fields (1) and the column pins (2).
        EXPECT_EQ(o.cusy, 3);
    }
}

TEST(MainScreenMouse, OtherButtonsAndModifiedClicksChangeNothing)
{
    // From a cell under the cursor: a click that opened the picture, moved the
    // cursor or ran a menu item would change the screen.
    struct Case {
        const char* name;
        // Buttons are numbered 0 for left, 1 for middle and 2 for right.
        int col, row, button;
        bool modified;
    };
    const Case cases[] = {
        {"right, on the highlighted cell", 14, 12, 2, false},
        {"middle, on the highlighted cell", 14, 12, 1, false},
        {"Ctrl or Shift with the left, on the highlighted cell", 14, 12, 0, true},
        {"right, on another cell", 40, 18, 2, false},
        {"middle, on a column's pin", 38, 7, 1, false},
        {"modified, on a top field", 31, 3, 0, true},
        {"right, on <F2> to Disk", 18, 25, 2, false},
        {"modified, on <Esc> Exit", 3, 24, 0, true},
    };
    // Three Downs end on column 1, row 2, whose cell starts at (14, 12): the cases on the
    // highlighted cell click there.
    auto toCell = [](HeadlessBackend& k) { arrows(k, key::Down, 3); };
    const Outcome before = runScript(toCell);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = runScript([&](HeadlessBackend& k) {
            toCell(k);
            k.click(c.col, c.row, c.button, c.modified);
            k.click(c.col, c.row, c.button, c.modified);  // nor a double click
        });
        // Compared as they are, not through seen(): both runs took the same keys, so even
        // invisible cells have to match.
        EXPECT_TRUE(o.screen == before.screen);
        EXPECT_EQ(o.cusy, before.cusy);
        EXPECT_EQ(o.cusx, before.cusx);
    }
}

TEST(MainScreenMouse, MenuItemsRunTheirCommands)
{
    struct Case {
        const char* name;
        int col, row;
        int textCol, textRow;
        const char* text;
    };
    const Case cases[] = {
        {"<Esc> Exit", 3, 24, 32, 16, " QUIT - Are you Sure? (Y) "},
        {"<F1> HELP", 12, 25, 8, 5, "< HELP: Number of Rows >"},
        {"<F2> to Disk", 18, 25, 37, 17, "<< SAVE FILE >>"},
        {"<F3> to VEX8", 44, 25, 37, 17, "<< SAVING TO VEX8 >>"},
        {"<F4> from Disk", 61, 25, 37, 17, "<< READ FILE >>"},
        {"<F5> from VEX8", 77, 25, 37, 17, "<<  READ  VEX8  >>"},
        {"<F7> Key test, on the banner", 66, 1, 38, 17, "<< KEY TEST >>"},
        {"its last character", 78, 1, 38, 17, "<< KEY TEST >>"},
        {"<?> Keys, on the banner", 3, 1, 35, 1, "< KEYS >"},
        {"its last character", 10, 1, 35, 1, "< KEYS >"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The click is the whole script, so the run stops where the opened box or page first waits
        // for input, with its title still on the screen.
        const Outcome o = runScript([&](HeadlessBackend& k) { k.click(c.col, c.row); });
        EXPECT_EQ(textIn(o.screen, c.textCol, c.textRow, int(std::string(c.text).size())), c.text);
    }
}

TEST(MainScreenMouse, WhereAnyKeyIsWantedAClickIsOne)
{
    // Help, the quit box and the validation message close on a click; the
    // double click's second press and the wheel do not count as keys.
    {
        SCOPED_TRACE("help opened from the menu by a double click");
        Editor ed;
        ASSERT_FALSE(ed.run().has_value());
        const Screen before = snapshot();
        ed.keys.click(5, 25);
        // This press and the wheel turn must both be dropped by the help. If either closed it, the
        // Right below would reach the main screen and move the cursor, and the checks on the
        // screen and on gcusx would fail.
        ed.keys.click(5, 25);
        ed.keys.wheel(false);
        ed.keys.ext(key::Right);  // closes the help and does nothing else
        ed.keys.click(12, 25);
        ed.keys.click(70, 20);
        ASSERT_FALSE(ed.loop().has_value());
        EXPECT_TRUE(snapshot() == before);
        EXPECT_EQ(gcusy, 1);
        EXPECT_EQ(gcusx, 1);
        EXPECT_EQ(ed.keys.scriptLeft(), 0u);
    }
    {
        SCOPED_TRACE("a click beside the quit question cancels");
        Editor ed;
        ed.keys.key(key::Esc);
        ed.keys.wheel(true);
        ed.keys.click(31, 16);
        ed.keys.ext(key::Right);
        ASSERT_FALSE(ed.run().has_value());
        EXPECT_NE(Editor::text(32, 16, 5), " QUIT");
        EXPECT_EQ(gcusx, 2) << "the loop went on";
    }
    {
        SCOPED_TRACE("a click on the quit question quits");
        Editor ed;
        ed.keys.key(key::Esc);
        // Column 57 is the last character of the question, a blank that still belongs to it.
        ed.keys.click(57, 16);
        EXPECT_EQ(ed.run(), 0);
        EXPECT_TRUE(clearedExitScreen());
    }
    {
        SCOPED_TRACE("the validation message");
        Editor ed;
        ColDefines[1] = ColDefines[0];
        ed.keys.ext(key::F2);
        ed.keys.click(1, 1);
        ed.keys.ext(key::Right);
        // run() starts from the defaults and would lose the doubled pin set above; this call keeps
        // the globals as the test left them.
        ASSERT_FALSE(ed.runFromCurrentState().has_value());
        EXPECT_EQ(Editor::text(13, 8, 8), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD") << "the grid is back";
        EXPECT_EQ(gcusx, 2) << "the click closed the message, the arrow moved";
    }
}

TEST(MainScreenMouse, TheFileNameFieldIgnoresClicks)
{
    Editor ed;
    ed.keys.ext(key::F4);
    ed.keys.text("ab");
    // One click inside the field, which starts at column 35, and one well outside it. The letter
    // typed afterwards must still join the first two.
    ed.keys.click(40, 18);
    ed.keys.click(50, 10);
    ed.keys.text("c");
    ASSERT_FALSE(ed.run().has_value());
    EXPECT_EQ(Editor::text(35, 18, 4), "abc ");
}

// ---- The policy: which presses reach which readers ----

TEST(MousePolicy, DoubleClicksAndTheWheelReachOnlyAReaderThatTakesThem)
{
    struct Case {
        const char* name;
        // Which kind of reader takes each press. The answer depends on both: a Double comes out
        // only when the first and the second reader take the wheel.
        bool firstWithWheel, secondWithWheel;
        int gapMs, col2;
        con::MouseKind second;  // None: the second press is dropped
    };
    using K = con::MouseKind;
    // The limit is inclusive: a gap of 400 ms still makes a Double, 401 ms makes a new Press. A
    // quick second press on the same cell that may not be a Double is dropped, not turned into a
    // Press.
    const Case cases[] = {
        {"quick second press on the same cell", true, true, 400, 10, K::Double},
        {"too slow", true, true, 401, 10, K::Press},
        {"another cell", true, true, 100, 11, K::Press},
        {"the first press went to another screen", false, true, 100, 10, K::None},
        {"a screen that takes clicks only", true, false, 100, 10, K::None},
        {"neither takes doubles", false, false, 100, 10, K::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        HeadlessBackend& keys = ed.keys;
        keys.click(10, 5);
        keys.idle(c.gapMs);
        keys.click(c.col2, 5);
        // A marker behind the presses. When the second press is dropped, the next read passes over
        // it and returns this key instead of waiting.
        keys.key('k');
        const con::Input first = read(c.firstWithWheel);
        ASSERT_EQ(first.keystroke(), key::ext(key::Mouse));
        EXPECT_EQ(first.mouse()->kind, K::Press);
        const con::Input second = read(c.secondWithWheel);
        if (c.second == K::None) {
            EXPECT_EQ(second.keystroke(), 'k');
            continue;
        }
        ASSERT_EQ(second.keystroke(), key::ext(key::Mouse));
        EXPECT_EQ(second.mouse()->kind, c.second);
        EXPECT_EQ(second.mouse()->col, c.col2);
    }

    // Without idle time between them the three presses are all quick enough to pair. The second
    // uses up the first, so the third has no partner and is a plain Press.
    Editor ed;
    HeadlessBackend& keys = ed.keys;
    keys.click(3, 3);
    keys.click(3, 3);
    keys.click(3, 3);
    keys.wheel(true);
    keys.wheel(false);
    keys.key('x');
    std::vector<K> kinds;
    for (int i = 0; i < 5; ++i) {
        const con::Input in = con::readInputWithWheel();
        ASSERT_EQ(in.keystroke(), key::ext(key::Mouse));
        kinds.push_back(in.mouse()->kind);
    }
    EXPECT_EQ(kinds, (std::vector<K>{K::Press, K::Double, K::Press, K::WheelUp, K::WheelDown}))
        << "a third press starts afresh";
    keys.wheel(true);
    EXPECT_EQ(readKeystroke(), 'x') << "the wheel is no key where any key is wanted";
}

TEST(MousePolicy, OnlyTheLeftButtonAloneClicks)
{
    Editor ed;
    // Other buttons and modified presses reach no reader and are no first
    // press of a double click; the wheel counts with modifiers too.
    con::pushMouse(con::MouseKind::Press, 1, 4, 4);
    con::pushMouse(con::MouseKind::Press, 2, 4, 4);
    con::pushMouse(con::MouseKind::Press, 0, 4, 4, true);
    // The key was pushed last, so it can come out first only if the three presses before it were
    // dropped.
    con::pushKey('a');
    EXPECT_EQ(readKeystroke(), 'a');
    con::pushMouse(con::MouseKind::Press, 0, 4, 4, true);
    // The one press here that counts. It follows a modified press on the same cell at once, and
    // would come out as Double if that one were remembered.
    con::pushMouse(con::MouseKind::Press, 0, 4, 4);
    con::pushMouse(con::MouseKind::Press, 2, 4, 4);
    con::pushMouse(con::MouseKind::WheelUp, 0, 1, 1, true);
    con::pushKey('b');
    const con::Input click = con::readInputWithWheel();
    ASSERT_EQ(click.keystroke(), key::ext(key::Mouse));
    EXPECT_EQ(click.mouse()->kind, con::MouseKind::Press) << "a press, not the second of a double click";
    EXPECT_EQ(click.mouse()->col, 4);
    // The right button's press lies between the click and the wheel turn in the queue, and this
    // read has to pass over it.
    const con::Input wheel = con::readInputWithWheel();
    ASSERT_EQ(wheel.keystroke(), key::ext(key::Mouse));
    EXPECT_EQ(wheel.mouse()->kind, con::MouseKind::WheelUp);
    EXPECT_EQ(con::readInputWithWheel().keystroke(), 'b');
}
