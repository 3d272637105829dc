// The lone Esc to the quit box of vex8cfg-sim on a pseudo-terminal: the time
// from sending Esc to the last byte of the quit box, on an ordinary terminal
// (where a lone Esc waits 25 ms for what may follow it) and on one that
// answers as a terminal of the kitty keyboard protocol (where Esc arrives as a
// sequence of its own and acts at once); the median of several runs each.
#include "pty_session.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 10;
const char kQuitBox[] = "QUIT - Are you Sure? (Y)";

// Reads until the output from `from` on holds `text`; false after `ms`.
bool waitFor(bench::PtySession& s, const std::string& text, size_t from, int ms)
{
    const int64_t end = bench::monoUs() + int64_t(ms) * 1000;
    while (s.output().find(text, from) == std::string::npos) {
        if (bench::monoUs() >= end) return false;
        s.readUntilQuiet(1, 2);
    }
    return true;
}

// Median milliseconds from Esc (as `esc`) to the quit box; -1 when it failed.
double escToQuitBox(const char* program, bool kitty, const char* esc)
{
    bench::PtySession s(program);
    if (!waitFor(s, "Number of Rows", 0, 5000)) return -1;
    if (kitty) {
        if (!waitFor(s, "\x1b[?u\x1b[c", 0, 5000)) return -1;
        const size_t from = s.output().size();
        s.send("\x1b[?0u\x1b[?62;22c");
        if (!waitFor(s, "\x1b[>1u", from, 5000)) return -1;
    }
    s.readUntilQuiet(100, 2000);
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        const size_t from = s.output().size();
        const int64_t sent = bench::monoUs();
        s.send(esc);
        if (!waitFor(s, kQuitBox, from, 5000)) return -1;
        s.readUntilQuiet(5, 100);  // the rest of the box
        ms.push_back(double(s.lastByteUs() - sent) / 1000.0);
        s.send("n");  // the box goes
        s.readUntilQuiet(100, 2000);
    }
    std::sort(ms.begin(), ms.end());
    return ms[kRuns / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const char* program = bench::programPath(argc, argv);
    const double plain = escToQuitBox(program, false, "\x1b");
    const double kitty = escToQuitBox(program, true, "\x1b[27u");
    if (plain < 0 || kitty < 0) {
        std::fprintf(stderr, "bench_escape: %s did not show the quit box\n", program);
        return 1;
    }
    std::printf(
        "Esc to the quit box (median of %d, 80 x 25 pty): %.1f ms on a terminal (lone-Esc wait 25 ms), "
        "%.1f ms with the kitty keyboard protocol\n",
        kRuns, plain, kitty);
    return 0;
}
