// Random screens, terminal sizes, repaints, cursors and scroll hints through
// the painter, whose output is played on a model terminal that knows only what
// it was told: a glyph lands where the cursor stands, in the colours last set;
// relative moves and partial colour changes count from what it was told
// before; erasing and scrolling fill with the current background where the
// terminal erases so; after the last column the cursor is anywhere, and on a
// terminal that wraps a glyph written then would continue the row on the
// next, which the painter must never do.
//
// Input: a byte of the terminal's capabilities (relative moves, partial
// colour changes, repeat, erasing in colour, scroll regions, wrapping,
// inserting and deleting characters, erasing only plain: blanks of
// background 0, with such a pen), then operations until it runs out, each a
// byte and its arguments: a new terminal size (up to 160 columns and 50
// rows, whether the bottom-right cell may be written), cells changed one by
// one or a rectangle filled, a frame with a cursor, a forced repaint (the
// terminal's contents lost), a scroll hint or a sideways one (true: the rows
// or columns did move, or false), a screen of another size (from the classic
// 80 x 25 up to 122 x 46, a larger view's). A frame ends the input.
//
// Checks after every frame: the terminal shows the screen centred and blank
// around it, or the notice when it is too small (a blank by its background
// alone, as is a glyph in its own background); the cursor is where the console has it, or hidden; every glyph,
// erase and relative move was made from a known place with explicit colours,
// never into a bottom-right cell that would scroll, nor across a row's end
// by the wrap; a repeat is of printable ASCII alone; and a frame after another
// on the same terminal never writes a glyph into a cell that already looked
// the same, unless only to cross to a cell that changes right after it.
#include "input_bytes.h"
#include "platform/terminal/layout.h"
#include "platform/terminal/painter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_painter: %s\n", what);
    std::abort();
}

// The capabilities of the terminal, from the input's first byte.
enum : uint8_t {
    kRelative = 1,
    kPartialPens = 2,
    kRepeats = 4,
    kErases = 8,
    kScrolls = 16,
    kWraps = 32,
    kShifts = 64,
    kPlain = 128,  // without kErases
};

// Control strings of fixed length, so that the output parses back; a glyph
// of printable ASCII is itself (a blank a plain space), as on a terminal.
enum : char {
    kMove = 1,  // row, column
    kStep,  // rows down, columns right (signed)
    kPen,  // attribute
    kFg,  // foreground alone
    kBg,  // background alone
    kGlyph,  // code
    kRepeat,  // code, times
    kEraseChars,  // n
    kEraseLine,
    kClear,
    kScroll,  // top, bottom, lines (signed)
    kCursor,  // shape
    kInsert,  // n
    kDelete,  // n
};

class TokenCodes : public term::Codes {
public:
    explicit TokenCodes(uint8_t caps) : caps_(caps) {}
    std::string move(int fromRow, int fromCol, int row, int col) const override
    {
        const int down = row - fromRow, right = col - fromCol;  // as signed bytes
        if ((caps_ & kRelative) && fromRow >= 0 && fromCol >= 0 && std::abs(down) < 128
            && std::abs(right) < 128)
            return {kStep, char(down), char(right)};
        return {kMove, char(row), char(col)};
    }
    std::string pen(int from, uint8_t to) const override
    {
        if (!(caps_ & kPartialPens) || from < 0) return {kPen, char(to)};
        std::string s;
        if ((from ^ to) & 0x0F) s += {kFg, char(to & 0x0F)};
        if ((from ^ to) & 0x70) s += {kBg, char(to >> 4 & 7)};
        return s;
    }
    std::string glyph(uint8_t code) const override
    {
        if (code == ' ' || code == 0) return " ";
        if (code > ' ' && code < 0x7F) return std::string(1, char(code));  // printable ASCII as itself
        return {kGlyph, char(code)};
    }
    std::string cursor(int shape) const override { return {kCursor, char(shape)}; }
    std::string repeat(uint8_t code, int times) const override
    {
        if (!(caps_ & kRepeats) || times < 2) return {};
        return {kRepeat, char(code == 0 ? ' ' : code), char(times)};
    }
    bool erasesInColour() const override { return caps_ & kErases; }
    bool erasesPlain() const override { return (caps_ & kPlain) && !(caps_ & kErases); }
    bool erases() const { return caps_ & (kErases | kPlain); }
    std::string eraseChars(int n) const override
    {
        return erases() ? std::string{kEraseChars, char(n)} : std::string();
    }
    std::string eraseLine() const override { return erases() ? std::string{kEraseLine} : std::string(); }
    std::string clearScreen() const override { return erases() ? std::string{kClear} : std::string(); }
    std::string insertChars(int n) const override
    {
        return caps_ & kShifts ? std::string{kInsert, char(n)} : std::string();
    }
    std::string deleteChars(int n) const override
    {
        return caps_ & kShifts ? std::string{kDelete, char(n)} : std::string();
    }
    std::string scrollRows(int top, int bottom, int lines, int) const override
    {
        return caps_ & kScrolls ? std::string{kScroll, char(top), char(bottom), char(lines)} : std::string();
    }

private:
    uint8_t caps_;
};

bool blankCode(uint8_t ch) { return ch == ' ' || ch == 0; }

// A blank looks the same in any foreground.
bool sameLook(const con::Cell& a, const con::Cell& b)
{
    if (blankCode(a.ch) && blankCode(b.ch)) return ((a.attr ^ b.attr) & 0x70) == 0;
    return a == b;
}

// What a terminal shows, known only from the bytes it was sent.
struct ModelTerminal {
    static constexpr con::Cell kUnknown{0xFF, 0xFF};  // no painter ever writes this
    uint8_t caps = 0;
    int cols = con::kCols, rows = con::kRows;
    bool lastCellSafe = true;
    std::vector<con::Cell> cells = std::vector<con::Cell>(size_t(cols * rows), kUnknown);
    int row = -1, col = -1;  // -1: unknown
    int wrapRow = -1;  // after the last column of a terminal that wraps
    int pen = -1;
    int cursorShape = -1;
    int unchanged = 0;  // glyphs written into cells that already looked the same, for nothing
    int alike = 0;  // such glyphs just written, unless a change follows them on the row

    con::Cell& at(int r, int c) { return cells[size_t(r * cols + c)]; }
    void resize(int c, int r, bool safe)
    {
        if (c == cols && r == rows && safe == lastCellSafe) return;
        cols = c;
        rows = r;
        lastCellSafe = safe;
        cells.assign(size_t(cols * rows), kUnknown);
        row = col = wrapRow = -1;
    }
    void lose()
    {
        cells.assign(cells.size(), kUnknown);
        row = col = wrapRow = -1;
    }
    void knownPlace(const char* what)
    {
        if (row < 0 || col < 0) fail(what);
    }
    void write(uint8_t ch)
    {
        if (row < 0 && wrapRow >= 0) fail("a row continued across its end by the terminal's wrap");
        wrapRow = -1;
        knownPlace("glyph written where the cursor is not known");
        if (pen < 0) fail("glyph written without explicit colours");
        if (!lastCellSafe && row == rows - 1 && col == cols - 1)
            fail("bottom-right cell written on a terminal that scrolls then");
        const con::Cell cell{ch, uint8_t(pen)};
        if (at(row, col) != kUnknown && sameLook(at(row, col), cell))
            ++alike;
        else
            alike = 0;  // those crossed to this change
        at(row, col) = cell;
        if (++col == cols) {
            endRun();
            if ((caps & kWraps) && row + 1 < rows) wrapRow = row + 1;
            row = col = -1;
        }
    }
    void endRun()
    {
        unchanged += alike;
        alike = 0;
    }
    // Erasing paints the pen's background; where only plain blanks erase
    // right, the pen must be of background 0.
    con::Cell erased() const
    {
        if ((caps & kPlain) && !(caps & kErases) && (pen & 0x70)) fail("a plain terminal erased in colour");
        return {' ', uint8_t(pen)};
    }
    void erase(int from, int to)
    {
        knownPlace("erased where the cursor is not known");
        if (pen < 0) fail("erased without explicit colours");
        if (from < cols && !sameLook(at(row, from), erased())) alike = 0;  // crossed to this change
        endRun();
        for (int c = from; c < to && c < cols; ++c) at(row, c) = erased();
    }
    // Characters put in (n > 0) or taken out (n < 0) at the cursor.
    void moveCells(int n)
    {
        knownPlace("characters put in or taken out where the cursor is not known");
        const con::Cell fill = (caps & kErases) && pen >= 0 ? con::Cell{' ', uint8_t(pen)} : kUnknown;
        con::Cell* begin = &at(row, 0);
        con::Cell *here = begin + col, *end = begin + cols;
        const int k = std::min(std::abs(n), int(end - here));
        if (n > 0) {
            std::copy_backward(here, end - k, end);
            std::fill(here, here + k, fill);
        } else {
            std::copy(here + k, end, here);
            std::fill(end - k, end, fill);
        }
    }
    void scroll(int top, int bottom, int lines)
    {
        if (top < 0 || bottom >= rows || top >= bottom || lines == 0 || std::abs(lines) > bottom - top)
            fail("a scroll of rows the terminal does not have");
        const con::Cell movedIn = (caps & (kErases | kPlain)) && pen >= 0 ? erased() : kUnknown;
        std::vector<con::Cell> old(cells);
        for (int r = top; r <= bottom; ++r)
            for (int c = 0; c < cols; ++c) {
                const int from = r + lines;
                at(r, c) = from >= top && from <= bottom ? old[size_t(from * cols + c)] : movedIn;
            }
        row = col = wrapRow = -1;
    }
    void play(const std::string& out)
    {
        unchanged = alike = 0;
        auto arg = [&](size_t i) {
            if (i >= out.size()) fail("a control string cut short");
            return uint8_t(out[i]);
        };
        for (size_t i = 0; i < out.size();) {
            const char token = out[i];
            if (token >= ' ' && token < 0x7F) {
                write(uint8_t(token));
                ++i;
                continue;
            }
            if (token != kGlyph && token != kRepeat && token != kPen && token != kFg && token != kBg
                && token != kCursor)
                wrapRow = -1;
            if (token != kGlyph && token != kRepeat && token != kPen && token != kFg && token != kBg
                && token != kEraseChars && token != kEraseLine)
                endRun();
            switch (token) {
            case kMove:
                row = arg(i + 1);
                col = arg(i + 2);
                i += 3;
                break;
            case kStep:
                knownPlace("relative move from an unknown place");
                row += int8_t(arg(i + 1));
                col += int8_t(arg(i + 2));
                if (row < 0 || col < 0) fail("cursor moved off the terminal");
                i += 3;
                break;
            case kPen:
                pen = arg(i + 1);
                i += 2;
                break;
            case kFg:
            case kBg:
                if (pen < 0) fail("one colour changed while the colours are not known");
                pen = token == kFg ? (pen & 0x70) | arg(i + 1) : (pen & 0x0F) | arg(i + 1) << 4;
                i += 2;
                break;
            case kGlyph:
                write(arg(i + 1));
                i += 2;
                break;
            case kRepeat: {
                const uint8_t ch = arg(i + 1);
                const int times = arg(i + 2);
                if (times < 2) fail("a repeat of fewer than two");
                if (ch < ' ' || ch >= 0x7F) fail("a repeat of a glyph beyond printable ASCII");
                for (int n = 0; n < times; ++n) {
                    if (n > 0 && row < 0) fail("a repeat past the right edge");
                    write(ch);
                }
                i += 3;
                break;
            }
            case kEraseChars:
                knownPlace("erased where the cursor is not known");
                erase(col, col + arg(i + 1));
                i += 2;
                break;
            case kEraseLine:
                knownPlace("erased where the cursor is not known");
                erase(col, cols);
                i += 1;
                break;
            case kClear:
                if (pen < 0) fail("cleared without explicit colours");
                cells.assign(cells.size(), erased());
                row = col = 0;
                i += 1;
                break;
            case kScroll:
                scroll(arg(i + 1), arg(i + 2), int8_t(arg(i + 3)));
                i += 4;
                break;
            case kCursor:
                cursorShape = arg(i + 1);
                i += 2;
                break;
            case kInsert:
            case kDelete:
                moveCells(token == kInsert ? arg(i + 1) : -arg(i + 1));
                i += 2;
                break;
            default: fail("output that is no control string of the terminal");
            }
            if (row >= rows || col >= cols || (row < 0) != (col < 0)) fail("cursor moved off the terminal");
        }
        endRun();
    }
};

// The console's screen: its cells as the console holds them, of which the
// first `rows` rows and `cols` columns are shown.
struct Screen {
    con::Cell cells[con::kMaxRows][con::kMaxCols];
    int cols = con::kCols, rows = con::kRows;
    term::ScreenCells shown() const { return {&cells[0][0], cols, rows, con::kMaxCols}; }
};

void expectShown(const ModelTerminal& t, const Screen& screen, int shape, int x, int y)
{
    const term::Layout layout = term::layoutFor(t.cols, t.rows, screen.cols, screen.rows);
    const std::vector<term::NoticeLine> notice = term::tooSmallNotice(t.cols, t.rows, layout);
    std::vector<con::Cell> want(size_t(t.cols));
    for (int r = 0; r < t.rows; ++r) {
        std::fill(want.begin(), want.end(), con::Cell{' ', 0x07});
        // With 24 rows the banner (screen row 1) is not shown.
        const int sr = r - layout.top + layout.firstRow;
        if (layout.fits && sr >= layout.firstRow && sr < screen.rows)
            std::copy(screen.cells[sr], screen.cells[sr] + screen.cols, want.begin() + layout.left);
        else if (!layout.fits)
            for (const term::NoticeLine& line : notice)
                if (line.row == r)
                    for (size_t i = 0; i < line.text.size(); ++i)
                        want[size_t(line.col) + i].ch = uint8_t(line.text[i]);
        // A glyph in its own background is a blank.
        for (con::Cell& w : want)
            if ((w.attr & 0x0F) == (w.attr >> 4 & 0x07)) w.ch = ' ';
        const con::Cell* shown = &t.cells[size_t(r * t.cols)];
        if (std::memcmp(shown, want.data(), want.size() * sizeof(con::Cell)) == 0) continue;
        for (int c = 0; c < t.cols; ++c) {
            if (!t.lastCellSafe && r == t.rows - 1 && c == t.cols - 1) continue;
            if (shown[c] == ModelTerminal::kUnknown || !sameLook(shown[c], want[size_t(c)]))
                fail("a terminal cell does not show what belongs there");
        }
    }
    const bool visible = layout.fits && shape != 0;
    if ((t.cursorShape != 0) != visible) fail("cursor shown or hidden against the console");
    // A cursor on a row that is not shown stands on the first row shown.
    const int shownY = y - 1 < layout.firstRow ? layout.firstRow : y - 1;
    if (visible
        && (t.cursorShape != shape || t.row != layout.top + shownY - layout.firstRow
            || t.col != layout.left + x - 1))
        fail("cursor not where the console has it");
}

con::Cell cellFrom(fuzz::Bytes& in)
{
    const uint8_t ch = in.next();
    return {ch, uint8_t(in.next() & 0x7F)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Bytes in(data, size);
    const uint8_t caps = in.next();
    TokenCodes codes(caps);
    term::Painter painter(codes);
    ModelTerminal terminal;
    terminal.caps = caps;
    static Screen screen;
    screen.cols = con::kCols;
    screen.rows = con::kRows;
    for (auto& row : screen.cells)
        for (auto& cell : row) cell = {' ', 0x17};
    bool sameTerminal = false;  // since the last frame, nothing forced a repaint

    for (bool last = false; !last;) {
        last = in.empty();
        const uint8_t op = last ? 3 : in.next() % 8;
        const int sw = screen.cols, sh = screen.rows;
        if (op == 0) {
            const int cols = 1 + in.next() % 160, rows = 1 + in.next() % 50;
            const bool safe = in.next() & 1;
            if (cols != terminal.cols || rows != terminal.rows || safe != terminal.lastCellSafe)
                sameTerminal = false;
            painter.setSize(cols, rows, safe);
            terminal.resize(cols, rows, safe);
        } else if (op == 1) {
            for (int n = in.next() % 32; n > 0; --n) {
                const int at = (in.next() << 8 | in.next()) % (sh * sw);
                screen.cells[at / sw][at % sw] = cellFrom(in);
            }
        } else if (op == 2) {
            const con::Cell fill = cellFrom(in);
            const int top = in.next() % sh, left = in.next() % sw;
            const int height = 1 + in.next() % (sh - top), width = 1 + in.next() % (sw - left);
            for (int r = top; r < top + height; ++r)
                for (int c = left; c < left + width; ++c) screen.cells[r][c] = fill;
        } else if (op == 3) {
            const int shape = in.next() % 3, x = 1 + in.next() % sw, y = 1 + in.next() % sh;
            terminal.play(painter.frame(screen.shown(), shape, x, y));
            expectShown(terminal, screen, shape, x, y);
            if (sameTerminal && terminal.unchanged)
                fail("a frame writes a glyph into a cell that already looked the same");
            sameTerminal = true;
        } else if (op == 4) {
            painter.invalidate();
            terminal.lose();
            sameTerminal = false;
        } else if (op == 6) {
            // Columns of rows said to have moved sideways, and whether they did.
            const int left = in.next() % sw, right = left + in.next() % (sw - left);
            const int top = in.next() % sh, bottom = top + in.next() % (sh - top);
            const int columns = int8_t(in.next());
            if (in.next() & 1) {
                static Screen old;
                old = screen;
                for (int r = top; r <= bottom; ++r)
                    for (int c = left; c <= right; ++c)
                        if (c + columns >= left && c + columns <= right)
                            screen.cells[r][c] = old.cells[r][c + columns];
            }
            painter.scrolledSideways(left, right, top, bottom, columns);
        } else if (op == 5) {
            // Rows said to have moved, and whether they did.
            const int top = in.next() % sh, bottom = top + in.next() % (sh - top);
            const int lines = int8_t(in.next());
            if (in.next() & 1) {
                static Screen old;
                old = screen;
                for (int r = top; r <= bottom; ++r)
                    if (r + lines >= top && r + lines <= bottom)
                        std::copy(old.cells[r + lines], old.cells[r + lines] + sw, screen.cells[r]);
            }
            painter.scrolled(top, bottom, lines);
        } else {
            // The screen of a larger view, or the classic one again.
            screen.cols = con::kCols + in.next() % (con::kMaxCols - con::kCols + 1);
            screen.rows = con::kRows + in.next() % (con::kMaxRows - con::kRows + 1);
            sameTerminal = false;
        }
    }
    return 0;
}
