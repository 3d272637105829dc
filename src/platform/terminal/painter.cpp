// Colours, glyphs, layout and the cell-by-cell painter.
#include "platform/terminal/painter.h"

#include "platform/console/cp437.h"

#include <cstring>
#include <string_view>

namespace term {

// ---- Colours ------------------------------------------------------------

const Rgb kVgaRgb[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

const uint8_t kXtermIndex[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};

// Console order is black blue green cyan red magenta brown grey; ANSI order
// is black red green yellow blue magenta cyan white.
const uint8_t kAnsiIndex[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

ColourMode chooseColourMode(const char* colorterm, int colours)
{
    if (colorterm && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
        return ColourMode::TrueColour;
    if (colours >= 256) return ColourMode::Xterm256;
    if (colours >= 16) return ColourMode::Sixteen;
    if (colours >= 8) return ColourMode::Eight;
    return ColourMode::Mono;
}

Pen penFor(uint8_t attr, ColourMode mode)
{
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    switch (mode) {
    case ColourMode::TrueColour: return {fg, bg, false, false};
    case ColourMode::Xterm256: return {kXtermIndex[fg], kXtermIndex[bg], false, false};
    case ColourMode::Sixteen: return {kAnsiIndex[fg], kAnsiIndex[bg], false, false};
    case ColourMode::Eight: return {kAnsiIndex[fg & 7], kAnsiIndex[bg], fg >= 8, false};
    case ColourMode::Mono: break;
    }
    // No colours: a light background (the highlight) in reverse video,
    // bright text in bold.
    return {-1, -1, fg >= 8, bg == 7};
}

// ---- Glyphs -------------------------------------------------------------

std::string glyphFor(uint8_t code, const GlyphStyle& style, bool& lineDrawing)
{
    lineDrawing = false;
    std::string out;
    if (style.unicode) {
        appendUtf8(out, cp437ToUnicode(code));
        return out;
    }
    const Cp437Fallback fb = cp437Fallback(code);
    if (fb.acs && !style.enterAcs.empty() && !style.leaveAcs.empty())
        for (size_t i = 0; i + 1 < style.acsc.size(); i += 2)
            if (style.acsc[i] == fb.acs) {
                lineDrawing = true;
                return style.enterAcs + style.acsc[i + 1] + style.leaveAcs;
            }
    return std::string(1, fb.ascii);
}

// ---- Layout -------------------------------------------------------------

Layout layoutFor(int cols, int rows)
{
    if (cols < con::kCols || rows < con::kRows - 1) return {false, 0, 0};
    if (rows == con::kRows - 1) return {true, (cols - con::kCols) / 2, 0, 1};
    return {true, (cols - con::kCols) / 2, (rows - con::kRows) / 2};
}

bool screenCellAt(const Layout& layout, int termCol, int termRow, int& col, int& row)
{
    if (!layout.fits) return false;
    const int c = termCol - layout.left, r = termRow - layout.top + layout.firstRow;
    if (c < 1 || c > con::kCols || r < 1 + layout.firstRow || r > con::kRows) return false;
    col = c;
    row = r;
    return true;
}

std::vector<NoticeLine> tooSmallNotice(int cols, int rows)
{
    static constexpr std::string_view kTexts[] = {
        "Please enlarge the terminal to at least 80 x 24",
        "Enlarge the terminal to at least 80 x 24",
        "Enlarge the terminal to 80 x 24",
        "Enlarge to 80 x 24",
    };
    constexpr std::string_view kSize = "80 x 24";
    std::vector<std::string> lines;
    for (std::string_view text : kTexts)
        if (text.size() <= size_t(cols)) {
            lines.emplace_back(text);
            break;
        }
    if (lines.empty() && cols > 0) {
        // The size alone, its words wrapped, and cut where even one is too wide.
        for (size_t at = 0; at < kSize.size();) {
            const size_t space = kSize.find(' ', at);
            std::string word(
                kSize.substr(at, space == std::string_view::npos ? kSize.size() - at : space - at));
            at += word.size() + 1;
            if (!lines.empty() && lines.back().size() + 1 + word.size() <= size_t(cols)) {
                lines.back() += ' ' + word;
                continue;
            }
            for (size_t k = 0; k < word.size(); k += size_t(cols))
                lines.push_back(word.substr(k, size_t(cols)));
        }
    }
    if (rows < int(lines.size())) lines.resize(size_t(rows < 0 ? 0 : rows));
    std::vector<NoticeLine> notice;
    const int top = (rows - int(lines.size())) / 2;
    for (size_t i = 0; i < lines.size(); ++i)
        notice.push_back({top + int(i), (cols - int(lines[i].size())) / 2, lines[i]});
    return notice;
}

// ---- Painting -----------------------------------------------------------

void Painter::setSize(int cols, int rows, bool lastCellSafe)
{
    if (cols != cols_ || rows != rows_ || lastCellSafe != lastCellSafe_) valid_ = false;
    cols_ = cols;
    rows_ = rows;
    lastCellSafe_ = lastCellSafe;
    layout_ = layoutFor(cols, rows);
}

void Painter::put(std::string& out, int row, int col, uint8_t attr, uint8_t code)
{
    if (row == rows_ - 1 && col == cols_ - 1 && !lastCellSafe_) return;
    if (row != row_ || col != col_) out += codes_.moveTo(row, col);
    if (attr != attr_) out += codes_.pen(attr);
    out += codes_.glyph(code);
    attr_ = attr;
    row_ = row;
    // At the right edge the terminal's cursor position is uncertain.
    col_ = col + 1 < cols_ ? col + 1 : -1;
    if (col_ < 0) row_ = -1;
}

void Painter::blankRow(std::string& out, int row, int from, int to)
{
    for (int c = from; c < to; ++c) put(out, row, c, 0x07, ' ');
}

void Painter::paintNotice(std::string& out)
{
    out += codes_.cursor(0);
    cursorShown_ = 0;
    const std::vector<NoticeLine> notice = tooSmallNotice(cols_, rows_);
    size_t next = 0;
    for (int r = 0; r < rows_; ++r) {
        if (next == notice.size() || notice[next].row != r) {
            blankRow(out, r, 0, cols_);
            continue;
        }
        const NoticeLine& line = notice[next++];
        blankRow(out, r, 0, line.col);
        for (size_t i = 0; i < line.text.size(); ++i)
            put(out, r, line.col + int(i), 0x07, uint8_t(line.text[i]));
        blankRow(out, r, line.col + int(line.text.size()), cols_);
    }
}

void Painter::paintAll(std::string& out, const Screen& screen)
{
    const int left = layout_.left, top = layout_.top, first = layout_.firstRow;
    // Hide the cursor while painting everything.
    out += codes_.cursor(0);
    cursorShown_ = 0;
    for (int r = 0; r < rows_; ++r) {
        if (r < top || r >= top + con::kRows - first) {
            blankRow(out, r, 0, cols_);
            continue;
        }
        blankRow(out, r, 0, left);
        const int sr = r - top + first;
        for (int c = 0; c < con::kCols; ++c) {
            const con::Cell cell = screen[sr][c];
            put(out, r, left + c, cell.attr, cell.ch);
            shown_[sr][c] = cell;
        }
        blankRow(out, r, left + con::kCols, cols_);
    }
}

void Painter::paintChanges(std::string& out, const Screen& screen)
{
    for (int r = layout_.firstRow; r < con::kRows; ++r)
        for (int c = 0; c < con::kCols; ++c) {
            const con::Cell cell = screen[r][c];
            if (cell == shown_[r][c]) continue;
            put(out, layout_.top + r - layout_.firstRow, layout_.left + c, cell.attr, cell.ch);
            shown_[r][c] = cell;
        }
}

void Painter::placeCursor(std::string& out, int cursorShape, int cursorX, int cursorY)
{
    if (cursorShape != 0) {
        const int shownY = cursorY - 1 < layout_.firstRow ? layout_.firstRow : cursorY - 1;
        const int row = layout_.top + shownY - layout_.firstRow, col = layout_.left + cursorX - 1;
        if (row != row_ || col != col_) out += codes_.moveTo(row, col);
        row_ = row;
        col_ = col;
    }
    if (cursorShape != cursorShown_) {
        out += codes_.cursor(cursorShape);
        cursorShown_ = cursorShape;
    }
}

std::string Painter::frame(const Screen& screen, int cursorShape, int cursorX, int cursorY)
{
    std::string out;
    const bool full = !valid_;
    if (full) {
        attr_ = -1;
        row_ = col_ = -1;
    }
    if (!layout_.fits) {
        if (full) paintNotice(out);
        valid_ = true;
        return out;
    }
    if (full)
        paintAll(out, screen);
    else
        paintChanges(out, screen);
    valid_ = true;
    placeCursor(out, cursorShape, cursorX, cursorY);
    return out;
}

}  // namespace term
