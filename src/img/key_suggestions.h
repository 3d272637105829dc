// The key names a mistyped name was most likely meant to be (vex8img import).
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The names of the catalogue fewest edits away from `typed` (a letter put in,
// left out or changed, or two side by side swapped; case does not count), at
// most three of them in key order; none when even the nearest is more edits
// away than a third of the name's length (one edit for a short name).
std::vector<std::string> nearestKeyNames(std::string_view typed);
