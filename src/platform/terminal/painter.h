// The painter: brings a terminal from what it shows to the console's screen,
// sending only the cells that changed, in the terminal's own control strings.
#pragma once
#include "platform/console/console.h"
#include "platform/terminal/layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace term {

// The terminal's own control strings, as the painter needs them. Rows and
// columns count from 0.
class Codes {
public:
    virtual ~Codes() = default;
    // The cheapest way from one cursor position to another; from a row of -1,
    // where the cursor is not known.
    virtual std::string move(int fromRow, int fromCol, int row, int col) const = 0;
    // From the colours of attribute `from` (-1: not known) to those of `to`.
    virtual std::string pen(int from, uint8_t to) const = 0;
    virtual std::string glyph(uint8_t code) const = 0;  // one cell's character
    virtual std::string cursor(int shape) const = 0;  // 0 hidden, else shown
    // What an attribute looks like, as a number equal for attributes that the
    // terminal shows alike: for a glyph, or for a blank (whose foreground
    // never shows).
    virtual int look(uint8_t attr, bool blank) const { return blank ? attr & 0x70 : attr; }
    // The shortcuts, each empty where the terminal lacks it: the glyph
    // `times` times over (at least 2), from the cursor on, asked only for a
    // glyph of one printable ASCII character;
    virtual std::string repeat(uint8_t, int) const { return {}; }
    // blanks in the current background, the cursor staying where it is: `n`
    // cells from the cursor on, or the rest of its row; or the whole screen,
    // the cursor then at the top-left corner. Offered only where the
    // terminal erases in the current background, or where its erased cells
    // show its default rendition, which on a terminal without colours is how
    // a blank out of reverse video looks (the painter then erases only such
    // blanks, and only out of reverse video itself):
    virtual bool erasesInColour() const { return false; }
    virtual bool erasesPlain() const { return false; }
    virtual std::string eraseChars(int) const { return {}; }
    virtual std::string eraseLine() const { return {}; }
    virtual std::string clearScreen() const { return {}; }
    // Rows top to bottom of a terminal of `rows` rows moved up by `lines`
    // (down when negative); the rows that move in are blank where the
    // terminal erases (as above), else of unknown content. The cursor is not
    // known afterwards.
    virtual std::string scrollRows(int, int, int, int) const { return {}; }
    // `n` blanks put in at the cursor, what stands from it on moving right
    // (off the row's end), or `n` cells taken out there, the rest of the row
    // moving left and blanks coming in at its end: blank where the terminal
    // erases in colour, else of unknown content. The cursor stays.
    virtual std::string insertChars(int) const { return {}; }
    virtual std::string deleteChars(int) const { return {}; }
};

// Keeps a copy of what the terminal shows and sends only what differs: one
// colour where only one changed, blanks by their background alone, runs of
// blanks erased and runs of a glyph repeated, relative moves, and a scroll of
// rows where the screen says its rows moved, each where the terminal can.
// Only a glyph of printable ASCII is repeated: tmux, and other terminals that
// call themselves xterm, repeat nothing wider (the first of a run of ═ would
// stand alone). A glyph whose foreground is its background is sent as a
// blank in that background. No row is continued by the terminal's wrap: after a row's
// last column the next row starts with a move, so that a terminal never
// marks two rows as one line (which tmux and kitty copy as one).
class Painter {
public:
    using Screen = con::Cell[con::kRows][con::kCols];  // the classic screen
    explicit Painter(const Codes& codes);
    // Size of the terminal; a change forces a full repaint. `lastCellSafe` is
    // false for terminals that scroll when their bottom-right cell is written.
    // Of a terminal larger than kMostCols x kMostRows (a window size no
    // screen holds, such as 65535 x 65535) only that much, from its top-left
    // corner, is painted on, so that the copy of it stays within a few MB:
    // the console's screen is centred there.
    void setSize(int cols, int rows, bool lastCellSafe = true);
    static constexpr int kMostCols = 1024, kMostRows = 512;
    // Forgets what the terminal shows: the next frame repaints everything.
    void invalidate() { valid_ = false; }
    // Screen rows top to bottom (0-based) have moved up by `lines` (down when
    // negative) since the last frame, apart from what was drawn on them since:
    // the next frame may scroll them instead of painting them again. Hints
    // for the same rows add up; others cancel each other.
    void scrolled(int top, int bottom, int lines);
    // The same sideways: columns left to right (0-based) of screen rows top
    // to bottom have moved left by `columns` (right when negative); the next
    // frame may move those rows' cells instead of painting them again.
    void scrolledSideways(int left, int right, int top, int bottom, int columns);
    // The output that brings the terminal from what it shows to `screen`,
    // with the cursor (1-based console position) shown or hidden. A screen of
    // another size than the last one's is placed afresh: everything is
    // painted again.
    std::string frame(const ScreenCells& screen, int cursorShape, int cursorX, int cursorY);
    std::string frame(const Screen& screen, int cursorShape, int cursorX, int cursorY)
    {
        return frame(screenCells(screen), cursorShape, cursorX, cursorY);
    }
    Layout layout() const { return layout_; }
    // The terminal's whole size, beyond the part the painter keeps a copy of.
    int terminalCols() const { return terminalCols_; }
    int terminalRows() const { return terminalRows_; }

private:
    // What the terminal shows, as far as the painter knows.
    struct Shown {
        std::vector<con::Cell> cells;  // kUnknown where not known
        int attr = -1;  // current colours, -1 unknown
        int row = -1, col = -1;  // cursor, -1 unknown
    };
    static constexpr con::Cell kUnknown{0, 0x80};  // no console attribute has bit 7

    bool blank(uint8_t code) const { return blank_[code]; }
    bool sameGlyph(int a, int b) const { return look_[a] == look_[b]; }  // attributes, for a glyph
    bool sameBlank(int a, int b) const { return blankLook_[a] == blankLook_[b]; }
    bool looksSame(const con::Cell& want, const con::Cell& shown) const;
    void composeTarget(const ScreenCells& screen);
    void clearAll(std::string& out);
    int commonBackground(int fromRow, int toRow) const;  // of the blanks wanted there
    void paintChanges(std::string& out);
    bool rowChanged(int row) const;
    int penPasses();
    // In the pass being painted (all, outside a painting by pens).
    bool inPass(const con::Cell& c) const { return pass_ < 0 || passOf_[blank(c.ch)][c.attr] == pass_; }
    void paintRow(std::string& out, int row);
    // The run of blanks from `col` of a row, or of one glyph up to `end`;
    // each returns the column after the last cell it covered.
    int paintBlanks(std::string& out, int row, int col);
    int paintGlyphs(std::string& out, int row, int col, int end);
    void moveTo(std::string& out, int row, int col, bool changeNext = true);
    bool crossGap(std::string& out, int row, int col, size_t move);
    void penFor(std::string& out, const con::Cell& want, int next = -1);
    void wrote(int row, int end);  // glyphs up to `end` (exclusive)
    int nextChange(int from) const;
    int nextGlyphAttr(int row, int from) const;
    struct Hint {
        int top, bottom, lines;
    };
    template <class First>
    void plainOr(std::string& out, First first);
    Hint scrollRegion(const Hint& h) const;
    bool scrollFirst(std::string& out);
    struct Sideways {
        int left, right, top, bottom, columns;
    };
    bool shiftFirst(std::string& out);
    void shiftRow(std::string& out, int row, int left, int right, int columns);
    void moveCells(int row, int col, int n);  // as the terminal moves them: n > 0 in, n < 0 out
    void placeCursor(std::string& out, int cursorShape, int cursorX, int cursorY);

    const Codes& codes_;
    bool blank_[256];
    bool repeatable_[256];  // its glyph is one character of printable ASCII
    int look_[256], blankLook_[256];
    bool erasable(uint8_t attr) const { return inColour_ || (plainErase_ && sameBlank(attr, 0x07)); }
    bool inColour_, plainErase_, canErase_, canEraseLine_;
    int cols_ = con::kCols, rows_ = con::kRows;
    int terminalCols_ = con::kCols;
    int terminalRows_ = con::kRows;  // all of them, for a scroll region's reset
    bool lastCellSafe_ = true;
    Layout layout_ = layoutFor(con::kCols, con::kRows);
    bool valid_ = false;
    bool repainting_ = false;  // this frame paints everything
    Shown shown_;
    std::vector<con::Cell> target_;
    std::vector<int16_t> next_;  // the row being painted: nextChange
    int pass_ = -1;  // painting by pens: the pen whose cells are painted now
    int8_t passOf_[2][256];  // of a glyph's attribute and of a blank's
    std::vector<uint32_t> rowPasses_;  // the passes of each row's changed cells
    int cursorShown_ = -1;  // last cursor shape sent, -1 none yet
    bool hinted_ = false, hintsClash_ = false;
    bool sideHinted_ = false, sideClash_ = false;
    Sideways sideways_{};
    Hint hint_{};
};

}  // namespace term
