#include "platform/console/console.h"

#include "platform/console/key_codes.h"
#include "platform/os/clock.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

namespace con {
namespace {

// A mouse keystroke's details while its keystroke waits in the buffer;
// `settled` once it has reached the front and been let through.
struct QueuedMouse {
    MouseEvent event;
    bool settled = false;
};

// The last press let through: the first half of a possible double click.
struct LastPress {
    bool valid = false;
    MouseEvent event;
    bool takenWithWheel = false;  // by a reader of readKeystrokeWithWheel()
    bool doubled = false;  // a second press followed it: the series goes on
};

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
    std::deque<QueuedMouse> mice;  // one for each mouse keystroke in `keys`
    MouseEvent lastMouse;
    std::deque<KeyEvent> events;  // one for each key event in `keys`
    KeyEvent lastEvent;
    LastPress lastPress;
    bool midKeystroke = false;  // getch gave the 0 of an extended key last
    bool mouseIgnored = false;
    bool wheelWanted = false;  // the reader takes the wheel and double clicks
};

State st;

void clearRect(int l, int t, int r, int b)
{
    if (l > r || t > b) return;
    // One row of blanks, copied to the others.
    Cell* first = &st.screen[t - 1][l - 1];
    std::fill_n(first, r - l + 1, Cell{' ', st.attr});
    for (int y = t + 1; y <= b; ++y)
        std::memcpy(&st.screen[y - 1][l - 1], first, sizeof(Cell) * size_t(r - l + 1));
}

void scrollWindowUp()
{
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

// The codes that do something other than show their glyph.
constexpr std::array<bool, 256> kControlCodes = [] {
    std::array<bool, 256> codes{};
    for (uint8_t c : {7, 8, 10, 13}) codes[c] = true;
    return codes;
}();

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

bool keystrokeAt(size_t i, uint8_t second)
{
    return i + 1 < st.keys.size() && st.keys[i] == 0 && st.keys[i + 1] == second;
}

bool mouseKeystrokeAt(size_t i) { return keystrokeAt(i, key::Mouse); }

// Drops every keystroke with this second code from the buffer, each with the
// details waiting beside it in `details`, in one pass over the buffer, and at
// once when there is none: it runs before every read while the mouse is
// ignored, however many keys wait.
template <class Details>
void dropAll(uint8_t second, std::deque<Details>& details)
{
    // The keystroke whose first code has been read is the reader's.
    const size_t reading = st.midKeystroke && !st.keys.empty() && st.keys.front() == second ? 1 : 0;
    if (details.size() <= reading) return;
    const size_t first = st.midKeystroke && !st.keys.empty() ? 1 : 0;  // the front may be a second code
    size_t from = first, to = first, dropped = 0;
    while (from < st.keys.size()) {
        if (keystrokeAt(from, second)) {
            from += 2;
            ++dropped;
            continue;
        }
        const size_t codes = st.keys[from] == 0 && from + 1 < st.keys.size() ? 2 : 1;
        for (size_t k = 0; k < codes; ++k) st.keys[to++] = st.keys[from++];
    }
    st.keys.resize(to);
    const size_t gone = std::min(dropped, details.size() - reading);
    details.erase(details.begin() + std::ptrdiff_t(reading),
                  details.begin() + std::ptrdiff_t(reading + gone));
}

void dropAllMouse() { dropAll(key::Mouse, st.mice); }

// Whether the reader gets this mouse keystroke; makes a second press a double
// click where it counts as one.
bool letThrough(MouseEvent& e)
{
    switch (e.kind) {
    case MouseKind::WheelUp:
    case MouseKind::WheelDown: return st.wheelWanted;
    case MouseKind::Press: {
        // Only the left button alone clicks: the middle one (X's paste), the
        // right one and presses with Shift, Alt or Ctrl held are no click at
        // all, and no part of a double click either.
        if (e.button != 0 || e.modified) return false;
        LastPress& p = st.lastPress;
        const bool second = p.valid && p.event.col == e.col && p.event.row == e.row
            && e.atUs - p.event.atUs <= kDoubleClickUs;
        // A further press of a quick series (a triple click) starts afresh on
        // a screen that takes double clicks; elsewhere it is no click of its
        // own, like the second: a double click that opened the picture must
        // not pick a key with its third press.
        if (!second || (p.doubled && st.wheelWanted)) {
            p = {true, e, st.wheelWanted};
            return true;
        }
        p.event.atUs = e.atUs;
        if (p.doubled) return false;
        // The second press of a double click: a click of its own nowhere, a
        // double click only for a screen that also took the first press.
        p.doubled = true;
        if (!st.wheelWanted || !p.takenWithWheel) return false;
        e.kind = MouseKind::Double;
        return true;
    }
    default: return true;
    }
}

// Decides on a mouse keystroke at the front of the buffer before its first
// code is read: let through, or dropped with its details.
void settleFront()
{
    while (!st.midKeystroke && mouseKeystrokeAt(0) && !st.mice.empty() && !st.mice.front().settled) {
        QueuedMouse& q = st.mice.front();
        if (letThrough(q.event)) {
            q.settled = true;
            return;
        }
        st.keys.erase(st.keys.begin(), st.keys.begin() + 2);
        st.mice.pop_front();
    }
}

// Delivers the timed keys that are due and whatever the backend has received.
void pump()
{
    if (st.clock) {
        const int64_t now = st.clock->nowUs();
        while (!st.timed.empty() && st.timed.begin()->first <= now) {
            st.keys.push_back(st.timed.begin()->second);
            st.timed.erase(st.timed.begin());
        }
    }
    if (st.backend) st.backend->pollInput(st.keys);
    if (st.mouseIgnored)
        dropAllMouse();
    else
        settleFront();
}

// Takes the front code out of the buffer, the details of a mouse keystroke
// with its second code.
uint8_t takeKey()
{
    const uint8_t c = st.keys.front();
    st.keys.pop_front();
    if (!st.midKeystroke) {
        st.midKeystroke = c == 0;
        return c;
    }
    st.midKeystroke = false;
    if (c == key::Mouse) {
        st.lastMouse = MouseEvent{};
        if (!st.mice.empty()) {
            st.lastMouse = st.mice.front().event;
            st.mice.pop_front();
        }
    }
    if (c == key::Exact) {
        st.lastEvent = KeyEvent{};
        if (!st.events.empty()) {
            st.lastEvent = st.events.front();
            st.events.pop_front();
        }
    }
    return c;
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
    st.mice.clear();
    st.lastMouse = MouseEvent{};
    st.lastPress = LastPress{};
    st.events.clear();
    st.lastEvent = KeyEvent{};
    st.midKeystroke = false;
    st.mouseIgnored = false;
    st.wheelWanted = false;
    clearRect(1, 1, kCols, kRows);
}

Backend* backend() { return st.backend; }

void rowsScrolled(int top, int bottom, int lines)
{
    if (st.backend) st.backend->scrolled(top, bottom, lines);
}

Clock& clock()
{
    if (!st.clock) throw std::logic_error("console has no clock");
    return *st.clock;
}

void scheduleKey(int64_t atUs, uint8_t code) { st.timed.emplace(atUs, code); }
void pushKey(uint8_t code) { st.keys.push_back(code); }

void pushMouse(MouseKind kind, int button, int col, int row, bool modified)
{
    if (st.mouseIgnored) return;
    st.keys.push_back(0);
    st.keys.push_back(key::Mouse);
    st.mice.push_back({MouseEvent{kind, button, col, row, st.clock ? st.clock->nowUs() : 0, modified}});
}

MouseEvent lastMouse() { return st.lastMouse; }

void setMouseIgnored(bool ignored)
{
    if (!ignored && st.mouseIgnored) pump();  // what came meanwhile goes too
    st.mouseIgnored = ignored;
    if (ignored) dropAllMouse();
}

KeySource listenToKeys(bool on)
{
    const KeySource source = st.backend ? st.backend->listen(on) : KeySource::Terminal;
    if (!on) dropAll(key::Exact, st.events);
    return source;
}

KeySource keySource() { return st.backend ? st.backend->keySource() : KeySource::Terminal; }

void pushKeyEvent(const KeyEvent& event)
{
    st.keys.push_back(0);
    st.keys.push_back(key::Exact);
    st.events.push_back(event);
}

KeyEvent lastKeyEvent() { return st.lastEvent; }

int64_t pausedMs() { return st.pausedMs; }
int cursorShape() { return st.cursorShape; }
int cursorX() { return st.cx; }
int cursorY() { return st.cy; }
int textAttr() { return st.attr; }

}  // namespace con

using con::st;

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

void textcolor(int c) { st.attr = uint8_t((st.attr & 0x70) | (c & 0x0F)); }
void textbackground(int c) { st.attr = uint8_t((st.attr & 0x0F) | ((c & 0x07) << 4)); }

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
            const char c = p[1] == 'c' ? char(va_arg(ap, int)) : '%';
            con::putCodes(&c, 1);
            ++n;
        }
        p += 2;
    }
    return true;
}

}  // namespace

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
    va_copy(ap2, ap);
    n = std::vsnprintf(small, sizeof small, format, ap);
    va_end(ap);
    if (n < 0) {
        va_end(ap2);
        return n;
    }
    const char* text = small;
    std::vector<char> big;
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
        if (!st.keys.empty()) return con::takeKey();
        const int64_t deadline = st.timed.empty() ? -1 : st.timed.begin()->first;
        if (!st.backend) throw std::logic_error("console has no backend");
        st.lastDeadline = -1;  // a wait for a key ends a run of pauses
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
    // A wait for a whole keystroke is where the user answers again: the
    // encoder's answers are read with getch and kbhit only.
    con::setMouseIgnored(false);
    const int first = getch();
    return first == 0 ? key::ext(getch()) : first;
}

int readKeystrokeWithWheel()
{
    struct Wanted {
        Wanted() { st.wheelWanted = true; }
        ~Wanted() { st.wheelWanted = false; }
    } wanted;
    return readKeystroke();
}

void flushKeys()
{
    // What waits goes code by code (a mouse keystroke among them as a reader
    // would take it), asking the backend for more only once the buffer is
    // empty: a paste of a million keys costs a million steps, not a million
    // trips to the terminal.
    con::pump();
    while (!st.keys.empty()) {
        while (!st.keys.empty()) {
            con::takeKey();
            if (!st.mouseIgnored) con::settleFront();
        }
        con::pump();
    }
}

void delay(unsigned ms)
{
    if (st.backend) st.backend->present(con::view());
    st.pausedMs += ms;
    Clock& c = con::clock();
    // A pause that follows another at once counts from where that one was meant
    // to end, so that the sleeper's wake-up lateness does not add up over the
    // thousands of pauses of an encoder transfer.
    const int64_t now = c.nowUs();
    int64_t start = now;
    if (st.lastDeadline >= 0 && now >= st.lastDeadline && now - st.lastDeadline < 1000)
        start = st.lastDeadline;
    st.lastDeadline = start + int64_t(ms) * 1000;
    c.sleepUntilUs(st.lastDeadline);
}
