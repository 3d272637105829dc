/*
 * Keeps a text screen in memory as character and attribute cells, and a buffer of key codes for
 * the program to read. Printed text passes byte by byte through putCode, which writes at the
 * cursor and wraps or scrolls inside the current window. Keys arrive by pushKey, from the backend,
 * or from a timed list once the clock reaches them; getch and kbhit pump the last two into the
 * buffer before looking at it. Everything shares one State, which attach resets, so a clock must
 * be attached before delay, and a backend before getch has to wait.
 */
#include "platform/console.h"

#include "platform/clock.h"
#include "platform/key_codes.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

namespace con {
namespace {

// Window and cursor are 1-based, so array accesses subtract 1. The cursor stays inside the window:
// window() homes it and gotoxy refuses positions outside.
struct State {
    Cell screen[kRows][kCols];
    int left = 1, top = 1, right = kCols, bottom = kRows;  // current window, absolute
    int cx = 1, cy = 1;  // cursor, absolute
    uint8_t attr = 0x07;
    int cursorShape = 2;
    std::deque<uint8_t> keys;
    std::multimap<int64_t, uint8_t> timed;
    Backend* backend = nullptr;
    Clock* clock = nullptr;
    int64_t lastDeadline = -1;  // where the last pause was meant to end
    int64_t pausedMs = 0;  // all pauses asked for since attach
};

State st;

// Blanks take the current attribute, so a clear paints the current background. Bounds are the
// caller's duty.
void clearRect(int l, int t, int r, int b)
{
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) st.screen[y - 1][x - 1] = Cell{' ', st.attr};
}

void scrollWindowUp()
{
    // Going downwards, each row is read before it is overwritten. A one-row window skips the loop
    // and is just cleared.
    for (int y = st.top; y < st.bottom; ++y)
        std::memcpy(&st.screen[y - 1][st.left - 1], &st.screen[y][st.left - 1],
                    sizeof(Cell) * size_t(st.right - st.left + 1));
    clearRect(st.left, st.bottom, st.right, st.bottom);
}

void lineFeed()
{
    if (++st.cy > st.bottom) {
        st.cy = st.bottom;
        scrollWindowUp();
    }
}

void putCode(uint8_t c)
{
    switch (c) {
    case 7:
        if (st.backend) st.backend->beep();
        return;
    case 8:
        // Moves without erasing, and stops at the window's left edge.
        if (st.cx > st.left) --st.cx;
        return;
    case 10: lineFeed(); return;
    case 13: st.cx = st.left; return;
    default:
        st.screen[st.cy - 1][st.cx - 1] = Cell{c, st.attr};
        // Wraps as soon as the last column is filled, not at the next character: writing the
        // window's bottom right cell scrolls it at once.
        if (++st.cx > st.right) {
            st.cx = st.left;
            lineFeed();
        }
    }
}

// Delivers the timed keys that are due and whatever the backend has received.
void pump()
{
    if (st.clock) {
        const int64_t now = st.clock->nowUs();
        // The map is ordered by time, and keys with equal times keep the order they were scheduled
        // in.
        while (!st.timed.empty() && st.timed.begin()->first <= now) {
            st.keys.push_back(st.timed.begin()->second);
            st.timed.erase(st.timed.begin());
        }
    }
    if (st.backend) st.backend->pollInput(st.keys);
}

bool validRect(int l, int t, int r, int b)
{
    return l >= 1 && t >= 1 && r <= kCols && b <= kRows && l <= r && t <= b;
}

}  // namespace

const Cell (&screen())[kRows][kCols] { return st.screen; }

Cell cellAt(int col, int row)
{
    if (col < 1 || col > kCols || row < 1 || row > kRows) throw std::out_of_range("cellAt");
    return st.screen[row - 1][col - 1];
}

void attach(Backend* backend, Clock* clock)
{
    st.backend = backend;
    st.clock = clock;
    st.left = st.top = 1;
    st.right = kCols;
    st.bottom = kRows;
    st.cx = st.cy = 1;
    st.attr = 0x07;
    st.cursorShape = 2;
    st.keys.clear();
    st.timed.clear();
    st.lastDeadline = -1;
    st.pausedMs = 0;
    clearRect(1, 1, kCols, kRows);
}

Backend* backend() { return st.backend; }

Clock& clock()
{
    if (!st.clock) throw std::logic_error("console has no clock");
    return *st.clock;
}

void scheduleKey(int64_t atUs, uint8_t code) { st.timed.emplace(atUs, code); }
void pushKey(uint8_t code) { st.keys.push_back(code); }
int64_t pausedMs() { return st.pausedMs; }
int cursorShape() { return st.cursorShape; }
int cursorX() { return st.cx; }
int cursorY() { return st.cy; }
int textAttr() { return st.attr; }

}  // namespace con

using con::st;

void window(int left, int top, int right, int bottom)
{
    // A bad rectangle leaves both window and cursor as they were.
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

// With attribute 0x07, textbackground(1) gives 0x17 and then textcolor(14) gives 0x1E. Bit 7 is
// dropped by both.
void textcolor(int c) { st.attr = uint8_t((st.attr & 0x70) | (c & 0x0F)); }
void textbackground(int c) { st.attr = uint8_t((st.attr & 0x0F) | ((c & 0x07) << 4)); }

void gotoxy(int x, int y)
{
    // Window-relative to absolute: with left = 10, x = 5 is column 14.
    const int ax = st.left + x - 1, ay = st.top + y - 1;
    if (x < 1 || y < 1 || ax > st.right || ay > st.bottom) return;
    st.cx = ax;
    st.cy = ay;
}

int wherex() { return st.cx - st.left + 1; }
int wherey() { return st.cy - st.top + 1; }

int cprintf(const char* format, ...)
{
    char small[256];
    va_list ap;
    va_start(ap, format);
    va_list ap2;
    // The first vsnprintf uses up ap, so a second pass needs its own copy.
    va_copy(ap2, ap);
    const int n = std::vsnprintf(small, sizeof small, format, ap);
    va_end(ap);
    if (n < 0) {
        va_end(ap2);
        return n;
    }
    const char* text = small;
    std::vector<char> big;
    // n leaves out the terminator: 255 characters still fit, 256 need the larger buffer.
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

// Takes absolute positions, whatever the window, and fills two bytes per cell: 4000 for the full
// screen.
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

int getch()
{
    for (;;) {
        con::pump();
        if (!st.keys.empty()) {
            const uint8_t c = st.keys.front();
            st.keys.pop_front();
            return c;
        }
        const int64_t deadline = st.timed.empty() ? -1 : st.timed.begin()->first;
        // Reached only with an empty buffer, so keys already queued can be read without a backend.
        if (!st.backend) throw std::logic_error("console has no backend");
        st.lastDeadline = -1;  // a wait for a key ends a run of pauses
        // The wait may end with no key, or because a timed key is due; the next turn's pump
        // delivers that one.
        st.backend->waitInput(st.keys, deadline);
    }
}

int kbhit()
{
    con::pump();
    return st.keys.empty() ? 0 : 1;
}

int readKeystroke()
{
    const int first = getch();
    // A 0 announces an extended key, whose second code is read by another getch, which may block.
    return first == 0 ? key::ext(getch()) : first;
}

// Timed keys not yet due survive this.
void flushKeys()
{
    while (kbhit()) getch();
}

void delay(unsigned ms)
{
    if (st.backend) st.backend->present();
    st.pausedMs += ms;
    Clock& c = con::clock();
    // A pause that follows another at once counts from where that one was meant
    // to end, so that the sleeper's wake-up lateness does not add up over the
    // thousands of pauses of an encoder transfer.
    const int64_t now = c.nowUs();
    int64_t start = now;
    // After delay(10) from 0, a wake-up at 10300 us makes the next delay(10) end at 20000, not
    // 20300. A gap of 1000 us or more starts afresh from now.
    if (st.lastDeadline >= 0 && now >= st.lastDeadline && now - st.lastDeadline < 1000)
        start = st.lastDeadline;
    // Widened before multiplying, as a long pause in microseconds would overflow 32 bits.
    st.lastDeadline = start + int64_t(ms) * 1000;
    c.sleepUntilUs(st.lastDeadline);
}
