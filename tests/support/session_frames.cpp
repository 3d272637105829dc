/*
 * Plays a fixed script of keys to the editor on a headless console and returns the frames it
 * recorded. The script is a list of steps, each a label and a function that queues keys; it is
 * built once and shared, so the labels and the recorded frames go by the same step numbers.
 * Recording first writes the configuration the script will load, then queues the keys of the whole
 * script with a mark after each step, and only then runs the editor. The steps rely on their
 * order, since each starts from the screen, cursor and undo history the one before it left.
 */
#include "support/session_frames.h"

#include "core/config_model.h"
#include "core/device_image.h"
#include "editor/main_loop.h"
#include "support/harness.h"

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using Keys = std::function<void(HeadlessBackend&)>;

struct Step {
    std::string what;
    Keys keys;
};

Keys typed(int code)
{
    return [code](HeadlessBackend& k) { k.key(code); };
}

Keys pressed(int second, int times = 1)
{
    return [second, times](HeadlessBackend& k) {
        for (int i = 0; i < times; ++i) k.ext(second);
    };
}

// `n` steps of one extended key each, "what (i of n)".
void repeated(std::vector<Step>& steps, const std::string& what, int second, int n)
{
    // A step for each press keeps every scroll apart: n = 7 gives labels from "(1 of 7)" to "(7 of
    // 7)", while pressed() with a count puts all its presses in one step.
    for (int i = 1; i <= n; ++i)
        steps.push_back(
            {what + " (" + std::to_string(i) + " of " + std::to_string(n) + ")", pressed(second)});
}

// The cursor goes round the loaded 12 x 12 view: to each edge, then pushing
// against it until the view can go no further, in all four directions.
// `single` gives each move towards an edge a step of its own; `lastLeft` is
// how many columns the view scrolls back on the way home.
void roundTheView(std::vector<Step>& steps, bool single, int lastLeft)
{
    struct Leg {
        const char* toEdge;
        const char* scroll;
        int key, moves, scrolls;
    };
    // The counts fit a view of 5 rows by 7 columns over 12 x 12 cells: 4 moves and 7 scrolls make
    // the 11 rows from first to last, 6 and 5 the 11 columns. They must change together with the
    // view's size.
    const Leg legs[] = {
        {"Down: to the view's last row", "Down: the view scrolls a row", key::Down, 4, 7},
        {"Right: to the view's last column", "Right: the view scrolls a column", key::Right, 6, 5},
        {"Up: to the view's first row", "Up: the view scrolls back a row", key::Up, 4, 7},
        {"Left: to the view's first column", "Left: the view scrolls back a column", key::Left, 6, lastLeft},
    };
    for (const Leg& leg : legs) {
        if (single)
            repeated(steps, leg.toEdge, leg.key, leg.moves);
        else
            steps.push_back({std::string(leg.toEdge) + " (" + std::to_string(leg.moves) + " keys)",
                             pressed(leg.key, leg.moves)});
        repeated(steps, leg.scroll, leg.key, leg.scrolls);
    }
}

std::vector<Step> makeSteps()
{
    // The first step queues no key, so that the screen drawn before any input has a step of its
    // own.
    std::vector<Step> s = {
        {"first frame", [](HeadlessBackend&) {}},
        {"+ on the rows field", typed('+')},
        {"- on the rows field", typed('-')},
        {"Right: to the columns field", pressed(key::Right)},
        {"+ on the columns field", typed('+')},
        {"- on the columns field", typed('-')},
        {"Left: back to the rows field", pressed(key::Left)},
        {"F1 on a top field", pressed(key::F1)},
        {"a key closes the help", typed(' ')},
        {"Down: to the column pins", pressed(key::Down)},
        {"Down: to a cell", pressed(key::Down)},
        {"F1 on a cell", pressed(key::F1)},
        {"a key closes the help", typed(' ')},
        {"Enter on a cell: the picture", typed(key::Enter)},
        {"Right in the picture", pressed(key::Right)},
        {"Esc: back from the picture", typed(key::Esc)},
        {"Enter: the picture again", typed(key::Enter)},
        {"Left in the picture", pressed(key::Left)},
        {"Enter: the key given to the cell", typed(key::Enter)},
        {"A: Alt with the cell's key", typed('A')},
        {"Right: the next cell", pressed(key::Right)},
        {"Down: the cell below", pressed(key::Down)},
        {"F7: the key test", pressed(key::F7)},
        {"a in the key test", typed('a')},
        {"z in the key test", typed('z')},
        {"1 in the key test", typed('1')},
        {"F7: the key test ends", pressed(key::F7)},
        {"F4, a name, Enter: a full 12 x 12",
         [](HeadlessBackend& k) {
             // The name must be the one recordSession() writes. All the input is one step, so the
             // prompt and the typing share the number of the loaded view.
             k.ext(key::F4);
             k.text("full.cfg");
             k.key(key::Enter);
         }},
        {"Down x2: from the top fields to a cell", pressed(key::Down, 2)},
    };
    roundTheView(s, true, 5);
    // With 3 scrolls the last leg goes back 6 + 3 = 9 of the 11 columns, so this round ends two
    // columns short of where the first one did.
    roundTheView(s, false, 3);
    // The second Ctrl-Z takes back the redone Delete, which leaves the load as the next thing to
    // undo; without it the step after would not reach the load.
    const Step last[] = {
        {"Delete on a cell", pressed(key::Delete)},
        {"Ctrl-Z: the Delete undone", typed(key::CtrlZ)},
        {"Ctrl-Y: the Delete redone", typed(key::CtrlY)},
        {"Ctrl-Z: the Delete undone again", typed(key::CtrlZ)},
        {"Ctrl-Z: the load undone", typed(key::CtrlZ)},
        {"Ctrl-Y: the load redone", typed(key::CtrlY)},
    };
    s.insert(s.end(), std::begin(last), std::end(last));
    return s;
}

const std::vector<Step>& steps()
{
    static const std::vector<Step> kSteps = makeSteps();
    return kSteps;
}

// A 12 x 12 configuration with a key on every cell, so that a scroll changes
// what the cells show.
void writeFullConfiguration(const char* name)
{
    resetProgramState();
    grows = 12;
    gcols = 12;
    // Each cell takes two bytes, modifier then key. The key runs from 1 to 60 and is never 0: cell
    // 59 gets no modifier and key 60, cell 60 gets Shift and key 1 again.
    for (int cell = 0; cell < kCells; ++cell) {
        chMatrix[2 * cell] = int8_t(cell % 3 == 0 ? kModShift : 0);
        chMatrix[2 * cell + 1] = int8_t(1 + cell % 60);
    }
    loadEEPROMarray();
    FILE* f = std::fopen(name, "wb");
    const bool ok = f && std::fwrite(gEEPROM, 1, kImageSize, f) == size_t(kImageSize);
    // fclose comes before the test of ok, so a short write still closes the file; its own result
    // counts because buffered bytes may fail only then.
    if (!f || std::fclose(f) != 0 || !ok)
        throw std::runtime_error("cannot write the session's configuration");
}

}  // namespace

const std::vector<std::string>& sessionSteps()
{
    static const std::vector<std::string> kWhat = [] {
        std::vector<std::string> what;
        for (const Step& s : steps()) what.push_back(s.what);
        return what;
    }();
    return kWhat;
}

std::vector<Frame> recordSession(int cols, int rows)
{
    // Done before the editor is set up, because it resets and fills the program's global state on
    // the way to the file.
    writeFullConfiguration("full.cfg");
    Editor ed;
    FrameRecorder rec;
    rec.setTerminalSize(cols, rows);
    attachPlatform({&rec, &ed.clock, nullptr, nullptr});
    for (const Step& s : steps()) {
        s.keys(rec);
        rec.endStep();
    }
    untilKeysRunOut([] { return editorMain(); });
    // frames is a member, which a return does not move by itself; without std::move the whole
    // recording would be copied.
    return std::move(rec.frames);
}
