// Reading the console's screen in tests, 1-based columns and rows: the live
// screen, or a copy of it taken earlier.
#pragma once
#include "platform/console/console.h"

#include <span>
#include <string>
#include <vector>

// A copy of the whole screen as the console holds it, row by row, con::kMaxCols
// cells a row; its cells are read within the screen's size of the moment.
using Screen = std::vector<con::Cell>;
Screen snapshot();
// The screen as it is now, without a copy.
std::span<const con::Cell> liveScreen();

con::Cell cellIn(std::span<const con::Cell> s, int col, int row);
std::string textIn(std::span<const con::Cell> s, int col, int row, int len);  // code page 437 bytes
// True when every cell of the range has the given colours.
bool coloursIn(std::span<const con::Cell> s, int col, int row, int len, int fg, int bg);
inline int fgOf(con::Cell c) { return c.attr & 0x0F; }
inline int bgOf(con::Cell c) { return (c.attr >> 4) & 0x07; }
