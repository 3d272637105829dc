// A console backend without a terminal: keys come from a script, the screen is
// read cell by cell through con::screen().
#pragma once
#include "platform/console.h"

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
    void key(int code) { script_.push_back(uint8_t(code)); }
    void ext(int second)
    {
        key(0);
        key(second);
    }
    void text(std::string_view s)
    {
        for (char c : s) key(uint8_t(c));
    }
    size_t scriptLeft() const { return script_.size(); }
    int beeps() const { return beeps_; }
    void clearScript() { script_.clear(); }

    void pollInput(std::deque<uint8_t>&) override {}
    void waitInput(std::deque<uint8_t>& keys, int64_t deadlineUs) override;
    void beep() override { ++beeps_; }

private:
    std::deque<uint8_t> script_;
    int beeps_ = 0;
};
