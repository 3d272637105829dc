/*
 * Runs kitty keyboard reports through KeyDecoder in its two ways of working. By default a report
 * becomes the console key codes that the same keystroke gives without the protocol, and a key let
 * go gives none. With key events switched on, the report goes to the onKeyEvent callback instead
 * and adds no key code. Both tests put plain letters next to the report, to show that decoding
 * carries on properly around it.
 */
#include "core/key_catalogue.h"
#include "platform/console/key_codes.h"
#include "platform/terminal/key_decoder.h"
#include "support/decode_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using term::KeyDecoder;

namespace {

// An extended key reaches the console as two codes, 0 and then the key's own.
std::vector<int> ext(int second) { return {0, second}; }

// The codes are those of the report alone; the loop adds the trailing 'z' itself. An empty list
// means that the report must be swallowed without a trace.
struct KeyCase {
    const char* name;
    std::string bytes;
    std::vector<int> codes;
};

}  // namespace

// The protocol's reports reach the console through the key decoder.

TEST(KittyKeys, KittyReportsAreTheKeystrokesOfTheSameKeysWithoutIt)
{
    // The number after the semicolon is 1 plus the modifier bits: Shift 1, Alt 2, Ctrl 4, Super 8,
    // Caps Lock 64, Num Lock 128. So 69 is 1 + 64 + 4, Ctrl with Caps Lock on, and still gives
    // Ctrl+A's code 1. After a colon comes the action: 1 press, 2 repeat, 3 release. Ctrl+Alt+A
    // has no code, but Ctrl+Alt+H has one, since Ctrl+H is Backspace and so the result is
    // Alt+Backspace.
    const KeyCase cases[] = {
        {"Esc at once", "\x1b[27u", {27}},
        {"Alt+Esc", "\x1b[27;3u", ext(key::AltEsc)},
        {"Ctrl+Esc", "\x1b[27;5u", {27}},
        {"Alt+Enter", "\x1b[13;3u", ext(key::AltEnter)},
        {"Shift+Tab", "\x1b[9;2u", ext(key::ShiftTab)},
        {"Alt+Tab", "\x1b[9;3u", ext(key::AltTab)},
        {"Alt+Backspace", "\x1b[127;3u", ext(key::AltBackspace)},
        {"Ctrl+A", "\x1b[97;5u", {1}},
        {"Ctrl+Shift+A", "\x1b[97;6u", {1}},
        {"Ctrl+[ is Esc", "\x1b[91;5u", {27}},
        {"Ctrl+6", "\x1b[54;5u", {30}},
        {"Ctrl+Space", "\x1b[32;5u", {}},
        {"Alt+A", "\x1b[97;3u", ext(key::AltLetter('a'))},
        {"Alt+Shift+A", "\x1b[97;4u", ext(key::AltLetter('a'))},
        {"Alt+Shift+1", "\x1b[49;4u", {}},
        {"Alt+1", "\x1b[49;3u", ext(key::AltDigit(1))},
        {"Alt+]", "\x1b[93;3u", ext(key::AltRightBracket)},
        {"Ctrl+Alt+A", "\x1b[97;7u", {}},
        {"Ctrl+Alt+H", "\x1b[104;7u", ext(key::AltBackspace)},
        {"Shift+A", "\x1b[97;2u", {'A'}},
        {"Super+A", "\x1b[97;9u", {'a'}},
        {"Caps Lock's bit", "\x1b[97;69u", {1}},
        {"Num Lock's bit", "\x1b[97;133u", {1}},
        {"keypad 1", "\x1b[57400u", {'1'}},
        {"keypad Enter", "\x1b[57414u", {13}},
        {"keypad End, Num Lock off", "\x1b[57424u", ext(key::End)},
        {"Ctrl+keypad Up", "\x1b[57419;5u", ext(key::CtrlUp)},
        {"keypad 5, Num Lock off", "\x1b[57427u", {}},
        {"a character beyond ASCII", "\x1b[233u", {130}},
        {"F13", "\x1b[57376u", {}},
        {"a lone Left Ctrl", "\x1b[57442u", {}},
        {"a repeat is a press", "\x1b[97;1:2u", {'a'}},
        {"a key let go", "\x1b[97;1:3u", {}},
        {"F7 let go", "\x1b[18;1:3~", {}},
        {"Up let go", "\x1b[1;1:3A", {}},
        {"Ctrl+Up on repeat", "\x1b[1;5:2A", ext(key::CtrlUp)},
    };
    for (const KeyCase& c : cases) {
        KeyDecoder d(true);
        // The 'z' must come out as itself: a report that was cut short or left the decoder in the
        // middle of a sequence would swallow or change it.
        EXPECT_EQ(decodeAll(d, c.bytes + "z"), [&] {
            std::vector<int> keys = c.codes;
            keys.push_back('z');
            return keys;
        }()) << c.name;
    }
}

TEST(KittyKeys, WithKeyEventsOnKittyReportsNameTheKeysPressedRepeatedAndLetGo)
{
    using con::KeyEvent;
    using A = KeyEvent::Action;
    struct Case {
        const char* name;
        std::string bytes;
        // The key's number in the catalogue, the same whatever modifiers or locks are on; 0 where
        // the catalogue has no such key.
        int catalogueKey;
        A action;
    };
    // Several reports can name one key: keypad 1 is 93 with Num Lock on or off, and Right Alt and
    // Alt Gr are both 62.
    const Case cases[] = {
        {"A", "\x1b[97u", 31, A::Press},
        {"A on repeat", "\x1b[97;1:2u", 31, A::Repeat},
        {"A let go", "\x1b[97;1:3u", 31, A::Release},
        {"A with Ctrl held", "\x1b[97;5u", 31, A::Press},
        {"A let go, Caps and Num Lock on", "\x1b[97;193:3u", 31, A::Release},
        {"Left Ctrl", "\x1b[57442;5u", 58, A::Press},
        {"Right Ctrl let go", "\x1b[57448;1:3u", 64, A::Release},
        {"Left Shift", "\x1b[57441;2u", 44, A::Press},
        {"Right Alt", "\x1b[57449;3u", 62, A::Press},
        {"Alt Gr", "\x1b[57453u", 62, A::Press},
        {"keypad 1", "\x1b[57400u", 93, A::Press},
        {"keypad 1, Num Lock off", "\x1b[57424u", 93, A::Press},
        {"keypad 5, Num Lock off", "\x1b[E", 97, A::Press},
        {"keypad 5 as CSI ~", "\x1b[57427~", 97, A::Press},
        {"keypad Enter", "\x1b[57414u", 108, A::Press},
        {"Enter", "\x1b[13u", 43, A::Press},
        {"Caps Lock", "\x1b[57358;65u", 30, A::Press},
        {"Print Screen", "\x1b[57361u", 124, A::Press},
        {"Pause", "\x1b[57362u", 126, A::Press},
        {"Menu", "\x1b[57363u", 72, A::Press},
        {"Left Win", "\x1b[57444;9u", 70, A::Press},
        {"F1", "\x1b[P", 112, A::Press},
        {"F1 as CSI 11 ~", "\x1b[11~", 112, A::Press},
        {"F3 as CSI 13 ~", "\x1b[13~", 114, A::Press},
        {"F4 with Shift", "\x1b[1;2S", 115, A::Press},
        {"F7 let go", "\x1b[18;1:3~", 118, A::Release},
        {"Up", "\x1b[A", 83, A::Press},
        {"Up let go", "\x1b[1;1:3A", 83, A::Release},
        {"Home as CSI 7 ~", "\x1b[7~", 80, A::Press},
        {"End", "\x1b[F", 81, A::Press},
        {"Insert", "\x1b[2~", 75, A::Press},
        {"Page Down", "\x1b[6;5~", 86, A::Press},
        {"F13: no key of the catalogue", "\x1b[57376u", 0, A::Press},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyDecoder d(true);
        std::vector<KeyEvent> events;
        d.onKeyEvent([&](const KeyEvent& e) { events.push_back(e); });
        d.setKeyEvents(true);
        // Only the two plain letters may give codes. Even "A with Ctrl held" adds no code 1 here,
        // or the keystroke would count twice.
        EXPECT_EQ(decodeAll(d, "x" + c.bytes + "y"), (std::vector<int>{'x', 'y'}));
        // The letters give no event, so one is expected. ASSERT ends the test here, because the
        // lines below read events[0].
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].scheme, KeyEvent::Scheme::Kitty);
        // The code alone is ambiguous, so the form goes with it: CSI 13 u is Enter (43), while CSI
        // 13 ~ is F3 (114).
        EXPECT_EQ(keyByKittyKey(events[0].code, events[0].form), c.catalogueKey);
        EXPECT_EQ(events[0].action, c.action);
    }
}
