// What must hold of the editing state wherever the program waits for a key.
// Each check gives an empty text when every rule holds, otherwise the first
// rule broken and the state that broke it.
#pragma once
#include <string>

// The counts: each 1 to 23, together at most 24.
std::string brokenCountRule();
// The cursor stands only on what the matrix has, and the view shows no empty
// column or row.
std::string brokenCursorRule();
