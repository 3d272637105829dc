// The console's inputs as they arrive, one value each: a keystroke, a mouse
// event or a key event, in arrival order. The backends fill the queue; the
// console's readers (key_input.h) take from its front.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <variant>

namespace con {

// A keystroke with its codes as the program reads them: a plain code, or 0
// and the second code of an extended key.
struct Keystroke {
    uint8_t code = 0;
    uint8_t second = 0;  // an extended key's (code 0)
    bool operator==(const Keystroke&) const = default;
};

// A mouse press or wheel step; which reach which readers is the editor's
// mouse policy (editor/main_screen_mouse.h).
enum class MouseKind : uint8_t {
    None,  // no mouse event (or one without details)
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

// One input. To a reader of keystrokes a mouse event is the extended
// keystroke 0, key::Mouse, and a key event 0, key::Exact.
struct Input {
    std::variant<Keystroke, MouseEvent, KeyEvent> value;

    // The keystroke as readKeystroke() gives it: the plain code, or
    // key::ext(second code).
    int keystroke() const;
    // The codes one by one as getch() gives them: the first, and the second
    // one of an extended keystroke (0 for a plain one).
    uint8_t firstCode() const;
    uint8_t secondCode() const;
    const MouseEvent* mouse() const { return std::get_if<MouseEvent>(&value); }
    const KeyEvent* keyEvent() const { return std::get_if<KeyEvent>(&value); }
};

class InputQueue {
public:
    // As many inputs as a backend moves into the queue ahead of the readers;
    // what comes after them waits where it arrived (the terminal's buffer).
    static constexpr size_t kEnough = 4096;

    // A code as typed: a 0 starts an extended keystroke, whose second code is
    // the next code pushed.
    void pushCode(uint8_t code);
    void push(const MouseEvent& e);
    void push(const KeyEvent& e);

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    // Everything pushed so far, codes and events: grows with every push.
    uint64_t arrivals() const { return arrivals_; }
    size_t mice() const { return mice_; }  // the mouse events among them
    // The front input is whole: not a 0 still waiting for its second code.
    bool frontWhole() const { return !entries_.empty() && (!open_ || entries_.size() > 1); }
    Input front() const;
    // The mouse event at the front, to be changed where it waits (a press
    // made a double click); null when the front input is no mouse event. The
    // queue must not be empty.
    MouseEvent* frontMouse();
    void pop();

    // Drops every mouse event, at once when there is none (the console does
    // it before every read while the mouse is ignored, however many keys wait).
    void dropMice();
    void dropKeyEvents();
    void clear();

private:
    // An input in a few bytes, so that a paste of megabytes stays small: a
    // keystroke's codes, or the kind of an event whose details wait in
    // `events_`, which holds those of the events among the inputs in the
    // same order.
    struct Entry {
        enum class Kind : uint8_t { Keystroke, Mouse, KeyEvent } kind;
        uint8_t code = 0, second = 0;
    };
    using Event = std::variant<MouseEvent, KeyEvent>;
    std::deque<Entry> entries_;
    std::deque<Event> events_;
    bool open_ = false;  // the last input is a 0 waiting for its second code
    size_t mice_ = 0;  // mouse events among the inputs
    uint64_t arrivals_ = 0;
};

}  // namespace con
