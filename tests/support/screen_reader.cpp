/*
 * Reads console cells by 1-based column and row, from the live screen or a snapshot alike. Both
 * keep the console's full-size layout, so one index formula serves them.
 */
#include "support/screen_reader.h"

#include <stdexcept>

Screen snapshot()
{
    const auto s = liveScreen();
    return Screen(s.begin(), s.end());
}

std::span<const con::Cell> liveScreen()
{
    const auto& s = con::screen();
    return {&s[0][0], size_t(con::kMaxRows * con::kMaxCols)};
}

con::Cell cellIn(std::span<const con::Cell> s, int col, int row)
{
    // Rows lie kMaxCols apart however narrow the screen is: column 3 of row 2 is index kMaxCols +
    // 2. The bounds are those of the console now, even for an older snapshot.
    const size_t at = size_t((row - 1) * con::kMaxCols + col - 1);
    if (col < 1 || col > con::cols() || row < 1 || row > con::rows() || at >= s.size())
        throw std::out_of_range("no such cell");
    return s[at];
}

std::string textIn(std::span<const con::Cell> s, int col, int row, int len)
{
    std::string t;
    for (int i = 0; i < len; ++i) t += char(cellIn(s, col + i, row).ch);
    return t;
}

bool coloursIn(std::span<const con::Cell> s, int col, int row, int len, int fg, int bg)
{
    for (int i = 0; i < len; ++i) {
        const con::Cell c = cellIn(s, col + i, row);
        if (fgOf(c) != fg || bgOf(c) != bg) return false;
    }
    return true;
}
