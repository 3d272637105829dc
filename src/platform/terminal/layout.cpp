// Centring, the 24-row screen and the size notice.
#include "platform/terminal/layout.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace term {

// Needs the full width and at most one row fewer than the screen has, so the differences halved
// below are never negative. An odd spare column or row ends up on the right or at the bottom: 101
// columns for an 80-column screen give left 10, with 11 over.
Layout layoutFor(int cols, int rows, int screenCols, int screenRows)
{
    if (cols < screenCols || rows < screenRows - 1) return {false, 0, 0, 0, screenCols, screenRows};
    if (rows == screenRows - 1) return {true, (cols - screenCols) / 2, 0, 1, screenCols, screenRows};
    return {true, (cols - screenCols) / 2, (rows - screenRows) / 2, 0, screenCols, screenRows};
}

bool screenCellAt(const Layout& layout, int termCol, int termRow, int& col, int& row)
{
    if (!layout.fits) return false;
    // `left` and `top` are 0-based but both cells are 1-based, so plain subtraction keeps the
    // base. With the banner hidden (`top` 0, `firstRow` 1), terminal row 1 is screen row 2.
    const int c = termCol - layout.left, r = termRow - layout.top + layout.firstRow;
    // `col` and `row` are left untouched when the cell lies outside.
    if (c < 1 || c > layout.cols || r < 1 + layout.firstRow || r > layout.rows) return false;
    col = c;
    row = r;
    return true;
}

std::vector<NoticeLine> tooSmallNotice(int cols, int rows, const Layout& layout)
{
    static constexpr std::string_view kTexts[] = {
        "Please enlarge the terminal to at least ",
        "Enlarge the terminal to at least ",
        "Enlarge the terminal to ",
        "Enlarge to ",
    };
    // The size the screen needs: it shows without its banner on a row fewer.
    const std::string size = std::to_string(layout.cols) + " x " + std::to_string(layout.rows - 1);
    const std::string_view kSize = size;
    std::vector<std::string> lines;
    // Longest first, so the first that fits wins. With "80 x 24" they need from 47 columns down to
    // 18.
    for (std::string_view text : kTexts)
        if (text.size() + kSize.size() <= size_t(cols)) {
            lines.emplace_back(std::string(text) + size);
            break;
        }
    // Zero columns must stay out: the cutting loop below steps by `cols` and would never end.
    if (lines.empty() && cols > 0) {
        // The size alone, its words wrapped, and cut where even one is too wide.
        for (size_t at = 0; at < kSize.size();) {
            const size_t space = kSize.find(' ', at);
            std::string word(
                kSize.substr(at, space == std::string_view::npos ? kSize.size() - at : space - at));
            at += word.size() + 1;
            // At 5 columns "80" and "x" share a line and "24" starts the next.
            if (!lines.empty() && lines.back().size() + 1 + word.size() <= size_t(cols)) {
                lines.back() += ' ' + word;
                continue;
            }
            for (size_t k = 0; k < word.size(); k += size_t(cols))
                lines.push_back(word.substr(k, size_t(cols)));
        }
    }
    // Drops the bottom lines, so `top` can't go negative and placeScreen stays within its cells.
    if (rows < int(lines.size())) lines.resize(size_t(rows < 0 ? 0 : rows));
    std::vector<NoticeLine> notice;
    const int top = (rows - int(lines.size())) / 2;
    for (size_t i = 0; i < lines.size(); ++i)
        notice.push_back({top + int(i), (cols - int(lines[i].size())) / 2, lines[i]});
    return notice;
}

void placeScreen(const Layout& layout, int cols, int rows, const ScreenCells& screen, con::Cell* cells)
{
    if (layout.fits) {
        // Runs over the screen's own size, which must therefore match the one the layout was made
        // for.
        for (int sr = layout.firstRow; sr < screen.rows; ++sr)
            std::copy(screen.row(sr), screen.row(sr) + screen.cols,
                      cells + layout.rowOf(sr) * cols + layout.left);
        return;
    }
    for (const NoticeLine& line : tooSmallNotice(cols, rows, layout))
        for (size_t i = 0; i < line.text.size(); ++i)
            cells[line.row * cols + line.col + int(i)].ch = uint8_t(line.text[i]);
}

}  // namespace term
