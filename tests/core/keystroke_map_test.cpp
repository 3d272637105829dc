/*
 * Checks which cells, as pairs of modifier flags and key number, a keystroke can stand for. A
 * keystroke is one int: a plain character code, or key::ext of the second code of an extended
 * pair. The tests go both ways, from a keystroke to its full candidate list and text, and from a
 * cell to the keystrokes that must or must not match it. The last test starts from terminal bytes,
 * passes them through term::KeyDecoder and folds the result into that same int.
 */
#include "core/keystroke_map.h"
#include "platform/console/key_codes.h"
#include "support/decode_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int C = 1, S = 2, A = 4;  // modifier flags

// Copies just the n entries that were filled in, so comparing the vectors checks count and order
// as well as content.
std::vector<KeyCandidate> candidates(int keystroke)
{
    KeyCandidate out[kMaxCandidates];
    const int n = keystrokeCandidates(keystroke, out);
    return std::vector<KeyCandidate>(out, out + n);
}

}  // namespace

// GoogleTest finds this through the namespace of KeyCandidate, so it has to stay outside the
// unnamed namespace. A failed list comparison then shows flags and key numbers.
void PrintTo(const KeyCandidate& c, std::ostream* os) { *os << "{" << c.flags << ", " << c.keyNumber << "}"; }

TEST(KeystrokeMap, EachKeystrokeNamesEveryKeyThatProducesIt)
{
    struct Case {
        const char* name;
        int keystroke;
        const char* text;
        std::vector<KeyCandidate> keys;  // in order of key number, then flags
    };
    // Ctrl+M sends the same code as Enter, so key 52 with Ctrl stands in the Enter list. The text
    // need not name the first candidate: for '*' that is Shift with key 9, yet the text is "Keypad
    // *", and the Esc list opens with Ctrl+[.
    const Case cases[] = {
        {"lower-case letter", 'a', "A", {{0, 31}}},
        {"upper-case letter is Shift", 'A', "Shift+A", {{S, 31}}},
        {"shifted symbol is Shift and its key", '!', "Shift+1", {{S, 2}}},
        {"symbol of its own", ';', ";", {{0, 40}}},
        {"Space with or without Shift", ' ', "Space", {{0, 61}, {S, 61}}},
        {"digit: main or keypad", '7', "7", {{0, 8}, {0, 91}, {S, 91}}},
        {"asterisk: Shift+8 or keypad", '*', "Keypad *", {{S, 9}, {0, 100}, {S, 100}}},
        {"Ctrl+letter, Shift unseen", 1, "Ctrl+A", {{C, 31}, {C | S, 31}}},
        {"Ctrl+6 as code 30", 30, "Ctrl+6", {{C, 7}, {C | S, 7}}},
        {"Alt+letter, Shift unseen", key::ext(30), "Alt+A", {{A, 31}, {A | S, 31}}},
        {"Alt+digit", key::ext(120), "Alt+1", {{A, 2}}},
        {"function key: plain or two modifiers",
         key::ext(key::F5),
         "F5",
         {{0, 116}, {C | S, 116}, {C | A, 116}, {S | A, 116}, {C | S | A, 116}}},
        {"Shift+F5", key::ext(88), "Shift+F5", {{S, 116}}},
        {"Ctrl+F5", key::ext(98), "Ctrl+F5", {{C, 116}}},
        {"Alt+F5", key::ext(108), "Alt+F5", {{A, 116}}},
        {"Ctrl+F12", key::ext(138), "Ctrl+F12", {{C, 123}}},
        {"arrow with Ctrl, also keypad 4", key::ext(115), "Ctrl+Left", {{C, 79}, {C, 92}}},
        {"Alt+Page Down", key::ext(161), "Alt+Page Down", {{A, 86}, {A, 103}}},
        {"Home: Shift and two modifiers unseen, also keypad 7",
         key::ext(key::Home),
         "Home",
         {{0, 80},
          {S, 80},
          {C | S, 80},
          {C | A, 80},
          {S | A, 80},
          {C | S | A, 80},
          {0, 91},
          {S, 91},
          {C | S, 91},
          {C | A, 91},
          {S | A, 91},
          {C | S | A, 91}}},
        {"Enter: keypad Enter and Ctrl+M too",
         key::Enter,
         "Enter",
         {{0, 43},
          {C, 43},
          {S, 43},
          {C | S, 43},
          {C, 52},
          {C | S, 52},
          {0, 108},
          {C, 108},
          {S, 108},
          {C | S, 108}}},
        {"Backspace and Ctrl+H",
         key::Backspace,
         "Backspace",
         {{0, 15}, {C, 15}, {S, 15}, {C | S, 15}, {C, 36}, {C | S, 36}}},
        {"Tab and Ctrl+I", key::Tab, "Tab", {{0, 16}, {C, 16}, {C, 24}, {C | S, 24}}},
        {"Shift+Tab", key::ext(15), "Shift+Tab", {{S, 16}, {C | S, 16}}},
        {"Esc and Ctrl+[",
         key::Esc,
         "Esc",
         {{C, 27}, {C | S, 27}, {0, 110}, {C, 110}, {S, 110}, {C | S, 110}}},
        {"Alt+Enter from either Enter and Ctrl+Alt+M",
         key::ext(28),
         "Alt+Enter",
         {{A, 43},
          {C | A, 43},
          {S | A, 43},
          {C | S | A, 43},
          {C | A, 52},
          {C | S | A, 52},
          {A, 108},
          {C | A, 108},
          {S | A, 108},
          {C | S | A, 108}}},
        {"Alt+Backspace and Ctrl+Alt+H",
         key::ext(14),
         "Alt+Backspace",
         {{A, 15}, {C | A, 15}, {S | A, 15}, {C | S | A, 15}, {C | A, 36}, {C | S | A, 36}}},
        {"a character no key has", 0x82, "\x82", {}},
        {"an extended code no key has", key::ext(200), "Extended 200", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(candidates(c.keystroke), c.keys);
        EXPECT_EQ(keystrokeText(c.keystroke), c.text);
    }
}

TEST(KeystrokeMap, KeysThatReachNoTerminalMatchNothing)
{
    struct Cell {
        const char* name;
        int flags, key;
    };
    // The last entry, -97, is what key byte 159 becomes when read as a signed 8-bit value.
    const Cell cells[] = {
        {"left Shift", 0, 44},
        {"right Shift", 0, 57},
        {"left Ctrl", 0, 58},
        {"right Ctrl", 0, 64},
        {"left Alt", 0, 60},
        {"right Alt", 0, 62},
        {"left Windows", 0, 70},
        {"right Windows", 0, 71},
        {"Caps Lock", 0, 30},
        {"Print Screen", 0, 124},
        {"Ctrl+Alt+A", C | A, 31},
        {"Ctrl+Space", C, 61},
        {"Alt+Shift+1", A | S, 2},
        {"Alt+Shift+Tab", A | S, 16},
        {"no key, with Ctrl", C, 0},
        {"a number that names no key", 0, 14},
        {"a key byte read as negative", 0, -97},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.name);
        for (int second = 0; second < 256; ++second)
            EXPECT_FALSE(keystrokeMatches(key::ext(second), cell.flags, cell.key)) << "extended " << second;
        // Starts at 1 because a plain 0 is the code that opens an extended pair, and those are
        // covered by the loop above.
        for (int code = 1; code < 256; ++code)
            EXPECT_FALSE(keystrokeMatches(code, cell.flags, cell.key)) << code;
    }
}

TEST(KeystrokeMap, OnlyTheThreeModifierBitsOfACellCount)
{
    // The low three bits decide: 0x09 leaves 1, which is Ctrl, and 0xF0 leaves 0, a key without
    // modifiers. 0xF1 leaves Ctrl again, so 'a' must not match it.
    EXPECT_TRUE(keystrokeMatches(1, 0x08 | C, 31)) << "Ctrl+A with bit 3 set";
    EXPECT_TRUE(keystrokeMatches('a', 0xF0, 31));
    EXPECT_FALSE(keystrokeMatches('a', 0xF0 | C, 31));
}

TEST(KeystrokeMap, WhatAnXtermSendsForACellsKeyFindsThatCell)
{
    struct Case {
        const char* name;
        std::string bytes;  // what the terminal sends for the key
        int flags, key;
    };
    // An xterm sends its modifier parameter as 1 plus Shift 1, Alt 2 and Ctrl 4, which is not the
    // bit order of the cell flags: the 7 in "[15;7~" is Ctrl+Alt, flags 5 here. The split literals
    // keep \x1b apart from a following A or 1, which would otherwise be read as further hex
    // digits.
    const Case cases[] = {
        {"Ctrl+Shift+A", "\x01", C | S, 31},
        {"Alt+Shift+A",
         "\x1b"
         "A",
         A | S, 31},
        {"Alt+1",
         "\x1b"
         "1",
         A, 2},
        {"Shift+F5", "\x1b[15;2~", S, 116},
        {"Ctrl+Alt+F5", "\x1b[15;7~", C | A, 116},
        {"F12", "\x1b[24~", 0, 123},
        {"Ctrl+Page Down", "\x1b[6;5~", C, 86},
        {"Shift+Up", "\x1b[1;2A", S, 83},
        {"Alt+Left", "\x1b[1;3D", A, 79},
        {"keypad 7, application keypad", "\x1bOw", 0, 91},
        {"keypad Enter, application keypad", "\x1bOM", 0, 108},
        {"Backspace", "\x7f", 0, 15},
        {"Alt+Backspace", "\x1b\x7f", A, 15},
        {"Ctrl+Alt+H", "\x1b\x08", C | A, 36},
        {"Shift+Tab", "\x1b[Z", S, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        term::KeyDecoder decoder(true);
        const std::vector<int> codes = decodeAll(decoder, c.bytes);
        ASSERT_FALSE(codes.empty());
        // An extended key decodes to two codes, 0 and then the second one: Shift+F5 gives 0 and
        // 88, which become key::ext(88).
        const int keystroke = codes[0] == 0 && codes.size() == 2 ? key::ext(codes[1]) : codes[0];
        EXPECT_EQ(codes.size(), key::isExtended(keystroke) ? 2u : 1u) << "one keystroke";
        // Asks only that the wanted cell is among the matches. Ctrl+Shift+A sends the same byte 1
        // as Ctrl+A, so other cells can match too.
        EXPECT_TRUE(keystrokeMatches(keystroke, c.flags, c.key)) << "keystroke " << keystroke;
    }
}
