#include "support/session_frames.h"

#include "core/config_model.h"
#include "core/device_image.h"
#include "editor/main_loop.h"
#include "support/harness.h"

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

struct Step {
    const char* what;
    std::function<void(HeadlessBackend&)> keys;
};

void times(HeadlessBackend& k, int n, int second)
{
    for (int i = 0; i < n; ++i) k.ext(second);
}

const std::vector<Step>& steps()
{
    static const std::vector<Step> kSteps = {
        {"first frame", [](HeadlessBackend&) {}},
        {"cursor move: Right on the top fields", [](HeadlessBackend& k) { k.ext(key::Right); }},
        {"cursor move: Left back", [](HeadlessBackend& k) { k.ext(key::Left); }},
        {"+ on the rows field", [](HeadlessBackend& k) { k.key('+'); }},
        {"F1 on a top field", [](HeadlessBackend& k) { k.ext(key::F1); }},
        {"a key closes the help", [](HeadlessBackend& k) { k.key(' '); }},
        {"Down, Down: to a cell", [](HeadlessBackend& k) { times(k, 2, key::Down); }},
        {"F1 on a cell", [](HeadlessBackend& k) { k.ext(key::F1); }},
        {"a key closes the help", [](HeadlessBackend& k) { k.key(' '); }},
        {"Enter on a cell: the picture", [](HeadlessBackend& k) { k.key(key::Enter); }},
        {"Esc: back from the picture", [](HeadlessBackend& k) { k.key(key::Esc); }},
        {"F7: the key test", [](HeadlessBackend& k) { k.ext(key::F7); }},
        {"a key in the key test", [](HeadlessBackend& k) { k.key('a'); }},
        {"F7: the key test ends", [](HeadlessBackend& k) { k.ext(key::F7); }},
        {"F4, a name, Enter: a full 12 x 12",
         [](HeadlessBackend& k) {
             k.ext(key::F4);
             k.text("full.cfg");
             k.key(key::Enter);
         }},
        {"Down x6: to the view's last row", [](HeadlessBackend& k) { times(k, 6, key::Down); }},
        {"Down: the view scrolls a row", [](HeadlessBackend& k) { k.ext(key::Down); }},
        {"Down: and another", [](HeadlessBackend& k) { k.ext(key::Down); }},
        {"Right x6: to the view's last column", [](HeadlessBackend& k) { times(k, 6, key::Right); }},
        {"Right: the view scrolls a column", [](HeadlessBackend& k) { k.ext(key::Right); }},
        {"Up x4: to the view's first row", [](HeadlessBackend& k) { times(k, 4, key::Up); }},
        {"Up: the view scrolls back a row", [](HeadlessBackend& k) { k.ext(key::Up); }},
        {"Delete on a cell", [](HeadlessBackend& k) { k.ext(key::Delete); }},
        {"Ctrl-Z: the Delete undone", [](HeadlessBackend& k) { k.key(key::CtrlZ); }},
    };
    return kSteps;
}

// A 12 x 12 configuration with a key on every cell, so that a scroll changes
// what the cells show.
void writeFullConfiguration(const char* name)
{
    resetProgramState();
    grows = 12;
    gcols = 12;
    for (int cell = 0; cell < kCells; ++cell) {
        chMatrix[2 * cell] = int8_t(cell % 3 == 0 ? kModShift : 0);
        chMatrix[2 * cell + 1] = int8_t(1 + cell % 60);
    }
    loadEEPROMarray();
    FILE* f = std::fopen(name, "wb");
    const bool ok = f && std::fwrite(gEEPROM, 1, kImageSize, f) == size_t(kImageSize);
    if (!f || std::fclose(f) != 0 || !ok)
        throw std::runtime_error("cannot write the session's configuration");
}

}  // namespace

const std::vector<const char*>& sessionSteps()
{
    static const std::vector<const char*> kWhat = [] {
        std::vector<const char*> what;
        for (const Step& s : steps()) what.push_back(s.what);
        return what;
    }();
    return kWhat;
}

std::vector<Frame> recordSession(int cols, int rows)
{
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
    return std::move(rec.frames);
}
