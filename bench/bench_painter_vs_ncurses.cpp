// The bytes the editor's painter sends for a session, against a small ncurses
// program that puts exactly the same cells in the same colours, on the same
// terminal types. The session runs once on the headless console for each
// terminal size, the classic 80 x 25 and 122 x 46 (the whole 12 x 12 matrix in
// view); every frame the terminal would get (each time the program waits)
// goes through both. Both byte streams are played on a model terminal, and
// each frame must show the intended cells on both, or the benchmark fails.
#include "ncurses_peer.h"
#include "platform/terminal/terminal_codes.h"
#include "support/scratch_directory.h"
#include "support/session_frames.h"
#include "support/terminal_model.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Stream {
    std::vector<size_t> bytes;  // by step
    std::string firstWrong;  // where a frame did not show the intended cells
    size_t unchanged = 0;  // glyphs sent into cells that looked the same, after the first frame
};

// Plays a frame's output and checks the model shows the intended cells, and
// after the first frame that no glyph went into a cell that already looked so.
void playAndCheck(model::Terminal& t, const std::string& out, const Frame& f, const model::TerminalType& type,
                  size_t frameNo, Stream& s)
{
    t.feed(out);
    const model::Terminal::Writes w = t.takeWrites();
    if (frameNo > 0) s.unchanged += size_t(w.unchanged);
    if (!s.firstWrong.empty()) return;
    const std::string wrong = model::wrongCell(t, f.screen(), type.mode, type.lastCellSafe);
    if (!wrong.empty())
        s.firstWrong =
            "frame " + std::to_string(frameNo) + " (step \"" + sessionSteps()[f.step] + "\"): " + wrong;
}

struct TypeResult {
    const char* type;
    Stream painter, ncurses;
};

TypeResult compare(const char* type, const std::vector<Frame>& frames, int cols, int rows)
{
    TypeResult res{type, {}, {}};
    res.painter.bytes.assign(sessionSteps().size(), 0);
    res.ncurses.bytes.assign(sessionSteps().size(), 0);

    const model::TerminalType t = model::loadTerminalType(type);
    {
        const term::TerminfoCodes codes = model::utf8Codes(t);
        term::Painter painter(codes);
        painter.setSize(cols, rows, t.lastCellSafe);
        model::Terminal shown(cols, rows, t.traits);
        for (size_t i = 0; i < frames.size(); ++i) {
            const Frame& f = frames[i];
            for (const ScrollHint& h : f.hints) painter.scrolled(h.top - 1, h.bottom - 1, h.lines);
            const std::string out = painter.frame(f.screen(), f.shape, f.x, f.y);
            res.painter.bytes[f.step] += out.size();
            playAndCheck(shown, out, f, t, i, res.painter);
        }
    }

    // The screen fills the terminal: ncurses puts its cells where they are.
    bench::NcursesPeer peer(type, t.mode != term::ColourMode::Mono, cols, rows);
    model::Terminal shown(cols, rows, t.traits);
    shown.feed(peer.start());
    std::vector<bench::PeerCell> cells(size_t(cols * rows));
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const model::Cell m = model::intended(f.cells[r][c], t.mode);
                cells[size_t(r * cols + c)] = {m.ch, m.fg, m.bg, m.bold, m.reverse};
            }
        const std::string out = peer.frame(cells.data(), f.shape, f.x, f.y);
        res.ncurses.bytes[f.step] += out.size();
        playAndCheck(shown, out, f, t, i, res.ncurses);
    }
    return res;
}

double ratio(size_t a, size_t b) { return b ? double(a) / double(b) : (a ? 99.0 : 1.0); }

// The figures of one terminal size; false where a frame went wrong.
bool measure(int cols, int rows)
{
    const std::vector<Frame> frames = recordSession(cols, rows);
    const char* const types[] = {"xterm-256color", "screen", "linux"};
    std::vector<TypeResult> results;
    for (const char* t : types) results.push_back(compare(t, frames, cols, rows));

    std::printf("terminal bytes, the painter against ncurses, the same cells, %d x %d, UTF-8:\n", cols, rows);
    std::printf("  %-38s", "");
    for (const TypeResult& r : results) std::printf(" %22s", r.type);
    std::printf("\n  %-38s", "step");
    for (size_t i = 0; i < results.size(); ++i) std::printf(" %7s %7s %6s", "painter", "ncurses", "ratio");
    std::printf("\n");
    for (size_t s = 0; s < sessionSteps().size(); ++s) {
        std::printf("  %-38s", sessionSteps()[s]);
        for (const TypeResult& r : results)
            std::printf(" %7zu %7zu %6.2f", r.painter.bytes[s], r.ncurses.bytes[s],
                        ratio(r.painter.bytes[s], r.ncurses.bytes[s]));
        std::printf("\n");
    }
    bool ok = true;
    for (const TypeResult& r : results) {
        size_t p = 0, n = 0, worst = 0;
        for (size_t s = 0; s < sessionSteps().size(); ++s) {
            p += r.painter.bytes[s];
            n += r.ncurses.bytes[s];
            if (ratio(r.painter.bytes[s], r.ncurses.bytes[s])
                > ratio(r.painter.bytes[worst], r.ncurses.bytes[worst]))
                worst = s;
        }
        std::printf(
            "  %s: first frame %.2f x, whole session %zu / %zu bytes = %.2f x, highest step %.2f x (%s)\n"
            "    glyphs sent into cells that already looked the same, after the first frame: painter %zu, "
            "ncurses %zu\n",
            r.type, ratio(r.painter.bytes[0], r.ncurses.bytes[0]), p, n, ratio(p, n),
            ratio(r.painter.bytes[worst], r.ncurses.bytes[worst]), sessionSteps()[worst], r.painter.unchanged,
            r.ncurses.unchanged);
        if (r.painter.unchanged) {
            std::fprintf(stderr,
                         "bench_painter_vs_ncurses: %s: the painter sent cells that had not changed\n",
                         r.type);
            ok = false;
        }
        for (const Stream* s : {&r.painter, &r.ncurses})
            if (!s->firstWrong.empty()) {
                std::fprintf(stderr, "bench_painter_vs_ncurses: %d x %d, %s, %s: %s\n", cols, rows, r.type,
                             s == &r.painter ? "painter" : "ncurses", s->firstWrong.c_str());
                ok = false;
            }
    }
    if (ok) std::printf("  every frame of both streams shows the intended cells on the model terminal\n");
    return ok;
}

}  // namespace

int main()
{
    std::setlocale(LC_ALL, "C.UTF-8");
    ScratchDirectory dir("vex8-bench", ScratchDirectory::Enter);
    const bool classic = measure(con::kCols, con::kRows);
    std::printf("\n");
    const bool large = measure(122, 46);
    return classic && large ? 0 : 1;
}
