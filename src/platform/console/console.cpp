// The console's screen and its drawing services; the key input is apart
// (key_input.cpp).
#include "platform/console/console.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace con {
namespace {

// Positions are 1-based and absolute, the array is 0-based, hence the "- 1" at each access. The
// window stays inside the shown part and the cursor inside the window; the output functions rely
// on both and do not check again.
struct State {
    Cell screen[kMaxRows][kMaxCols];
    int cols = kCols, rows = kRows;  // the part shown
    int left = 1, top = 1, right = kCols, bottom = kRows;  // current window, absolute
    int cx = 1, cy = 1;  // cursor, absolute
    uint8_t attr = 0x07;
    int cursorShape = 2;
    Backend* backend = nullptr;
};

State st;

// Blanks an inclusive rectangle in the current colours; an empty one is left alone. It does no
// bounds check of its own.
void clearRect(int l, int t, int r, int b)
{
    if (l > r || t > b) return;
    // One row of blanks, copied to the others.
    Cell* first = &st.screen[t - 1][l - 1];
    std::fill_n(first, r - l + 1, Cell{' ', st.attr});
    for (int y = t + 1; y <= b; ++y)
        std::memcpy(&st.screen[y - 1][l - 1], first, sizeof(Cell) * size_t(r - l + 1));
}

// Copies from the top down, so that each row is read before it is overwritten. The freed bottom
// row takes the current colours, not those of the text that moved. A window of one row is just
// cleared.
void scrollWindowUp()
{
    for (int y = st.top; y < st.bottom; ++y)
        std::memcpy(&st.screen[y - 1][st.left - 1], &st.screen[y][st.left - 1],
                    sizeof(Cell) * size_t(st.right - st.left + 1));
    clearRect(st.left, st.bottom, st.right, st.bottom);
}

// Keeps the column: starting a new line at the left edge takes code 13 as well.
void lineFeed()
{
    if (++st.cy > st.bottom) {
        st.cy = st.bottom;
        scrollWindowUp();
    }
}

// The codes that do something other than show their glyph.
constexpr std::array<bool, 256> kControlCodes = [] {
    std::array<bool, 256> codes{};
    for (uint8_t c : {7, 8, 10, 13}) codes[c] = true;
    return codes;
}();

// A glyph in the window's last column wraps at once, not when the next one comes. So filling the
// bottom right cell scrolls the window and leaves the cursor at the start of the now blank bottom
// row.
void putCode(uint8_t c)
{
    if (!kControlCodes[c]) {
        st.screen[st.cy - 1][st.cx - 1] = Cell{c, st.attr};
        if (++st.cx > st.right) {
            st.cx = st.left;
            lineFeed();
        }
        return;
    }
    switch (c) {
    case 7:
        if (st.backend) st.backend->beep();
        return;
    case 8:
        // Moves back without erasing, and not past the window's left edge to the row above.
        if (st.cx > st.left) --st.cx;
        return;
    case 10: lineFeed(); return;
    default: st.cx = st.left; return;  // 13
    }
}

// The same for a run of codes: those that show a glyph go straight into the
// row, as far as the window's edge.
void putCodes(const char* text, size_t n)
{
    while (n > 0) {
        const uint8_t c = uint8_t(*text);
        // The last column goes through putCode, which does the wrapping. Past this test there is
        // room for at least one glyph, so the run below cannot be empty and the loop moves on.
        // With the right edge at 80 and the cursor at 75, ten glyphs split into five for columns
        // 75 to 79, one by putCode in column 80, and four on the next row.
        if (kControlCodes[c] || st.cx == st.right) {
            putCode(c);
            ++text;
            --n;
            continue;
        }
        size_t run = 0;
        const size_t room = size_t(st.right - st.cx);  // leaves the last column to putCode
        Cell* cell = &st.screen[st.cy - 1][st.cx - 1];
        while (run < n && run < room && !kControlCodes[uint8_t(text[run])]) {
            cell[run] = Cell{uint8_t(text[run]), st.attr};
            ++run;
        }
        st.cx += int(run);
        text += run;
        n -= run;
    }
}

// Tests against the shown size, not the array's: column 100 is refused while the screen is 80
// wide.
bool validRect(int l, int t, int r, int b)
{
    return l >= 1 && t >= 1 && r <= st.cols && b <= st.rows && l <= r && t <= b;
}

}  // namespace

const Cell (&screen())[kMaxRows][kMaxCols] { return st.screen; }

Cell cellAt(int col, int row)
{
    if (col < 1 || col > st.cols || row < 1 || row > st.rows) throw std::out_of_range("cellAt");
    return st.screen[row - 1][col - 1];
}

int cols() { return st.cols; }
int rows() { return st.rows; }

// Out-of-range sizes are clamped, not refused: 200 columns become 122. The old contents are lost
// even when the size stays the same.
void setScreenSize(int cols, int rows)
{
    st.cols = std::clamp(cols, 1, kMaxCols);
    st.rows = std::clamp(rows, 1, kMaxRows);
    st.left = st.top = 1;
    st.right = st.cols;
    st.bottom = st.rows;
    st.cx = st.cy = 1;
    clearRect(1, 1, kMaxCols, kMaxRows);  // what lies beyond too, for a later larger screen
}

bool terminalSize(int& cols, int& rows) { return st.backend && st.backend->terminalSize(cols, rows); }

void attach(Backend* backend, Clock* clock)
{
    st.backend = backend;
    // The colours must be reset before setScreenSize, which blanks the screen in them.
    st.attr = 0x07;
    st.cursorShape = 2;
    attachInput(clock);
    setScreenSize(kCols, kRows);
}

Backend* backend() { return st.backend; }

void rowsScrolled(int top, int bottom, int lines)
{
    if (st.backend) st.backend->scrolled(top, bottom, lines);
}

void columnsScrolled(int left, int right, int top, int bottom, int columns)
{
    if (st.backend) st.backend->scrolledSideways(left, right, top, bottom, columns);
}

int cursorShape() { return st.cursorShape; }
int cursorX() { return st.cx; }
int cursorY() { return st.cy; }
int textAttr() { return st.attr; }

}  // namespace con

using con::st;

// Takes absolute positions, not ones relative to the current window. A rectangle that does not fit
// is ignored, and the old window and cursor stay.
void window(int left, int top, int right, int bottom)
{
    if (!con::validRect(left, top, right, bottom)) return;
    st.left = left;
    st.top = top;
    st.right = right;
    st.bottom = bottom;
    st.cx = left;
    st.cy = top;
}

void clrscr()
{
    con::clearRect(st.left, st.top, st.right, st.bottom);
    st.cx = st.left;
    st.cy = st.top;
}

// Each of these two replaces its own half of the attribute: from 0x07, textbackground(1) gives
// 0x17, then textcolor(14) gives 0x1E. Cells already drawn keep their colours.
void textcolor(int c) { st.attr = uint8_t((st.attr & 0x70) | (c & 0x0F)); }
void textbackground(int c) { st.attr = uint8_t((st.attr & 0x0F) | ((c & 0x07) << 4)); }

// Counts from the window's corner: in a window starting at column 10, x = 3 is screen column 12. A
// target outside the window leaves the cursor where it was.
void gotoxy(int x, int y)
{
    const int ax = st.left + x - 1, ay = st.top + y - 1;
    if (x < 1 || y < 1 || ax > st.right || ay > st.bottom) return;
    st.cx = ax;
    st.cy = ay;
}

int wherex() { return st.cx - st.left + 1; }
int wherey() { return st.cy - st.top + 1; }

namespace {

// Output of a format of plain characters, %s and %c alone: no formatting
// needed. False, and nothing written, for any other format.
bool writeSimple(const char* format, va_list ap, int& n)
{
    // The whole format is checked before an argument is taken, because after false the caller
    // still formats from the same `ap`. A width as in "%5s" or a lone "%" at the end is refused
    // here, so the second pass can step over two characters each time.
    for (const char* p = format; *p; ++p)
        if (*p == '%' && p[1] != 's' && p[1] != 'c' && p[1] != '%') return false;
    n = 0;
    for (const char* p = format; *p;) {
        if (*p != '%') {
            const size_t run = std::strcspn(p, "%");
            con::putCodes(p, run);
            n += int(run);
            p += run;
            continue;
        }
        if (p[1] == 's') {
            const char* text = va_arg(ap, const char*);
            if (!text) text = "(null)";  // as the C library prints it
            const size_t len = std::strlen(text);
            con::putCodes(text, len);
            n += int(len);
        } else {
            // A char travels through "..." as an int, so it has to be fetched as one.
            const char c = p[1] == 'c' ? char(va_arg(ap, int)) : '%';
            con::putCodes(&c, 1);
            ++n;
        }
        p += 2;
    }
    return true;
}

}  // namespace

// Returns the number of codes written, as printf does, or a negative value with nothing shown when
// formatting fails. Control codes act in either path.
int cprintf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int n = 0;
    if (writeSimple(format, ap, n)) {
        va_end(ap);
        return n;
    }
    char small[256];
    va_list ap2;
    // The first vsnprintf uses up `ap`, so a second try for long text needs its own copy.
    va_copy(ap2, ap);
    n = std::vsnprintf(small, sizeof small, format, ap);
    va_end(ap);
    if (n < 0) {
        va_end(ap2);
        return n;
    }
    const char* text = small;
    std::vector<char> big;
    // `n` leaves out the closing zero: 255 characters still fit in `small`, 256 do not.
    if (size_t(n) >= sizeof small) {
        big.resize(size_t(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, ap2);
        text = big.data();
    }
    va_end(ap2);
    for (int i = 0; i < n; ++i) con::putCode(uint8_t(text[i]));
    return n;
}

void _setcursortype(int t) { st.cursorShape = t; }

// Writes two bytes a cell, character then attribute, row by row, so the caller's buffer must hold
// 2 x width x height: 4000 bytes for 80 x 25. Positions are absolute. On 0 the buffer is
// untouched.
int gettext(int left, int top, int right, int bottom, void* buffer)
{
    if (!con::validRect(left, top, right, bottom)) return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            *out++ = st.screen[y - 1][x - 1].ch;
            *out++ = st.screen[y - 1][x - 1].attr;
        }
    return 1;
}

// Reads the layout gettext writes, so a saved block needs a rectangle of the same width and
// height. The bytes go straight into the cells: codes such as 10 are stored as glyphs, and the
// cursor and current colours stay.
int puttext(int left, int top, int right, int bottom, const void* buffer)
{
    if (!con::validRect(left, top, right, bottom)) return 0;
    const auto* in = static_cast<const uint8_t*>(buffer);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            st.screen[y - 1][x - 1].ch = *in++;
            st.screen[y - 1][x - 1].attr = *in++;
        }
    return 1;
}
