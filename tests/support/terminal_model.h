// A terminal that plays what a program sends it, as xterm, screen and the Linux
// console understand it (ECMA-48 with DEC's additions): cursor movement,
// colours, erasing, repeating, scroll regions, line drawing. It tells which
// cells end up where, in which colours, and what it could not understand or
// refuses: a repeat of a glyph beyond ASCII (which tmux does not repeat) and
// a row continued across its end by the wrap (which tmux and kitty join to
// the next row when text is copied).
#pragma once
#include "platform/console/console.h"
#include "platform/terminal/look.h"
#include "platform/terminal/painter.h"
#include "platform/terminal/terminal_codes.h"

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

// The colours a cell shows: the default foreground (kDefault) and background
// (kDefaultBg) are two colours of their own, and reverse video swaps them
// with the rest.
constexpr int kDefaultBg = -2;
int shownFg(const Cell& c);
int shownBg(const Cell& c);
// Whether two cells look the same: a blank by its background alone (reverse
// video shows the foreground there), anything else by glyph, both colours and
// boldness.
bool sameLook(const Cell& a, const Cell& b);
// How a console cell is meant to look on a terminal in the colour mode, in a
// UTF-8 locale; a glyph in its own background as a blank.
Cell intended(const con::Cell& cell, term::ColourMode mode);

class Terminal {
public:
    struct Traits {
        bool bce = true;  // erasing paints the current background (else the default)
        bool autoMargin = true;  // writing the last column wraps
        bool newlineGlitch = true;  // ... only when the next character comes
        // Final bytes of control sequences it does not know, to play a
        // terminal that lacks a capability ("b": no repeat, "r": no scroll
        // region, ...).
        std::string refuses = {};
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
    // Glyphs written (repeats included) since the last call; how many of them
    // went into a cell that already looked the same for nothing, and how many
    // only to cross to a cell that changed further along the row (written
    // right up to it, the cursor moved no other way), with the longest such
    // run of cells.
    struct Writes {
        int glyphs = 0, unchanged = 0;
        int crossed = 0, longestCrossing = 0;
    };
    Writes takeWrites();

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
    bool wrapped_ = false;  // past a row's end by the wrap, and not moved since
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
    void endRun();  // cells written alike so far were not on the way to a change
    Writes writes_;
    int alike_ = 0;  // cells written since the last change, each already looking the same
};

// A terminal type of the terminfo database, as the program would use it, and
// what the model needs to play it.
struct TerminalType {
    term::TerminalCaps caps;
    term::ColourMode mode;
    Terminal::Traits traits;
    bool lastCellSafe;  // writing the bottom-right cell does not scroll
};
// Throws when the database lacks the type.
TerminalType loadTerminalType(const char* name);
// The program's control strings for the type in a UTF-8 locale.
term::TerminfoCodes utf8Codes(const TerminalType& t);

// Where the terminal does not show `screen` as the layout of its size places
// it (blank, light grey on black, around it), or does not understand what it
// was sent: a line that says where; empty when all is right. The bottom-right
// cell counts only on a terminal where it can be written.
std::string wrongCell(const Terminal& t, const term::ScreenCells& screen, term::ColourMode mode,
                      bool lastCellSafe);

}  // namespace model
