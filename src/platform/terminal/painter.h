// Drawing the console's screen on a terminal: colours, glyphs, where the
// screen goes, and a painter that sends only the cells that changed.
#pragma once
#include "platform/console/console.h"

#include <cstdint>
#include <string>
#include <vector>

namespace term {

// ---- Colours ------------------------------------------------------------

enum class ColourMode { Mono, Eight, Sixteen, Xterm256, TrueColour };

// COLORTERM of "truecolor" or "24bit" gives exact colours; otherwise the
// number of colours the terminal's description names decides.
ColourMode chooseColourMode(const char* colorterm, int colours);

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
extern const Rgb kVgaRgb[16];  // the VGA palette of the 16 console colours
extern const uint8_t kXtermIndex[16];  // nearest fixed xterm 256-colour entries
extern const uint8_t kAnsiIndex[16];  // ANSI colour of the same name

// How an attribute (bg << 4 | fg) is drawn in a mode: terminal colour numbers
// (unused in Mono and TrueColour), bold for bright foregrounds where the
// terminal has only 8 colours, reverse video for light backgrounds in Mono.
struct Pen {
    int fg, bg;
    bool bold, reverse;
    bool operator==(const Pen&) const = default;
};
Pen penFor(uint8_t attr, ColourMode mode);

// ---- Glyphs -------------------------------------------------------------

// How the terminal in use can show a cell's character.
struct GlyphStyle {
    bool unicode;  // its Unicode glyph, in UTF-8
    std::string acsc;  // otherwise line drawing, where the terminal names
    std::string enterAcs;  // the VT100 character (pairs of it and the
    std::string leaveAcs;  // terminal's own) and how to switch to it and back
};
// The bytes that show the code; `lineDrawing` is set when they switch to the
// terminal's line-drawing set. Without either, a plain ASCII stand-in.
std::string glyphFor(uint8_t code, const GlyphStyle& style, bool& lineDrawing);

// ---- Layout -------------------------------------------------------------

// Where the 80 x 25 screen goes on a terminal of the given size: centred when
// it fits (0-based top-left corner), otherwise not at all. A terminal of 24
// rows shows the screen without its first row, the banner: screen row
// firstRow (0-based) is painted on terminal row `top`.
struct Layout {
    bool fits;
    int left, top;
    int firstRow = 0;
    bool operator==(const Layout&) const = default;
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

// ---- Painting -----------------------------------------------------------

// The terminal's own control strings, as the painter needs them.
class Codes {
public:
    virtual ~Codes() = default;
    virtual std::string moveTo(int row, int col) const = 0;  // 0-based
    virtual std::string pen(uint8_t attr) const = 0;  // colours of a cell
    virtual std::string glyph(uint8_t code) const = 0;  // one cell's character
    virtual std::string cursor(int shape) const = 0;  // 0 hidden, else shown
};

// Keeps a copy of what the terminal shows and sends only what differs.
class Painter {
public:
    using Screen = con::Cell[con::kRows][con::kCols];
    explicit Painter(const Codes& codes) : codes_(codes) {}
    // Size of the terminal; a change forces a full repaint. `lastCellSafe` is
    // false for terminals that scroll when their bottom-right cell is written.
    void setSize(int cols, int rows, bool lastCellSafe = true);
    // Forgets what the terminal shows: the next frame repaints everything.
    void invalidate() { valid_ = false; }
    // The output that brings the terminal from what it shows to `screen`,
    // with the cursor (1-based console position) shown or hidden.
    std::string frame(const Screen& screen, int cursorShape, int cursorX, int cursorY);
    Layout layout() const { return layout_; }

private:
    void put(std::string& out, int row, int col, uint8_t attr, uint8_t code);
    void blankRow(std::string& out, int row, int from, int to);
    // The parts of a frame: the notice on a terminal too small for the
    // screen, the whole screen, the cells that changed, the cursor.
    void paintNotice(std::string& out);
    void paintAll(std::string& out, const Screen& screen);
    void paintChanges(std::string& out, const Screen& screen);
    void placeCursor(std::string& out, int cursorShape, int cursorX, int cursorY);
    const Codes& codes_;
    int cols_ = con::kCols, rows_ = con::kRows;
    bool lastCellSafe_ = true;
    Layout layout_ = layoutFor(con::kCols, con::kRows);
    bool valid_ = false;
    con::Cell shown_[con::kRows][con::kCols]{};
    int attr_ = -1;  // the terminal's current colours, -1 unknown
    int row_ = -1, col_ = -1;  // the terminal's cursor, -1 unknown
    int cursorShown_ = -1;  // last cursor shape sent, -1 none yet
};

}  // namespace term
