// The console's key input and pauses: one buffer of keys, fed by the user's
// typing and by whatever types by itself (the encoder's answers), and the
// pause of delay(). Nothing here draws; it is implemented with the rest of the
// console (console.cpp).
#pragma once
#include <cstdint>

class Clock;

namespace con {

// The clock that the pauses and the keys that arrive by themselves run on.
Clock& clock();

// A key that arrives by itself at a given time on the console's clock (the
// encoder typing its answer). Keys scheduled for the same time keep their order.
void scheduleKey(int64_t atUs, uint8_t code);
// Puts a key straight into the key buffer, as if typed ahead.
void pushKey(uint8_t code);

// A mouse press or wheel step arrives as the extended keystroke 0, key::Mouse,
// its details (lastMouse()) read with its second code; which presses reach
// which readers is the editor's mouse policy (editor/main_screen_mouse.h).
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
    bool modified = false;  // Shift, Alt or Ctrl was held
    bool operator==(const MouseEvent&) const = default;
};
// Two presses of one button on one cell at most this far apart are a double click.
constexpr int64_t kDoubleClickUs = 400000;
// Puts a mouse keystroke into the key buffer, in its place among the keys.
void pushMouse(MouseKind kind, int button, int col, int row, bool modified = false);
// The details of the mouse keystroke read last.
MouseEvent lastMouse();
// While set, mouse keystrokes are dropped, those already waiting too, until the
// next readKeystroke() or until cleared here.
void setMouseIgnored(bool ignored);

// Where keys come from while a screen listens to the keyboard itself
// (listenToKeys): the best source that could be opened.
enum class KeySource : uint8_t {
    Terminal,  // none: keystrokes only, as the terminal types them
    InputDevices,  // the keyboards' event devices
    LinuxConsole,  // the Linux console keyboard's medium-raw mode
    Kitty,  // the kitty keyboard protocol
};
// A key as the keyboard reported it: pressed, held on repeat, or let go.
struct KeyEvent {
    enum class Scheme : uint8_t {
        Linux,  // code is a Linux key code
        Kitty,  // code and form are the kitty keyboard protocol's
    };
    enum class Action : uint8_t { Press, Repeat, Release };
    Scheme scheme = Scheme::Linux;
    int code = 0;
    char form = 'u';  // kitty: the final byte of the key's form (u, ~ or a letter)
    Action action = Action::Press;
    bool operator==(const KeyEvent&) const = default;
};
// Starts (true) or stops listening to the keyboard itself, for the screens
// that must hear keys exactly (the key test, the keyboard picture). While
// listening, every key event arrives as the extended keystroke 0, key::Exact,
// in its place among the keys, its details read with lastKeyEvent();
// keystrokes that the source does not hear still arrive as keystrokes.
// Returns the source listened to. Stopping drops the key events not yet read.
KeySource listenToKeys(bool on);
// The source listened to now; Terminal while not listening.
KeySource keySource();
// Puts a key event into the key buffer, in its place among the keys.
void pushKeyEvent(const KeyEvent& event);
// The details of the key event read last.
KeyEvent lastKeyEvent();

int64_t pausedMs();  // the sum of all delay() arguments since attach

}  // namespace con

// One code of the key buffer, waiting for it; 0 announces an extended key.
int getch();
// 1 when a code waits in the key buffer, else 0; never waits.
int kbhit();
// One whole keystroke: a plain code, or key::ext(second code) for an extended
// key, whose two codes are both read.
int readKeystroke();
// The same for a screen that also acts on the wheel and on double clicks.
int readKeystrokeWithWheel();
// Drops every key that waits in the buffer.
void flushKeys();
// Shows the screen, then pauses for ms milliseconds on the console's clock.
void delay(unsigned ms);
