// Where the console's 80 x 25 screen goes on a terminal of any size: centred
// where it fits, without its banner on 24 rows, and a notice asking for a
// larger terminal where it does not fit.
#pragma once
#include "platform/console/console.h"

#include <string>
#include <vector>

namespace term {

// Where the 80 x 25 screen goes on a terminal of the given size: centred when
// it fits (0-based top-left corner), otherwise not at all. A terminal of 24
// rows shows the screen without its first row, the banner: screen row
// firstRow (0-based) is painted on terminal row `top`.
struct Layout {
    bool fits;
    int left, top;
    int firstRow = 0;
    bool operator==(const Layout&) const = default;
    // The terminal row (0-based) that shows a screen row (0-based, firstRow
    // or below).
    int rowOf(int screenRow) const { return top + screenRow - firstRow; }
};
Layout layoutFor(int cols, int rows);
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
// The notice that asks for 80 x 24, in the middle of a terminal too small for
// the screen: one line, shortened as far as "80 x 24" to fit the width; on
// fewer than 7 columns that wrapped over as many rows as it takes (and the
// terminal has).
std::vector<NoticeLine> tooSmallNotice(int cols, int rows);

// Puts the screen on a terminal's cells (row-major, `cols` a row, `rows`
// rows) where the layout shows it, or, where it does not fit, the notice's
// characters in its stead. The cells around are left as they are.
void placeScreen(const Layout& layout, int cols, int rows, const con::Cell (&screen)[con::kRows][con::kCols],
                 con::Cell* cells);

}  // namespace term
