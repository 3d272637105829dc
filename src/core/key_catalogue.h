// The keys a matrix cell can carry, their names and labels.
#pragma once
#include <string>
#include <string_view>

constexpr int kLabelLen = 5;  // characters per label line
constexpr int kMarkLen = 2;  // characters per modifier mark

constexpr int kLastKey = 126;  // the highest key number of the catalogue

// True when the key byte (read as a signed byte) names a key of the catalogue.
bool isCatalogueKey(int keyValue);
// A catalogue key's name ("F1", "Left Shift", "Keypad 7"), unique among the
// keys; nullptr for a number that names no key.
const char* keyName(int keyNumber);
// The key number of a name as keyName gives it, or 0.
int keyByName(std::string_view name);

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
