// Where the console's screen (80 x 25, or larger for a larger view) goes on a
// terminal of any size: centred where it fits, without its banner on one row
// fewer, and a notice asking for a larger terminal where it does not fit.
#pragma once
#include "platform/console/console.h"

#include <string>
#include <vector>

namespace term {

// The console's screen: `cols` by `rows` cells, row-major, `stride` cells from
// the start of one row to the next.
struct ScreenCells {
    const con::Cell* cells;
    int cols = con::kCols, rows = con::kRows, stride = con::kCols;
    const con::Cell* row(int r) const { return cells + r * stride; }  // 0-based
};
// The classic screen held as an array.
inline ScreenCells screenCells(const con::Cell (&screen)[con::kRows][con::kCols]) { return {&screen[0][0]}; }

// Where a screen of screenCols x screenRows goes on a terminal of the given
// size: centred when it fits (0-based top-left corner), otherwise not at all.
// A terminal of one row fewer (24 for the classic screen) shows the screen
// without its first row, the banner: screen row firstRow (0-based) is painted
// on terminal row `top`.
struct Layout {
    bool fits;
    int left, top;
    int firstRow = 0;
    int cols = con::kCols, rows = con::kRows;  // the screen's
    bool operator==(const Layout&) const = default;
    // The terminal row (0-based) that shows a screen row (0-based, firstRow
    // or below).
    int rowOf(int screenRow) const { return top + screenRow - firstRow; }
};
Layout layoutFor(int cols, int rows, int screenCols = con::kCols, int screenRows = con::kRows);
// The screen cell (1-based column and row) that the layout shows at a 1-based
// terminal cell, as mouse reports count them; false where the terminal shows
// no cell of the screen.
bool screenCellAt(const Layout& layout, int termCol, int termRow, int& col, int& row);
// A line of the notice shown instead of the screen, and where it goes (0-based).
struct NoticeLine {
    int row, col;
    std::string text;
    bool operator==(const NoticeLine&) const = default;
};
// The notice that asks for the size the layout's screen needs (80 x 24 for
// the classic screen), in the middle of a terminal too small for it: one
// line, shortened as far as the size alone ("80 x 24") to fit the width; on
// fewer columns than that, wrapped over as many rows as it takes (and the
// terminal has).
std::vector<NoticeLine> tooSmallNotice(int cols, int rows, const Layout& layout = layoutFor(0, 0));

// Puts the screen on a terminal's cells (row-major, `cols` a row, `rows`
// rows) where the layout shows it, or, where it does not fit, the notice's
// characters in its stead. The cells around are left as they are.
void placeScreen(const Layout& layout, int cols, int rows, const ScreenCells& screen, con::Cell* cells);

}  // namespace term
