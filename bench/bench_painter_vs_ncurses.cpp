// The bytes the editor's painter sends for a session, against a small ncurses
// program and against a floor, on the same terminal types. The session runs
// once on the headless console for each terminal size, the classic 80 x 25
// and 122 x 46 (the whole 12 x 12 matrix in view); every frame the terminal would get (each time
// the program waits) goes through the painter, through ncurses putting the
// very cells the painter left on the terminal (blanks in whatever foreground
// they were left in: "ncurses"), through ncurses putting the screen's own
// cells ("natural"), and into the floor (byte_floor.h). The byte streams are
// played on a model terminal, and each frame must show the intended cells on
// all of them, or the benchmark fails. With --steps, every step's figures;
// with --show STEP, the bytes of that step (0: the first frame).
#include "byte_floor.h"
#include "ncurses_peer.h"
#include "platform/terminal/terminal_codes.h"
#include "support/scratch_directory.h"
#include "support/session_frames.h"
#include "support/terminal_model.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <time.h>
#include <vector>

namespace {

struct Stream {
    std::vector<size_t> bytes;  // by step
    std::string firstWrong;  // where a frame did not show the intended cells
    size_t unchanged = 0;  // glyphs sent into cells that looked the same, after the first frame
    size_t crossed = 0;  // ... only to cross to a changed cell
    int longestCrossing = 0;
    std::string shown;  // the bytes of the step asked for with --show, readable
    double cpuUs = 0;  // spent making the frames
};

double cpuNowUs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

// With --show STEP: that step's bytes, control characters as ^X.
int showStep = -1;

void keepShown(Stream& s, const Frame& f, const std::string& out)
{
    if (int(f.step) != showStep) return;
    for (unsigned char c : out)
        if (c < 0x20 || c == 0x7F)
            s.shown += {'^', char(c ^ 0x40)};
        else
            s.shown += char(c);
    s.shown += "|";
}

using Cells = std::vector<bench::PeerCell>;  // a frame's, row-major, the terminal's size

// Plays a frame's output and checks the model shows the intended cells, and
// after the first frame that no glyph went into a cell that already looked so
// (but for rows scrolled in on a terminal that does not erase in colour,
// which are of unknown content to the painter).
void playAndCheck(model::Terminal& t, const std::string& out, const Frame& f, const model::TerminalType& type,
                  size_t frameNo, Stream& s)
{
    t.feed(out);
    const model::Terminal::Writes w = t.takeWrites();
    const bool knowsMovedIn = type.caps.bce && type.mode != term::ColourMode::Mono;
    if (frameNo > 0 && (knowsMovedIn || f.hints.empty())) s.unchanged += size_t(w.unchanged);
    if (frameNo > 0) {
        s.crossed += size_t(w.crossed);
        s.longestCrossing = std::max(s.longestCrossing, w.longestCrossing);
    }
    if (!s.firstWrong.empty()) return;
    const std::string wrong = model::wrongCell(t, f.screen(), type.mode, type.lastCellSafe);
    if (!wrong.empty())
        s.firstWrong =
            "frame " + std::to_string(frameNo) + " (step \"" + sessionSteps()[f.step] + "\"): " + wrong;
}

bench::PeerCell peerCell(const model::Cell& m) { return {m.ch, m.fg, m.bg, m.bold, m.reverse}; }

struct TypeResult {
    const char* type;
    Stream painter, ncurses, natural;
    std::vector<size_t> floor;
    size_t frames = 0;
};

// The painter's stream; `left` gets the cells each frame leaves on the terminal.
void paintSession(const model::TerminalType& t, const std::vector<Frame>& frames, Stream& s,
                  std::vector<Cells>& left)
{
    const term::TerminfoCodes codes = model::utf8Codes(t);
    term::Painter painter(codes);
    const int cols = frames[0].cols, rows = frames[0].rows;  // the screen fills the terminal
    painter.setSize(cols, rows, t.lastCellSafe);
    model::Terminal shown(cols, rows, t.traits);
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        for (const ScrollHint& h : f.hints) painter.scrolled(h.top - 1, h.bottom - 1, h.lines);
        for (const SidewaysHint& h : f.sideways)
            painter.scrolledSideways(h.left - 1, h.right - 1, h.top - 1, h.bottom - 1, h.columns);
        const double before = cpuNowUs();
        const std::string out = painter.frame(f.screen(), f.shape, f.x, f.y);
        s.cpuUs += cpuNowUs() - before;
        s.bytes[f.step] += out.size();
        keepShown(s, f, out);
        playAndCheck(shown, out, f, t, i, s);
        Cells& c = left.emplace_back(size_t(cols * rows));
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < cols; ++col) {
                const model::Cell& m = shown.at(r, col);
                // A cell never written (a bottom-right one the terminal would
                // scroll at) as the screen has it.
                c[size_t(r * cols + col)] =
                    peerCell(m.ch == U'\uFFFD' ? model::intended(f.cells[r][col], t.mode) : m);
            }
    }
}

void peerSession(const char* type, const model::TerminalType& t, const std::vector<Frame>& frames,
                 const std::vector<Cells>& cells, bool defaultColours, Stream& s)
{
    const int cols = frames[0].cols, rows = frames[0].rows;
    bench::NcursesPeer peer(type, t.mode != term::ColourMode::Mono, cols, rows, defaultColours);
    model::Terminal shown(cols, rows, t.traits);
    shown.feed(peer.start());
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const double before = cpuNowUs();
        const std::string out = peer.frame(cells[i].data(), f.shape, f.x, f.y);
        s.cpuUs += cpuNowUs() - before;
        s.bytes[f.step] += out.size();
        keepShown(s, f, out);
        playAndCheck(shown, out, f, t, i, s);
    }
}

TypeResult compare(const char* type, const std::vector<Frame>& frames)
{
    TypeResult res{type, {}, {}, {}, {}, frames.size()};
    for (Stream* s : {&res.painter, &res.ncurses, &res.natural}) s->bytes.assign(sessionSteps().size(), 0);
    res.floor.assign(sessionSteps().size(), 0);

    const model::TerminalType t = model::loadTerminalType(type);
    std::vector<Cells> left, natural;
    paintSession(t, frames, res.painter, left);
    for (const Frame& f : frames) {
        Cells& c = natural.emplace_back(size_t(f.cols * f.rows));
        for (int r = 0; r < f.rows; ++r)
            for (int col = 0; col < f.cols; ++col)
                c[size_t(r * f.cols + col)] = peerCell(model::intended(f.cells[r][col], t.mode));
    }
    peerSession(type, t, frames, left, true, res.ncurses);
    peerSession(type, t, frames, natural, false, res.natural);
    bench::ByteFloor floor(t, frames[0].cols, frames[0].rows);
    for (const Frame& f : frames) res.floor[f.step] += floor.frame(f);
    return res;
}

double ratio(size_t a, size_t b) { return b ? double(a) / double(b) : (a ? 99.0 : 1.0); }
size_t sum(const std::vector<size_t>& v)
{
    size_t n = 0;
    for (size_t b : v) n += b;
    return n;
}

// The step where a / b is highest.
size_t highest(const std::vector<size_t>& a, const std::vector<size_t>& b)
{
    size_t worst = 0;
    for (size_t s = 1; s < a.size(); ++s)
        if (ratio(a[s], b[s]) > ratio(a[worst], b[worst])) worst = s;
    return worst;
}

// A step's name without its count ("(2 of 7)"): the steps of one kind.
std::string kindOf(const std::string& step) { return step.substr(0, step.find(" (")); }

void printSteps(const TypeResult& r)
{
    std::printf("  %s, by step:\n  %-52s %7s %7s %7s %7s %6s %6s\n", r.type, "step", "painter", "ncurses",
                "natural", "floor", "p/n", "p/fl");
    for (size_t s = 0; s < sessionSteps().size(); ++s)
        std::printf("  %-52s %7zu %7zu %7zu %7zu %6.2f %6.2f\n", sessionSteps()[s].c_str(),
                    r.painter.bytes[s], r.ncurses.bytes[s], r.natural.bytes[s], r.floor[s],
                    ratio(r.painter.bytes[s], r.ncurses.bytes[s]), ratio(r.painter.bytes[s], r.floor[s]));
}

// The view's scrolls, by kind: painter / floor and painter / ncurses.
void printScrolls(const TypeResult& r)
{
    std::vector<std::string> kinds;
    for (const std::string& s : sessionSteps())
        if (s.find("scrolls") != std::string::npos
            && std::find(kinds.begin(), kinds.end(), kindOf(s)) == kinds.end())
            kinds.push_back(kindOf(s));
    for (const std::string& k : kinds) {
        size_t p = 0, n = 0, fl = 0, steps = 0;
        double most = 0;  // the highest step's painter / floor
        for (size_t s = 0; s < sessionSteps().size(); ++s)
            if (kindOf(sessionSteps()[s]) == k) {
                p += r.painter.bytes[s];
                n += r.ncurses.bytes[s];
                fl += r.floor[s];
                most = std::max(most, ratio(r.painter.bytes[s], r.floor[s]));
                ++steps;
            }
        std::printf(
            "    %-40s %2zu steps: painter %6zu, floor %6zu = %.2f x (highest step %.2f x); "
            "painter / ncurses %.2f x\n",
            k.c_str(), steps, p, fl, ratio(p, fl), most, ratio(p, n));
    }
}

bool report(const TypeResult& r)
{
    const size_t p = sum(r.painter.bytes), n = sum(r.ncurses.bytes), nat = sum(r.natural.bytes),
                 fl = sum(r.floor);
    const size_t worst = highest(r.painter.bytes, r.ncurses.bytes),
                 worstFloor = highest(r.painter.bytes, r.floor);
    std::printf("  %s: session bytes: painter %zu, ncurses %zu, natural %zu, floor %zu\n", r.type, p, n, nat,
                fl);
    std::printf(
        "    painter / ncurses: first frame %.2f x, session %.2f x, highest step %.2f x (%s); "
        "painter / natural: session %.2f x\n",
        ratio(r.painter.bytes[0], r.ncurses.bytes[0]), ratio(p, n),
        ratio(r.painter.bytes[worst], r.ncurses.bytes[worst]), sessionSteps()[worst].c_str(), ratio(p, nat));
    std::printf(
        "    painter / floor: first frame %.2f x, session %.2f x, highest step %.2f x (%s); "
        "ncurses / floor %.2f x, natural / floor %.2f x\n",
        ratio(r.painter.bytes[0], r.floor[0]), ratio(p, fl),
        ratio(r.painter.bytes[worstFloor], r.floor[worstFloor]), sessionSteps()[worstFloor].c_str(),
        ratio(n, fl), ratio(nat, fl));
    printScrolls(r);
    const double frames = double(r.frames);
    std::printf("    CPU a frame: painter %.1f µs, ncurses %.1f µs\n", r.painter.cpuUs / frames,
                r.ncurses.cpuUs / frames);
    std::string above;
    for (size_t s = 0; s < sessionSteps().size(); ++s)
        if (r.painter.bytes[s] > r.ncurses.bytes[s])
            above += "\n      " + sessionSteps()[s] + ": " + std::to_string(r.painter.bytes[s]) + " against "
                + std::to_string(r.ncurses.bytes[s]);
    std::printf("    steps where the painter sends more than ncurses: %s\n",
                above.empty() ? "none" : above.c_str());
    // A painter below the floor uses a way the floor does not count.
    std::string below;
    for (size_t s = 0; s < sessionSteps().size(); ++s)
        if (r.painter.bytes[s] < r.floor[s]) below += "\n      " + sessionSteps()[s];
    std::printf("    steps where the painter sends less than the floor: %s\n",
                below.empty() ? "none" : below.c_str());
    std::printf(
        "    glyphs sent into cells that already looked the same, after the first frame: painter %zu, "
        "ncurses %zu, natural %zu; only to cross to a changed cell: painter %zu (at most %d in a row), "
        "ncurses %zu, natural %zu\n",
        r.painter.unchanged, r.ncurses.unchanged, r.natural.unchanged, r.painter.crossed,
        r.painter.longestCrossing, r.ncurses.crossed, r.natural.crossed);
    bool ok = true;
    if (r.painter.unchanged) {
        std::fprintf(stderr, "bench_painter_vs_ncurses: %s: the painter sent cells that had not changed\n",
                     r.type);
        ok = false;
    }
    for (const Stream* s : {&r.painter, &r.ncurses, &r.natural})
        if (!s->firstWrong.empty()) {
            std::fprintf(stderr, "bench_painter_vs_ncurses: %s, %s: %s\n", r.type,
                         s == &r.painter       ? "painter"
                             : s == &r.ncurses ? "ncurses"
                                               : "natural ncurses",
                         s->firstWrong.c_str());
            ok = false;
        }
    return ok;
}

// The figures of one terminal size; false where a frame went wrong.
bool measure(int cols, int rows, bool bySteps)
{
    const std::vector<Frame> frames = recordSession(cols, rows);
    const char* const types[] = {"xterm-256color", "tmux-256color", "screen", "linux", "vt100"};
    std::vector<TypeResult> results;
    for (const char* t : types) results.push_back(compare(t, frames));

    std::printf(
        "terminal bytes of a session of %zu steps (%zu frames), %d x %d, UTF-8: the painter, ncurses putting "
        "the\n"
        "cells the painter leaves (\"ncurses\") or the screen's own (\"natural\"), and the floor of each "
        "step:\n",
        sessionSteps().size(), frames.size(), cols, rows);
    bool ok = true;
    for (const TypeResult& r : results) {
        if (bySteps) printSteps(r);
        if (showStep >= 0)
            std::printf("  %s, step %d, painter: %s\n  ncurses: %s\n", r.type, showStep,
                        r.painter.shown.c_str(), r.ncurses.shown.c_str());
        ok = report(r) && ok;
    }
    std::printf(
        "\n  | TERM | painter / ncurses, first frame · session · highest step | painter / floor, first · "
        "session | ncurses / floor, session |\n  |---|---|---|---|\n");
    for (const TypeResult& r : results) {
        const size_t p = sum(r.painter.bytes), n = sum(r.ncurses.bytes), fl = sum(r.floor);
        const size_t worst = highest(r.painter.bytes, r.ncurses.bytes);
        std::printf("  | %s | %.2f · %.2f · %.2f | %.2f · %.2f | %.2f |\n", r.type,
                    ratio(r.painter.bytes[0], r.ncurses.bytes[0]), ratio(p, n),
                    ratio(r.painter.bytes[worst], r.ncurses.bytes[worst]),
                    ratio(r.painter.bytes[0], r.floor[0]), ratio(p, fl), ratio(n, fl));
    }
    if (ok) std::printf("  every frame of every stream shows the intended cells on the model terminal\n");
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool bySteps = argc > 1 && std::strcmp(argv[1], "--steps") == 0;
    if (argc > 2 && std::strcmp(argv[1], "--show") == 0) showStep = std::atoi(argv[2]);
    std::setlocale(LC_ALL, "C.UTF-8");
    ScratchDirectory dir("vex8-bench", ScratchDirectory::Enter);
    const bool classic = measure(con::kCols, con::kRows, bySteps);
    std::printf("\n");
    const bool large = measure(122, 46, bySteps);
    return classic && large ? 0 : 1;
}
