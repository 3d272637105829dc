// The console's input queue and its readers, and the pauses.
#include "platform/console/key_input.h"

#include "platform/console/console.h"
#include "platform/console/key_codes.h"
#include "platform/os/clock.h"

#include <map>
#include <optional>
#include <stdexcept>

namespace con {
namespace {

struct State {
    InputQueue inputs;
    std::multimap<int64_t, uint8_t> timed;
    Clock* clock = nullptr;
    int64_t lastDeadline = -1;  // where the last pause was meant to end
    int64_t pausedMs = 0;  // all pauses asked for since attach
    // The second code of the input whose first code getch() gave last.
    std::optional<uint8_t> owed;
    bool frontSettled = false;  // the mouse event at the front was let through
    bool mouseIgnored = false;
    bool wheelWanted = false;  // the reader takes the wheel and double clicks
    bool resized = false;  // the terminal's size changed since the last read that takes it
};

State st;
MousePolicy* policy = nullptr;
bool (*resizeHook)() = nullptr;

void popFront()
{
    st.inputs.pop();
    st.frontSettled = false;
}

void dropMice()
{
    st.inputs.dropMice();
    st.frontSettled = false;
}

// Decides on a mouse event at the front of the queue before any of it is
// read: let through, or dropped.
void settleFront()
{
    while (!st.owed && !st.frontSettled && !st.inputs.empty()) {
        MouseEvent* e = st.inputs.frontMouse();
        if (!e) return;
        if (!policy || policy->letThrough(*e, st.wheelWanted)) {
            st.frontSettled = true;
            return;
        }
        popFront();
    }
}

// Delivers the timed keys that are due and whatever the backend has received.
void pump()
{
    if (st.clock) {
        const int64_t now = st.clock->nowUs();
        while (!st.timed.empty() && st.timed.begin()->first <= now) {
            st.inputs.pushCode(st.timed.begin()->second);
            st.timed.erase(st.timed.begin());
        }
    }
    if (Backend* b = backend()) b->pollInput(st.inputs, view());
    if (st.mouseIgnored)
        dropMice();
    else
        settleFront();
}

// Waits until more may have arrived: a key from the backend or a timed one.
void waitForMore()
{
    const int64_t deadline = st.timed.empty() ? -1 : st.timed.begin()->first;
    Backend* b = backend();
    if (!b) throw std::logic_error("console has no backend");
    st.lastDeadline = -1;  // a wait for a key ends a run of pauses
    b->waitInput(st.inputs, deadline, view());
}

Input readWhole()
{
    // A wait for a whole keystroke is where the user answers again: the
    // encoder's answers are read with getch and kbhit only.
    setMouseIgnored(false);
    for (;;) {
        pump();
        if (st.wheelWanted && st.resized && !st.owed) {
            st.resized = false;
            return {Keystroke{0, uint8_t(key::Resize)}};
        }
        if (!st.wheelWanted && st.resized && !st.owed && resizeHook && resizeHook()) {
            st.resized = false;
            continue;
        }
        if (st.owed) {
            const uint8_t c = *st.owed;
            st.owed.reset();
            // The rest of an input whose first code getch() gave.
            return {Keystroke{c, c == 0 ? uint8_t(getch()) : uint8_t(0)}};
        }
        if (st.inputs.frontWhole()) {
            const Input in = st.inputs.front();
            popFront();
            return in;
        }
        waitForMore();
    }
}

}  // namespace

void attachInput(Clock* clock)
{
    st.inputs.clear();
    st.timed.clear();
    st.clock = clock;
    st.lastDeadline = -1;
    st.pausedMs = 0;
    st.owed.reset();
    st.frontSettled = false;
    st.mouseIgnored = false;
    st.wheelWanted = false;
    st.resized = false;
    if (policy) policy->forget();
}

Clock& clock()
{
    if (!st.clock) throw std::logic_error("console has no clock");
    return *st.clock;
}

void scheduleKey(int64_t atUs, uint8_t code) { st.timed.emplace(atUs, code); }
void pushKey(uint8_t code) { st.inputs.pushCode(code); }

void pushMouse(MouseKind kind, int button, int col, int row, bool modified)
{
    st.inputs.push(MouseEvent{kind, button, col, row, st.clock ? st.clock->nowUs() : 0, modified});
}

void setMouseIgnored(bool ignored)
{
    if (!ignored && st.mouseIgnored) pump();  // what came meanwhile goes too
    st.mouseIgnored = ignored;
    if (ignored) dropMice();
}

void setMousePolicy(MousePolicy* p) { policy = p; }

void terminalResized() { st.resized = true; }
void setResizeHook(bool (*hook)()) { resizeHook = hook; }

KeySource listenToKeys(bool on)
{
    Backend* b = backend();
    const KeySource source = b ? b->listen(on) : KeySource::Terminal;
    if (!on) st.inputs.dropKeyEvents();
    return source;
}

KeySource keySource()
{
    const Backend* b = backend();
    return b ? b->keySource() : KeySource::Terminal;
}

void pushKeyEvent(const KeyEvent& event) { st.inputs.push(event); }

Input readInput() { return readWhole(); }

Input readInputWithWheel()
{
    struct Wanted {
        Wanted() { st.wheelWanted = true; }
        ~Wanted() { st.wheelWanted = false; }
    } wanted;
    return readWhole();
}

bool inputQueued() { return st.owed || !st.inputs.empty(); }

int64_t pausedMs() { return st.pausedMs; }

}  // namespace con

using con::st;

int getch()
{
    for (;;) {
        con::pump();
        if (st.owed) {
            const uint8_t c = *st.owed;
            st.owed.reset();
            return c;
        }
        if (!st.inputs.empty()) {
            // A 0 still waiting for its second code leaves it to come as a
            // code of its own.
            const bool whole = st.inputs.frontWhole();
            const con::Input in = st.inputs.front();
            con::popFront();
            const uint8_t first = in.firstCode();
            if (first == 0 && whole) st.owed = in.secondCode();
            return first;
        }
        con::waitForMore();
    }
}

int kbhit()
{
    con::pump();
    return st.owed || !st.inputs.empty() ? 1 : 0;
}

int readKeystroke() { return con::readInput().keystroke(); }

void flushKeys()
{
    // What waits goes input by input up to the last mouse event among it
    // (each one as a reader would take it), the rest at once, asking the
    // backend for more only once the queue is empty. The second code a read
    // still owed goes first, so that the mouse event at the front is settled
    // as well.
    st.owed.reset();
    con::pump();
    while (!st.inputs.empty()) {
        // The policy sees each mouse event; what follows the last goes at once.
        while (st.inputs.mice() > 0) {
            con::popFront();
            if (!st.mouseIgnored) con::settleFront();
        }
        st.inputs.clear();
        con::pump();
    }
}

void delay(unsigned ms)
{
    if (con::Backend* b = con::backend()) b->present(con::view());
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
