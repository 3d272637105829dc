// A terminal that plays what a program sends it, as xterm, screen and the Linux
// console understand it (ECMA-48 with DEC's additions): cursor movement,
// colours, erasing, repeating, scroll regions, line drawing. It tells which
// cells end up where, in which colours, and what it could not understand.
#pragma once
#include "platform/console/console.h"
#include "platform/terminal/painter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace model {

// A colour as the terminal was told it: kDefault, a palette entry 0 to 255,
// or kDirect with the red, green and blue in its low 24 bits.
constexpr int kDefault = -1;
constexpr int kDirect = 1 << 24;

struct Cell {
    char32_t ch = U'\uFFFD';  // a cell nothing was written to shows this
    int fg = kDefault, bg = kDefault;
    bool bold = false, reverse = false;
    bool operator==(const Cell&) const = default;
};

// Whether two cells look the same: a blank by its background alone (reverse
// video shows the foreground there), anything else by glyph, both colours and
// boldness.
bool sameLook(const Cell& a, const Cell& b);
// How a console cell is meant to look on a terminal in the colour mode, in a
// UTF-8 locale.
Cell intended(const con::Cell& cell, term::ColourMode mode);

class Terminal {
public:
    struct Traits {
        bool bce = true;  // erasing paints the current background (else the default)
        bool autoMargin = true;  // writing the last column wraps
        bool newlineGlitch = true;  // ... only when the next character comes
    };
    Terminal(int cols, int rows, Traits traits);

    // Plays bytes; a sequence cut at the end waits for the rest.
    void feed(std::string_view bytes);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    const Cell& at(int row, int col) const { return cells_[size_t(row * cols_ + col)]; }  // 0-based
    int cursorRow() const { return row_; }
    int cursorCol() const { return col_; }
    bool cursorVisible() const { return cursorVisible_; }
    // Control sequences it did not understand, one a line; empty when none.
    const std::string& unknown() const { return unknown_; }
    // Cells written by glyphs (one for each, repeats included) since the last call.
    int takeGlyphsWritten();

private:
    Cell& cell(int row, int col) { return cells_[size_t(row * cols_ + col)]; }
    Cell blank() const;
    void print(char32_t ch);
    void lineFeed();
    void reverseIndex();
    void scrollUp(int top, int bottom, int n);  // rows top..bottom, n lines
    void scrollDown(int top, int bottom, int n);
    void eraseCells(int row, int from, int to);  // [from, to)
    void control(uint8_t byte);
    void escape(std::string_view seq);
    void csi(std::string_view params, char final);
    void sgr(const std::vector<int>& p);
    void note(std::string_view what, std::string_view seq);

    int cols_, rows_;
    Traits traits_;
    std::vector<Cell> cells_;
    int row_ = 0, col_ = 0;
    bool pendingWrap_ = false;
    bool insert_ = false;  // insert mode: a glyph pushes the rest of the row right
    Cell pen_{U' '};
    int top_ = 0, bottom_;  // the scroll region
    char charsets_[2] = {'B', 'B'};
    int shift_ = 0;  // 0: G0, 1: G1
    char32_t last_ = 0;  // the last character printed, for repeats
    bool cursorVisible_ = true;
    int savedRow_ = 0, savedCol_ = 0;
    Cell savedPen_{U' '};
    std::string pending_;  // an unfinished sequence or character
    std::string unknown_;
    int glyphs_ = 0;
};

}  // namespace model
