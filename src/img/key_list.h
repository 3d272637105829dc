// The keys a cell can carry, listed for people looking up a name (vex8img keys).
#pragma once
#include <string>
#include <vector>

// One line per key of the catalogue, by number: the number, the name that
// export writes and import reads, and the label a cell of the editor shows for
// it (its two lines on one, the arrows as Unicode arrows):
// " 15  Backspace     BACK SPACE".
std::vector<std::string> keyList();
