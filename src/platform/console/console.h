// Text-console services over an in-memory 80 x 25 screen of code page 437 cells.
// The screen held here is the truth; a backend shows it (terminal) or lets tests
// read it (headless), and supplies the keys.
#pragma once
#include <cstdint>
#include <deque>

class Clock;

namespace con {

constexpr int kCols = 80;
constexpr int kRows = 25;

struct Cell {
    uint8_t ch;  // code page 437 character
    uint8_t attr;  // background (0-7) in bits 4-6, foreground (0-15) in bits 0-3
    bool operator==(const Cell&) const = default;
};

// Where the console's keys come from and where its screen is shown.
class Backend {
public:
    virtual ~Backend() = default;
    // Moves keys that have already arrived into the key buffer; never blocks.
    virtual void pollInput(std::deque<uint8_t>& keys) = 0;
    // Called when the program must wait for a key: shows the screen and blocks
    // until input may have arrived or the clock reaches `deadlineUs`
    // (-1: no deadline). Headless backends fail instead of blocking forever.
    virtual void waitInput(std::deque<uint8_t>& keys, int64_t deadlineUs) = 0;
    // Shows the current screen (changed cells only).
    virtual void present() {}
    virtual void beep() {}
};

// The screen, row-major: screen[row - 1][col - 1].
const Cell (&screen())[kRows][kCols];
Cell cellAt(int col, int row);  // 1-based absolute position

// Attaches the backend and clock (not owned). Resets the screen, window,
// colours, cursor, key buffer and pending timed keys.
void attach(Backend* backend, Clock* clock);
Backend* backend();
Clock& clock();

// A key that arrives by itself at a given time on the console's clock (the
// encoder typing its answer). Keys scheduled for the same time keep their order.
void scheduleKey(int64_t atUs, uint8_t code);
// Puts a key straight into the key buffer, as if typed ahead.
void pushKey(uint8_t code);
// ---- The mouse ----
// A mouse press or wheel step arrives as the extended keystroke 0, key::Mouse;
// its details wait in a queue beside the key buffer, one entry for each such
// keystroke, and become lastMouse() when the keystroke's second code is read.
// So every wait for any key takes a click as a key, and the screens that
// understand the mouse look at lastMouse() when they read key::Mouse.
enum class MouseKind : uint8_t {
    None,  // no mouse keystroke read yet (or one without details)
    Press,  // a button went down
    Double,  // the second press of a double click
    WheelUp,
    WheelDown,
};
struct MouseEvent {
    MouseKind kind = MouseKind::None;
    int button = 0;  // 0 left, 1 middle, 2 right
    int col = 0, row = 0;  // 1-based screen cell
    int64_t atUs = 0;  // when it arrived, on the console's clock
    bool operator==(const MouseEvent&) const = default;
};
// Two presses of one button on one cell at most this far apart are a double
// click.
constexpr int64_t kDoubleClickUs = 400000;
// Puts a mouse keystroke into the key buffer. Backends call it while they move
// input into the buffer, so that it keeps its place among the keys.
void pushMouse(MouseKind kind, int button, int col, int row);
// The details of the mouse keystroke read last.
MouseEvent lastMouse();
// While set, mouse keystrokes are dropped as they arrive, and those already in
// the buffer are dropped at once: nothing but typed keys reaches getch and
// kbhit (the encoder's answers during a transfer). The next wait for a whole
// keystroke (readKeystroke) clears it, as does clearing it here; either first
// reads and drops what has arrived meanwhile.
void setMouseIgnored(bool ignored);
// Where a screen reads with readKeystroke() or getch(), the wheel and the
// second press of a double click (and every further press of a quick series)
// are dropped: they are not clicks of their own. Only a reader of
// readKeystrokeWithWheel() gets them, and a double click only when it took the
// first press the same way; to it a third press is a first one again.

int64_t pausedMs();  // the sum of all delay() arguments since attach
int cursorShape();  // the last _setcursortype value
int cursorX();  // absolute, 1-based
int cursorY();
int textAttr();  // current attribute

}  // namespace con

// The console's colour numbers that the program uses.
enum : int {
    kBlack = 0,
    kBlue = 1,
    kCyan = 3,
    kRed = 4,
    kLightGrey = 7,
    kYellow = 14,
    kWhite = 15,
};

// The services the program's screens and commands use.
void window(int left, int top, int right, int bottom);
void clrscr();
void textcolor(int c);
void textbackground(int c);
void gotoxy(int x, int y);
int wherex();
int wherey();
int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void _setcursortype(int t);
int gettext(int left, int top, int right, int bottom, void* buffer);
int puttext(int left, int top, int right, int bottom, const void* buffer);
int getch();
int kbhit();

// One whole keystroke: a plain code, or key::ext(second code) for an extended
// key, whose two codes are both read.
int readKeystroke();
// The same for a screen that also acts on the wheel and on double clicks.
int readKeystrokeWithWheel();
// Drops every key that waits in the buffer.
void flushKeys();
void delay(unsigned ms);
