// The console's key input and pauses: one queue of inputs (input_queue.h),
// fed by the user's typing and mouse and by whatever types by itself (the
// encoder's answers), and the pause of delay(). Nothing here draws.
#pragma once
#include "platform/console/input_queue.h"

#include <cstdint>

class Clock;

namespace con {

// The clock that the pauses and the keys that arrive by themselves run on.
Clock& clock();

// A key that arrives by itself at a given time on the console's clock (the
// encoder typing its answer). Keys scheduled for the same time keep their order.
void scheduleKey(int64_t atUs, uint8_t code);
// Puts a key straight into the queue, as if typed ahead.
void pushKey(uint8_t code);

// Two presses of one button on one cell at most this far apart are a double click.
constexpr int64_t kDoubleClickUs = 400000;
// Puts a mouse event into the queue, stamped with the clock's time, as a
// backend would.
void pushMouse(MouseKind kind, int button, int col, int row, bool modified = false);
// While set, mouse events are dropped, those already waiting too, until the
// next readKeystroke() or until cleared here.
void setMouseIgnored(bool ignored);

// Which mouse events reach the readers: it decides on each when it reaches
// the front of the queue, before any of it is read, and may make a press a
// double click. The editor holds the program's (editor/main_screen_mouse.h);
// without one every event is let through.
class MousePolicy {
public:
    virtual ~MousePolicy() = default;
    // `withWheel`: the reader takes the whole input (readInputWithWheel()).
    virtual bool letThrough(MouseEvent& e, bool withWheel) = 0;
    // Forgets the presses seen so far (attach() does it).
    virtual void forget() {}
};
// Not owned; kept across attach().
void setMousePolicy(MousePolicy* policy);

// Where keys come from while a screen listens to the keyboard itself
// (listenToKeys): the best source that could be opened.
enum class KeySource : uint8_t {
    Terminal,  // none: keystrokes only, as the terminal types them
    InputDevices,  // the keyboards' event devices
    LinuxConsole,  // the Linux console keyboard's medium-raw mode
    Kitty,  // the kitty keyboard protocol
};
// Starts (true) or stops listening to the keyboard itself, for the screens
// that must hear keys exactly (the key test, the keyboard picture). While
// listening, every key event arrives as a KeyEvent in its place among the
// inputs (to a reader of keystrokes, 0, key::Exact); keystrokes that the
// source does not hear still arrive as keystrokes. Returns the source
// listened to. Stopping drops the key events not yet read.
KeySource listenToKeys(bool on);
// The source listened to now; Terminal while not listening.
KeySource keySource();
// Puts a key event into the queue, as a backend would.
void pushKeyEvent(const KeyEvent& event);

// A backend's word that the terminal's size changed: the next
// readInputWithWheel() gives the keystroke 0, key::Resize before any other
// input, once for any number of changes. Other readers never see it.
void terminalResized();
// What a reader of whole inputs that does not take the resize itself
// (readInput(), readKeystroke()) calls on it, before any other input: true
// when the screen took the new size and was drawn again; false leaves the
// resize for the next reader that takes it. None by default.
void setResizeHook(bool (*hook)());

// One whole input, waiting for it: what readKeystroke() reads, with the
// details of a mouse or key event.
Input readInput();
// The same for a screen that also acts on the wheel and on double clicks,
// and on the terminal's resizes.
Input readInputWithWheel();
// Whether an input waits in the queue already, without asking the backend
// for more: a screen that takes a flood of inputs shows itself once those
// already there are taken.
bool inputQueued();

int64_t pausedMs();  // the sum of all delay() arguments since attach

// For attach() (console.h) alone: empties the queue, forgets the pending
// timed keys and pauses, and takes this clock.
void attachInput(Clock* clock);

}  // namespace con

// One code of the input queue, waiting for it; 0 announces an extended key.
int getch();
// 1 when a code waits in the queue, else 0; never waits.
int kbhit();
// One whole keystroke: a plain code, or key::ext(second code) for an extended
// key, whose two codes are both read.
int readKeystroke();
// Drops every input that waits in the queue.
void flushKeys();
// Shows the screen, then pauses for ms milliseconds on the console's clock.
void delay(unsigned ms);
