// The keys a cell can carry, listed for people looking up a name (vex8img keys).
#pragma once
#include <string>
#include <vector>

// One line per key of the catalogue, by number: the number, the name that
// export writes and import reads, and the label a cell of the editor shows for
// it (its two lines on one): " 15  Backspace     BACK SPACE". With `utf8`
// the arrows are Unicode arrows, as the editor shows them; otherwise the
// lines are plain ASCII, the arrows "<-", "^", "v" and "->".
std::vector<std::string> keyList(bool utf8);
