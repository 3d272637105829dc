// Bytes that vex8cfg-sim sends to an 80 x 25 xterm-256color pseudo-terminal
// for its first frame and for single cursor moves, beside the number of screen
// cells that actually changed (counted on the headless console, in-process,
// for the same keys).
#include "pty_session.h"

#include "support/harness.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Snapshot = con::Cell[con::kRows][con::kCols];

void snap(Snapshot& s) { std::memcpy(s, con::screen(), sizeof s); }

int changed(const Snapshot& a, const Snapshot& b)
{
    int n = 0;
    for (int r = 0; r < con::kRows; ++r)
        for (int c = 0; c < con::kCols; ++c) n += !(a[r][c] == b[r][c]);
    return n;
}

const char* const kRight = "\x1b[C";
const char* const kDown = "\x1b[B";


}  // namespace

int main(int argc, char** argv)
{
    const char* program = bench::programPath(argc, argv);

    // The cells, in-process.
    Editor ed;
    Snapshot blank, first, before, after;
    snap(blank);
    ed.run();  // draws the main screen, then waits for a key
    snap(first);
    const int firstCells = changed(blank, first);
    ed.keys.ext(key::Right);
    ed.loop();
    snap(after);
    const int moveCells = changed(first, after);
    ed.keys.ext(key::Down);
    ed.keys.ext(key::Down);
    for (int i = 0; i < 6; ++i) ed.keys.ext(key::Right);
    ed.loop();
    snap(before);
    ed.keys.ext(key::Right);
    ed.loop();
    snap(after);
    const int scrollCells = changed(before, after);

    // The bytes, on the terminal.
    bench::PtySession s(program);
    const size_t firstBytes = s.readUntilQuiet(300, 5000);
    s.send(kRight);
    const size_t moveBytes = s.readUntilQuiet(200, 2000);
    s.send(kDown);
    s.readUntilQuiet(100, 2000);
    s.send(kDown);
    s.readUntilQuiet(100, 2000);
    for (int i = 0; i < 6; ++i) {
        s.send(kRight);
        s.readUntilQuiet(100, 2000);
    }
    s.send(kRight);
    const size_t scrollBytes = s.readUntilQuiet(200, 2000);
    int status = -1;
    const bool quitOk = s.quit(status);

    std::printf("terminal output, 80 x 25 xterm-256color, UTF-8:\n");
    std::printf("  %-44s %6s %8s %10s\n", "", "bytes", "changed", "bytes/cell");
    auto line = [](const char* what, size_t bytes, int cells) {
        std::printf("  %-44s %6zu %8d %10.1f\n", what, bytes, cells, cells ? double(bytes) / cells : 0.0);
    };
    line("first frame (cells differing from blank)", firstBytes, firstCells);
    line("cursor move, rows field -> columns field", moveBytes, moveCells);
    line("cursor move that scrolls the matrix view", scrollBytes, scrollCells);
    if (!quitOk || status != 0) {
        std::fprintf(stderr, "bench_terminal_bytes: %s did not quit cleanly\n", program);
        return 1;
    }
    return 0;
}
