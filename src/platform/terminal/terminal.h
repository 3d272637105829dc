// The console shown on a real terminal (through the ncurses terminal database)
// and fed by its keyboard. The pieces that need no terminal are in their own
// headers: the key decoder with the key reader that times it, the painter, the
// look (colours and glyphs) and the layout (where the screen goes).
#pragma once
#include "platform/console/console.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_reader.h"
#include "platform/terminal/painter.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class Clock;

// The console on the terminal of standard input and output.
class TerminalBackend : public con::Backend {
public:
    // Checks that standard input and output are a terminal of a usable type.
    // Returns null and says why (one line) when they are not. Touches nothing.
    // With `mouse`, the mouse is reported where the terminal can (its clicks
    // reach the console); without, it stays the terminal's (to copy text).
    static std::unique_ptr<TerminalBackend> open(Clock& clock, std::string& why, bool mouse = true);
    ~TerminalBackend() override;

    // Takes the terminal over: raw keys, the alternate screen, the mouse,
    // signal handlers that give it back before the program dies or stops.
    void start();
    // Gives the terminal back as it was found. Safe to call more than once.
    void restore();

    void pollInput(con::InputQueue& inputs, const con::View& view) override;
    void waitInput(con::InputQueue& inputs, int64_t deadlineUs, const con::View& view) override;
    void present(const con::View& view) override;
    void beep() override;
    void scrolled(int top, int bottom, int lines) override;
    void scrolledSideways(int left, int right, int top, int bottom, int columns) override;
    // Listens to the best source that opens, with the user's own rights: the
    // keyboards' event devices, the Linux console's medium-raw mode, the kitty
    // keyboard protocol; else none.
    con::KeySource listen(bool on) override;
    con::KeySource keySource() const override;
    bool terminalSize(int& cols, int& rows) const override;

    struct Impl;

private:
    explicit TerminalBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
