// Runs the editor on the headless console with scripted keys and a virtual clock.
#pragma once
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/key_codes.h"

#include <optional>
#include <string>
#include <vector>

// Zeroes every global of the program, then applies the defaults.
void resetProgramState();

// A copy of the whole screen, row by row, and reading it back (1-based).
using Screen = std::vector<con::Cell>;
Screen snapshot();
con::Cell cellIn(const Screen& s, int col, int row);
std::string textIn(const Screen& s, int col, int row, int len);
bool coloursIn(const Screen& s, int col, int row, int len, int fg, int bg);

// Scripted keys that also keep the screen as it was each time the program
// waited for a keystroke: waits[i] is the screen before keystroke i arrived.
class RecordingBackend : public HeadlessBackend {
public:
    std::vector<Screen> waits;
    void waitInput(std::deque<uint8_t>& keys, int64_t deadlineUs) override
    {
        waits.push_back(snapshot());
        HeadlessBackend::waitInput(keys, deadlineUs);
    }
};

class Editor {
public:
    Editor();
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    HeadlessBackend keys;
    VirtualClock clock;

    // Runs the whole program; its exit status, or nullopt when it stopped
    // waiting for a key that the script does not hold.
    std::optional<int> run();
    // The same from the configuration the test has set up (no defaults).
    std::optional<int> runFromCurrentState();
    // Only the keystroke loop, over whatever the screen shows now.
    std::optional<int> loop();

    // Screen reading, 1-based columns and rows.
    static std::string text(int col, int row, int len);  // code page 437 bytes
    static std::string row(int row) { return text(1, row, con::kCols); }
    static int ch(int col, int row) { return con::cellAt(col, row).ch; }
    static int fg(int col, int row) { return con::cellAt(col, row).attr & 0x0F; }
    static int bg(int col, int row) { return (con::cellAt(col, row).attr >> 4) & 0x07; }
    // True when every cell of the range has the given colours.
    static bool colours(int col, int row, int len, int fg, int bg);
};

// The screen the program leaves at exit: blank, light grey on black, the
// normal cursor at the top-left corner.
bool clearedExitScreen();
