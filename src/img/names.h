// How vex8img names pins, cells and positions in its texts.
#pragma once
#include <string>
#include <vector>

// "A" to "X" for pins 1 to 24; "pin byte 0" and the like for a byte off the header.
std::string pinText(int pin);
// "column 3, row 2": a position of the matrix (both from 1).
std::string positionText(int col, int row);
// A cell's key with its modifiers ("Ctrl+Alt+F1"); "key 14" for a key byte that
// names no key; "" for an empty cell (both bytes 0).
std::string cellText(int flags, int keyNumber);
// Items in a sentence: "a", "a and b", "a, b and c" (`last` between the last
// two: " and ", " or "; `between` between the others).
std::string listed(const std::vector<std::string>& items, const char* last = " and ",
                   const char* between = ", ");
