// The keys a matrix cell can carry, their names and labels.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kLabelLen = 5;  // characters per label line
constexpr int kMarkLen = 2;  // characters per modifier mark

constexpr int kLastKey = 126;  // the highest key number of the catalogue

// What a key sends through a terminal of the xterm kind, as the console
// delivers it (key_codes.h), for the map from keystrokes back to keys.
struct Sends {
    enum Kind : uint8_t {
        Nothing,  // no terminal reports it: the Windows keys, the locks ...
        Modifier,  // Shift, Ctrl or Alt: alone a terminal reports nothing either
        Character,  // a key of the typing area
        Cursor,  // a cursor or editing key
        Keypad,  // a key of the numeric keypad
        Function,  // F1 to F12
        Control,  // a key that sends a control code of its own: Backspace, Tab, Enter, Esc
    } kind = Nothing;
    // Character: its character, and with Shift. Keypad: its character with
    // Num Lock on.
    char ch = 0, shifted = 0;
    // Cursor: its second code. Keypad: the cursor key it is with Num Lock off
    // (0: none). Function: its number, 1 to 12. Control: its code. Modifier:
    // the modifier flag it gives while held (kModCtrl, kModAlt, kModShift).
    int plain = 0;
    // Character (other than a letter, whose codes follow from the letter):
    // what Ctrl gives with it (0: nothing that terminals send alike) and its
    // Alt code (0: none). Cursor: its second codes with Ctrl and with Alt.
    int ctrl = 0, alt = 0;
};

// A key as the kitty keyboard protocol names it: a number and the final byte
// of its form, "CSI 97 u" for A, "CSI 18 ~" for F7, "CSI 1 A" for Up. The
// decoder gives every key its one form (F1 is CSI 1 P, never CSI 11 ~).
struct KittyKey {
    int number;
    char form;
};

// One key of the catalogue: its number, the two label lines a cell shows for
// it, its name in words (unique), what it sends, and how the keyboard itself
// reports it: its Linux key code (input devices and the console's
// medium-raw mode) and its kitty keyboard protocol code.
struct CatalogueKey {
    int number;
    const char* top;
    const char* bot;
    const char* name;
    Sends sends;
    int linuxCode;
    KittyKey kitty;
};
// The key with that number, or null for a number that names no key.
const CatalogueKey* catalogueKey(int keyNumber);

// True when the key byte (read as a signed byte) names a key of the catalogue.
bool isCatalogueKey(int keyValue);
// A catalogue key's name ("F1", "Left Shift", "Keypad 7"), unique among the
// keys; nullptr for a number that names no key.
const char* keyName(int keyNumber);
// The key number of a name as keyName gives it, in any case ("left shift",
// "F1", "f1"), or 0.
int keyByName(std::string_view name);
// Whether two names are the same but for the case of their ASCII letters, as
// names are matched ("left shift" is "Left Shift", "alt" is "Alt").
bool equalInAnyCase(std::string_view a, std::string_view b);
// The key number of a Linux key code, or 0 for a key the catalogue lacks.
int keyByLinuxCode(int code);
// The key number of a kitty keyboard protocol code (its number and form), or
// 0 for a key the catalogue lacks.
int keyByKittyKey(int number, char form);

// A key with its modifier flags in words, the modifiers first in the order
// Ctrl, Alt, Shift: "Ctrl+Alt+F1", "Shift+A"; "no key" for a number that names
// no key (still with its modifiers).
std::string keyWithModifiers(int flags, int keyNumber);

// The two label lines a cell shows for a key byte: the key's labels, or
// " not " over " used" for a byte that names no key. Each buffer takes
// kLabelLen + 1 characters.
void keyLabels(int keyValue, char* topprn, char* botprn);
// The two marks a cell shows for a modifier byte (kMarkLen + 1 characters each):
// Alt, or else Shift, on the top line; Ctrl, or Shift when Alt took the top, on
// the bottom line; none for values outside 0 to 7.
void modifierMarks(int keyAttrib, char* topadd, char* botadd);
