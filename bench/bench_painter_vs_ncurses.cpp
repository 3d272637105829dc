// The bytes the editor's painter sends for a session, against a small ncurses
// program that puts exactly the same cells in the same colours, on the same
// terminal types. The session runs once on the headless console; every frame
// the terminal would get (each time the program waits) goes through both. Both
// byte streams are played on a model terminal, and each frame must show the
// intended cells on both, or the benchmark fails.
#include "core/config_model.h"
#include "core/device_image.h"
#include "editor/main_loop.h"
#include "ncurses_peer.h"
#include "platform/terminal/terminal_codes.h"
#include "platform/terminal/terminfo.h"
#include "support/harness.h"
#include "support/scratch_directory.h"
#include "support/terminal_model.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Screen = con::Cell[con::kRows][con::kCols];

struct Frame {
    Screen cells;
    int shape, x, y;
    size_t step;
};

// Keeps every frame the terminal backend would paint: at each wait and each
// explicit present, with the step whose keys led to it.
class FrameRecorder : public HeadlessBackend {
public:
    std::vector<Frame> frames;
    std::vector<size_t> stepEnds;  // script items consumed at the end of each step
    size_t total = 0;

    void waitInput(std::deque<uint8_t>& keys, int64_t deadlineUs) override
    {
        record();
        HeadlessBackend::waitInput(keys, deadlineUs);
    }
    void present() override { record(); }

private:
    void record()
    {
        const size_t consumed = total - scriptLeft();
        size_t step = 0;
        while (step + 1 < stepEnds.size() && consumed > stepEnds[step]) ++step;
        frames.emplace_back();
        Frame& f = frames.back();
        std::memcpy(f.cells, con::screen(), sizeof f.cells);
        f.shape = con::cursorShape();
        f.x = con::cursorX();
        f.y = con::cursorY();
        f.step = step;
    }
};

struct Step {
    const char* what;
    std::function<void(HeadlessBackend&)> keys;
};

void times(HeadlessBackend& k, int n, int second)
{
    for (int i = 0; i < n; ++i) k.ext(second);
}

// A 12 x 12 configuration with a key on every cell, so that a scroll changes
// what the cells show.
bool writeFullConfiguration(const char* name)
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
    if (!f) return false;
    const bool ok = std::fwrite(gEEPROM, 1, kImageSize, f) == size_t(kImageSize);
    return std::fclose(f) == 0 && ok;
}

const std::vector<Step>& session()
{
    static const std::vector<Step> steps = {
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
    return steps;
}

// The session's frames, on the headless console.
std::vector<Frame> recordSession()
{
    Editor ed;
    FrameRecorder rec;
    attachPlatform({&rec, &ed.clock, nullptr, nullptr});
    for (const Step& s : session()) {
        s.keys(rec);
        rec.stepEnds.push_back(rec.scriptLeft());
    }
    rec.total = rec.scriptLeft();
    untilKeysRunOut([] { return editorMain(); });
    return rec.frames;
}

struct Stream {
    std::vector<size_t> bytes;  // by step
    std::string firstWrong;  // where a frame did not show the intended cells
};

// Plays a frame's output and checks the model shows the intended cells.
void playAndCheck(model::Terminal& t, const std::string& out, const Frame& f, term::ColourMode mode,
                  size_t frameNo, Stream& s)
{
    t.feed(out);
    if (!s.firstWrong.empty()) return;
    if (!t.unknown().empty()) {
        s.firstWrong = "not understood: " + t.unknown();
        return;
    }
    for (int r = 0; r < con::kRows; ++r)
        for (int c = 0; c < con::kCols; ++c)
            if (!model::sameLook(t.at(r, c), model::intended(f.cells[r][c], mode))) {
                s.firstWrong = "frame " + std::to_string(frameNo) + " (step \"" + session()[f.step].what
                    + "\"), row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1);
                return;
            }
}

struct TypeResult {
    const char* type;
    Stream painter, ncurses;
};

TypeResult compare(const char* type, const std::vector<Frame>& frames)
{
    TypeResult res{type, {}, {}};
    res.painter.bytes.assign(session().size(), 0);
    res.ncurses.bytes.assign(session().size(), 0);

    setenv("TERM", type, 1);
    const int fd = open("/dev/null", O_WRONLY);
    std::string why;
    if (!ti::load(fd, why)) {
        res.painter.firstWrong = why;
        close(fd);
        return res;
    }
    const term::ColourMode mode = term::chooseColourMode(nullptr, ti::num("colors"));
    const model::Terminal::Traits traits{ti::flag("bce"), ti::flag("am"), ti::flag("xenl")};
    {
        term::TerminfoCodes codes(mode, true);
        term::Painter painter(codes);
        painter.setSize(con::kCols, con::kRows, !traits.autoMargin || traits.newlineGlitch);
        model::Terminal shown(con::kCols, con::kRows, traits);
        for (size_t i = 0; i < frames.size(); ++i) {
            const Frame& f = frames[i];
            const std::string out = painter.frame(f.cells, f.shape, f.x, f.y);
            res.painter.bytes[f.step] += out.size();
            playAndCheck(shown, out, f, mode, i, res.painter);
        }
    }
    ti::unload();
    close(fd);

    bench::NcursesPeer peer(type, mode != term::ColourMode::Mono);
    model::Terminal shown(con::kCols, con::kRows, traits);
    shown.feed(peer.start());
    static bench::PeerCell cells[con::kRows][con::kCols];
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        for (int r = 0; r < con::kRows; ++r)
            for (int c = 0; c < con::kCols; ++c) {
                const model::Cell m = model::intended(f.cells[r][c], mode);
                cells[r][c] = {m.ch, m.fg, m.bg, m.bold, m.reverse};
            }
        const std::string out = peer.frame(cells, f.shape, f.x, f.y);
        res.ncurses.bytes[f.step] += out.size();
        playAndCheck(shown, out, f, mode, i, res.ncurses);
    }
    return res;
}

double ratio(size_t a, size_t b) { return b ? double(a) / double(b) : (a ? 99.0 : 1.0); }

}  // namespace

int main()
{
    std::setlocale(LC_ALL, "C.UTF-8");
    ScratchDirectory dir("vex8-bench", ScratchDirectory::Enter);
    if (!writeFullConfiguration("full.cfg")) {
        std::fprintf(stderr, "bench_painter_vs_ncurses: cannot write a configuration file\n");
        return 1;
    }
    const std::vector<Frame> frames = recordSession();

    const char* const types[] = {"xterm-256color", "screen", "linux"};
    std::vector<TypeResult> results;
    for (const char* t : types) results.push_back(compare(t, frames));

    std::printf("terminal bytes, the painter against ncurses, the same cells, 80 x 25, UTF-8:\n");
    std::printf("  %-38s", "");
    for (const TypeResult& r : results) std::printf(" %22s", r.type);
    std::printf("\n  %-38s", "step");
    for (size_t i = 0; i < results.size(); ++i) std::printf(" %7s %7s %6s", "painter", "ncurses", "ratio");
    std::printf("\n");
    for (size_t s = 0; s < session().size(); ++s) {
        std::printf("  %-38s", session()[s].what);
        for (const TypeResult& r : results)
            std::printf(" %7zu %7zu %6.2f", r.painter.bytes[s], r.ncurses.bytes[s],
                        ratio(r.painter.bytes[s], r.ncurses.bytes[s]));
        std::printf("\n");
    }
    bool ok = true;
    for (const TypeResult& r : results) {
        size_t p = 0, n = 0, worst = 0;
        for (size_t s = 0; s < session().size(); ++s) {
            p += r.painter.bytes[s];
            n += r.ncurses.bytes[s];
            if (ratio(r.painter.bytes[s], r.ncurses.bytes[s])
                > ratio(r.painter.bytes[worst], r.ncurses.bytes[worst]))
                worst = s;
        }
        std::printf(
            "  %s: first frame %.2f x, whole session %zu / %zu bytes = %.2f x, highest step %.2f x (%s)\n",
            r.type, ratio(r.painter.bytes[0], r.ncurses.bytes[0]), p, n, ratio(p, n),
            ratio(r.painter.bytes[worst], r.ncurses.bytes[worst]), session()[worst].what);
        for (const Stream* s : {&r.painter, &r.ncurses})
            if (!s->firstWrong.empty()) {
                std::fprintf(stderr, "bench_painter_vs_ncurses: %s, %s: %s\n", r.type,
                             s == &r.painter ? "painter" : "ncurses", s->firstWrong.c_str());
                ok = false;
            }
    }
    if (ok) std::printf("  every frame of both streams shows the intended cells on the model terminal\n");
    return ok ? 0 : 1;
}
