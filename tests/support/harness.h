// Runs the editor on the headless console with scripted keys and a virtual clock.
#pragma once
#include "editor/program_state.h"
#include "platform/console/console.h"
#include "platform/console/headless.h"
#include "platform/console/key_codes.h"
#include "platform/os/clock.h"
#include "platform/platform.h"
#include "support/core_rig.h"
#include "support/screen_reader.h"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>


// Runs `step` (the program, a screen, a dialog) until it returns or waits for
// a key that the script does not hold. For a step that returns a value: that
// value, or nullopt when the keys ran out; for one that returns nothing:
// whether it returned.
template <class Step>
auto untilKeysRunOut(Step&& step)
{
    using Result = std::invoke_result_t<Step>;
    if constexpr (std::is_void_v<Result>) {
        try {
            step();
            return true;
        } catch (const ScriptExhausted&) {
            return false;
        }
    } else {
        try {
            return std::optional<Result>(step());
        } catch (const ScriptExhausted&) {
            return std::optional<Result>();
        }
    }
}

// Scripted keys that, while `recording` is on, also keep the screen as it was
// each time the program waited for a keystroke: waits[i] is the screen before
// keystroke i arrived.
//
// `onShow`, when set, runs each time the screen is shown (before a pause, at a
// wait for a key): a user who reacts the moment something appears types there
// with con::pushKey, and a wait then takes that key before the script's.
class RecordingBackend : public HeadlessBackend {
public:
    bool recording = false;
    std::vector<Screen> waits;
    std::function<void()> onShow;
    void waitInput(con::InputQueue& keys, int64_t deadlineUs, const con::View& view) override
    {
        if (recording) waits.push_back(snapshot());
        if (onShow) {
            onShow();
            if (!keys.empty()) return;
        }
        HeadlessBackend::waitInput(keys, deadlineUs, view);
    }
    void present(const con::View&) override
    {
        if (onShow) onShow();
    }
};

// The program's state reset to the defaults, on a headless console of its
// own with a virtual clock, and no encoder attached.
class Editor {
public:
    Editor();
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    RecordingBackend keys;
    VirtualClock clock;

    // Runs the whole program; its exit status, or nullopt when it stopped
    // waiting for a key that the script does not hold.
    std::optional<int> run();
    // The same from the configuration the test has set up (no defaults).
    std::optional<int> runFromCurrentState();
    // Only the keystroke loop, over whatever the screen shows now.
    std::optional<int> loop();

    // The live screen, read with the screen reader.
    static std::string text(int col, int row, int len) { return textIn(liveScreen(), col, row, len); }
    static std::string row(int row) { return text(1, row, con::kCols); }
    static int ch(int col, int row) { return cellIn(liveScreen(), col, row).ch; }
    static int fg(int col, int row) { return fgOf(cellIn(liveScreen(), col, row)); }
    static int bg(int col, int row) { return bgOf(cellIn(liveScreen(), col, row)); }
    static bool colours(int col, int row, int len, int fg, int bg)
    {
        return coloursIn(liveScreen(), col, row, len, fg, bg);
    }
};

// Puts the cursor at line position x of line y, the view at column col, row row.
void placeCursor(int x, int y, int col = 1, int row = 1);

// The screen the program leaves at exit: blank, light grey on black, the
// normal cursor at the top-left corner.
bool clearedExitScreen();
