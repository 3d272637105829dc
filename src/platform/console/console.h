// Text-console services over an in-memory screen of code page 437 cells: 80 x 25,
// or larger (up to kMaxCols x kMaxRows) where the program asks for it.
// The screen held here is the truth; a backend shows it (terminal) or lets tests
// read it (headless), and supplies the inputs (key_input.h, the part of the
// console that draws nothing).
#pragma once
#include "platform/console/input_queue.h"
#include "platform/console/key_input.h"

#include <cstdint>

class Clock;

namespace con {

// The classic screen's size, the size after attach().
constexpr int kCols = 80;
constexpr int kRows = 25;
// The largest screen the console holds.
constexpr int kMaxCols = 122;
constexpr int kMaxRows = 46;

struct Cell {
    uint8_t ch;  // code page 437 character
    uint8_t attr;  // background (0-7) in bits 4-6, foreground (0-15) in bits 0-3
    bool operator==(const Cell&) const = default;
};

// The screen as a backend shows it: its cells, `cols` by `rows`, row-major
// with `stride` cells from the start of one row to the next, and the cursor
// (the last _setcursortype value, 0 hidden; its absolute 1-based position).
struct View {
    const Cell* cells;
    int cols, rows, stride;
    int cursorShape, cursorX, cursorY;
    const Cell* row(int r) const { return cells + r * stride; }  // 0-based
};

// Where the console's inputs come from and where its screen is shown.
class Backend {
public:
    virtual ~Backend() = default;
    // Moves inputs that have already arrived into the queue, in their order;
    // never blocks. `view` is the screen as it stands, for a redraw the
    // terminal may ask for meanwhile.
    virtual void pollInput(InputQueue& inputs, const View& view) = 0;
    // Called when the program must wait for a key: shows `view` and blocks
    // until input may have arrived or the clock reaches `deadlineUs`
    // (-1: no deadline). Headless backends fail instead of blocking forever.
    virtual void waitInput(InputQueue& inputs, int64_t deadlineUs, const View& view) = 0;
    // Shows the screen it is handed (changed cells only).
    virtual void present(const View&) {}
    virtual void beep() {}
    // See rowsScrolled() and columnsScrolled().
    virtual void scrolled(int /*top*/, int /*bottom*/, int /*lines*/) {}
    virtual void scrolledSideways(int /*left*/, int /*right*/, int /*top*/, int /*bottom*/, int /*columns*/)
    {
    }
    // Starts or stops listening to the keyboard itself (listenToKeys,
    // key_input.h); the source listened to, Terminal for none.
    virtual KeySource listen(bool) { return KeySource::Terminal; }
    // The source listened to now: it may fall back to another while
    // listening, when the one opened goes away.
    virtual KeySource keySource() const { return KeySource::Terminal; }
    // The size of the terminal the screen is shown on, in cells; false where
    // there is none. A backend whose size changes says so with
    // terminalResized() (key_input.h).
    virtual bool terminalSize(int& /*cols*/, int& /*rows*/) const { return false; }
};

// The screen, row-major: screen[row - 1][col - 1], of which the first rows()
// rows and cols() columns are shown.
const Cell (&screen())[kMaxRows][kMaxCols];
Cell cellAt(int col, int row);  // 1-based absolute position
int cols();
int rows();
// Makes the screen cols x rows (each from 1 to the largest), all of it blank
// in the current colours, the window the whole screen and the cursor at its
// top-left corner.
void setScreenSize(int cols, int rows);
// The terminal's size, as the backend knows it; false (and cols and rows
// untouched) where it does not.
bool terminalSize(int& cols, int& rows);

// Attaches the backend and clock (not owned; attachPlatform, platform.h, does
// it). Resets the screen, window, colours, cursor, input queue and pending
// timed keys.
void attach(Backend* backend, Clock* clock);
Backend* backend();

// A hint for the backend: screen rows top to bottom (1-based) now hold what
// was `lines` rows further down (further up when negative), drawn again, so
// that a terminal may scroll them instead of repainting them. The screen
// stays the truth; a wrong hint costs bytes, never cells.
void rowsScrolled(int top, int bottom, int lines);
// The same sideways: screen columns left to right (1-based) of rows top to
// bottom now hold what was `columns` columns further right (further left
// when negative), drawn again.
void columnsScrolled(int left, int right, int top, int bottom, int columns);

int cursorShape();  // the last _setcursortype value
int cursorX();  // absolute, 1-based
int cursorY();
int textAttr();  // current attribute

// The screen and the cursor as they stand, for the backend to present.
inline View view()
{
    return {&screen()[0][0], cols(), rows(), kMaxCols, cursorShape(), cursorX(), cursorY()};
}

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
