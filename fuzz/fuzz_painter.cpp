// Random screens, terminal sizes, repaints and cursors through the painter,
// whose output is played on a model terminal that knows only what it was told:
// a glyph lands where the cursor stands, in the colours last set, and after
// the last column the cursor is anywhere.
//
// Input: operations until it runs out, each a byte and its arguments: a new
// terminal size (columns, rows, whether the bottom-right cell may be written),
// cells changed one by one or a rectangle filled, a frame with a cursor, a
// forced repaint (the terminal's contents lost). A frame ends the input.
//
// Checks after every frame: the terminal shows the screen centred and blank
// around it, or the notice when it is too small; the cursor is where the
// console has it, or hidden; every glyph was written at a known place with
// explicit colours, never into a bottom-right cell that would scroll; and a
// frame after another on the same terminal sends exactly the changed cells.
#include "input_bytes.h"
#include "platform/terminal/painter.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_painter: %s\n", what);
    std::abort();
}

constexpr char kMove = 1, kGlyph = 2, kPen = 3, kCursor = 4;

// Control strings of fixed length, so that the output parses back.
class TokenCodes : public term::Codes {
public:
    std::string moveTo(int row, int col) const override { return {kMove, char(row), char(col)}; }
    std::string pen(uint8_t attr) const override { return {kPen, char(attr)}; }
    std::string glyph(uint8_t code) const override { return {kGlyph, char(code)}; }
    std::string cursor(int shape) const override { return {kCursor, char(shape)}; }
};

// What a terminal shows, known only from the bytes it was sent.
struct ModelTerminal {
    static constexpr con::Cell kUnknown{0, 0xFF};  // no painter ever writes this
    int cols = con::kCols, rows = con::kRows;
    bool lastCellSafe = true;
    std::vector<con::Cell> cells = std::vector<con::Cell>(size_t(cols * rows), kUnknown);
    int row = -1, col = -1;  // -1: unknown
    int pen = -1;
    int cursorShape = -1;
    int glyphsWritten = 0;

    con::Cell& at(int r, int c) { return cells[size_t(r * cols + c)]; }
    void resize(int c, int r, bool safe)
    {
        if (c == cols && r == rows && safe == lastCellSafe) return;
        cols = c;
        rows = r;
        lastCellSafe = safe;
        cells.assign(size_t(cols * rows), kUnknown);
        row = col = -1;
    }
    void lose()
    {
        cells.assign(cells.size(), kUnknown);
        row = col = -1;
    }
    void play(const std::string& out)
    {
        glyphsWritten = 0;
        for (size_t i = 0; i < out.size();) {
            const char token = out[i];
            if (token == kMove && i + 2 < out.size()) {
                row = uint8_t(out[i + 1]);
                col = uint8_t(out[i + 2]);
                if (row >= rows || col >= cols) fail("cursor moved off the terminal");
                i += 3;
            } else if (token == kPen && i + 1 < out.size()) {
                pen = uint8_t(out[i + 1]);
                i += 2;
            } else if (token == kCursor && i + 1 < out.size()) {
                cursorShape = uint8_t(out[i + 1]);
                i += 2;
            } else if (token == kGlyph && i + 1 < out.size()) {
                if (row < 0) fail("glyph written where the cursor is not known");
                if (pen < 0) fail("glyph written without explicit colours");
                if (!lastCellSafe && row == rows - 1 && col == cols - 1)
                    fail("bottom-right cell written on a terminal that scrolls then");
                at(row, col) = {uint8_t(out[i + 1]), uint8_t(pen)};
                ++glyphsWritten;
                if (++col == cols) row = col = -1;
                i += 2;
            } else {
                fail("output that is no control string of the terminal");
            }
        }
    }
};

using Screen = term::Painter::Screen;

void expectShown(const ModelTerminal& t, const Screen& screen, int shape, int x, int y)
{
    const term::Layout layout = term::layoutFor(t.cols, t.rows);
    // The notice as text at its places, blanks elsewhere.
    std::vector<std::string> noticeRows(size_t(t.rows), std::string(size_t(t.cols), ' '));
    for (const term::NoticeLine& line : term::tooSmallNotice(t.cols, t.rows))
        noticeRows[size_t(line.row)].replace(size_t(line.col), line.text.size(), line.text);
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c) {
            if (!t.lastCellSafe && r == t.rows - 1 && c == t.cols - 1) continue;
            con::Cell want{' ', 0x07};
            // With 24 rows the banner (screen row 1) is not shown.
            const int sr = r - layout.top + layout.firstRow, sc = c - layout.left;
            if (layout.fits && sr >= layout.firstRow && sr < con::kRows && sc >= 0 && sc < con::kCols)
                want = screen[sr][sc];
            else if (!layout.fits)
                want.ch = uint8_t(noticeRows[size_t(r)][size_t(c)]);
            if (t.cells[size_t(r * t.cols + c)] != want)
                fail("a terminal cell does not show what belongs there");
        }
    const bool shown = layout.fits && shape != 0;
    if ((t.cursorShape != 0) != shown) fail("cursor shown or hidden against the console");
    // A cursor on a row that is not shown stands on the first row shown.
    const int shownY = y - 1 < layout.firstRow ? layout.firstRow : y - 1;
    if (shown
        && (t.cursorShape != shape || t.row != layout.top + shownY - layout.firstRow
            || t.col != layout.left + x - 1))
        fail("cursor not where the console has it");
}

// Cells that differ on the rows the layout shows.
int changedCells(const Screen& a, const Screen& b, int firstRow)
{
    int n = 0;
    for (int r = firstRow; r < con::kRows; ++r)
        for (int c = 0; c < con::kCols; ++c) n += a[r][c] != b[r][c];
    return n;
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
    TokenCodes codes;
    term::Painter painter(codes);
    ModelTerminal terminal;
    static Screen screen, lastFramed;
    for (auto& row : screen)
        for (auto& cell : row) cell = {' ', 0x17};
    bool sameTerminal = false;  // since the last frame, nothing forced a repaint

    for (bool last = false; !last;) {
        last = in.empty();
        const uint8_t op = last ? 3 : in.next() % 5;
        if (op == 0) {
            const int cols = 1 + in.next() % 220, rows = 1 + in.next() % 70;
            const bool safe = in.next() & 1;
            if (cols != terminal.cols || rows != terminal.rows || safe != terminal.lastCellSafe)
                sameTerminal = false;
            painter.setSize(cols, rows, safe);
            terminal.resize(cols, rows, safe);
        } else if (op == 1) {
            for (int n = in.next() % 32; n > 0; --n) {
                const int at = (in.next() << 8 | in.next()) % (con::kRows * con::kCols);
                screen[at / con::kCols][at % con::kCols] = cellFrom(in);
            }
        } else if (op == 2) {
            const con::Cell fill = cellFrom(in);
            const int top = in.next() % con::kRows, left = in.next() % con::kCols;
            const int height = 1 + in.next() % (con::kRows - top),
                      width = 1 + in.next() % (con::kCols - left);
            for (int r = top; r < top + height; ++r)
                for (int c = left; c < left + width; ++c) screen[r][c] = fill;
        } else if (op == 3) {
            const int shape = in.next() % 3, x = 1 + in.next() % con::kCols, y = 1 + in.next() % con::kRows;
            const std::string out = painter.frame(screen, shape, x, y);
            terminal.play(out);
            expectShown(terminal, screen, shape, x, y);
            if (sameTerminal && term::layoutFor(terminal.cols, terminal.rows).fits) {
                const term::Layout layout = painter.layout();
                int changed = changedCells(screen, lastFramed, layout.firstRow);
                const int br = (terminal.rows - 1) - layout.top + layout.firstRow,
                          bc = (terminal.cols - 1) - layout.left;
                if (!terminal.lastCellSafe && br < con::kRows && bc < con::kCols
                    && screen[br][bc] != lastFramed[br][bc])
                    --changed;
                if (terminal.glyphsWritten != changed)
                    fail("a frame sends other cells than those that changed");
            }
            std::copy(&screen[0][0], &screen[0][0] + con::kRows * con::kCols, &lastFramed[0][0]);
            sameTerminal = true;
        } else {
            painter.invalidate();
            terminal.lose();
            sameTerminal = false;
        }
    }
    return 0;
}
