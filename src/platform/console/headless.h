// A console backend without a terminal: keys come from a script, the screen is
// read cell by cell through con::screen().
#pragma once
#include "platform/console/console.h"

#include <deque>
#include <stdexcept>
#include <string_view>

// Thrown when the program waits for a key and neither the script nor the clock
// can ever bring one: a test ends there instead of hanging.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the program waits for a key that the script does not hold") {}
};

class HeadlessBackend : public con::Backend {
public:
    // Script keys are handed over one at a time, each only when the program
    // waits for a key with none buffered: like a user who types when asked.
    void key(int code) { script_.push_back({Item::Key, uint8_t(code)}); }
    void ext(int second)
    {
        key(0);
        key(second);
    }
    void text(std::string_view s)
    {
        for (char c : s) key(uint8_t(c));
    }
    // A click on a screen cell (1-based; the left button unless another is
    // given, with Shift, Alt or Ctrl when `modified`), a wheel step up or down, taken
    // when the program waits for a key like a typed key, through the console's
    // own path for the mouse.
    void click(int col, int row, int button = 0, bool modified = false)
    {
        script_.push_back({Item::Click, uint8_t(button), col, row, modified});
    }
    void wheel(bool up) { script_.push_back({Item::Wheel, uint8_t(up ? 1 : 0)}); }
    // A key as the keyboard reports it, taken like a typed key; only a
    // screen that listens to the keyboard (con::listenToKeys) hears it.
    void event(const con::KeyEvent& e) { script_.push_back({Item::Event, 0, 0, 0, false, e}); }
    void press(int linuxCode)
    {
        event({con::KeyEvent::Scheme::Linux, linuxCode, 'u', con::KeyEvent::Action::Press});
    }
    void release(int linuxCode)
    {
        event({con::KeyEvent::Scheme::Linux, linuxCode, 'u', con::KeyEvent::Action::Release});
    }
    // What listening to the keyboard opens (con::KeySource::Terminal: nothing).
    void setKeySource(con::KeySource s) { source_ = s; }
    // Whether a screen listens to the keyboard now, and how often one started to.
    bool listening() const { return listening_; }
    int listens() const { return listens_; }
    // The user does nothing for this long (on the console's clock) before
    // the next scripted input.
    void idle(int ms) { script_.push_back({Item::Idle, 0, ms}); }
    // The terminal's size: 80 x 25 unless set. setTerminalSize takes effect
    // at once; resize() when the program waits for a key, like a user who
    // drags the window's corner, and tells the console.
    void setTerminalSize(int cols, int rows)
    {
        cols_ = cols;
        rows_ = rows;
    }
    void resize(int cols, int rows) { script_.push_back({Item::Resize, 0, cols, rows}); }
    size_t scriptLeft() const { return script_.size(); }
    int beeps() const { return beeps_; }
    void clearScript() { script_.clear(); }

    void pollInput(con::InputQueue&, const con::View&) override {}
    void waitInput(con::InputQueue& inputs, int64_t deadlineUs, const con::View&) override;
    void beep() override { ++beeps_; }
    con::KeySource listen(bool on) override;
    con::KeySource keySource() const override { return listening_ ? source_ : con::KeySource::Terminal; }
    bool terminalSize(int& cols, int& rows) const override
    {
        cols = cols_;
        rows = rows_;
        return true;
    }

private:
    struct Item {
        enum Kind { Key, Click, Wheel, Idle, Event, Resize } kind;
        uint8_t code = 0;  // the key, the button, or 1 for the wheel up
        int a = 0, b = 0;  // column and row; milliseconds; the terminal's columns and rows
        bool modified = false;  // a click with Shift, Alt or Ctrl
        con::KeyEvent event{};
    };
    std::deque<Item> script_;
    int beeps_ = 0;
    con::KeySource source_ = con::KeySource::Terminal;
    bool listening_ = false;
    int listens_ = 0;
    int cols_ = con::kCols, rows_ = con::kRows;
};
