// Bytes that vex8cfg-sim sends to an 80 x 25 xterm-256color pseudo-terminal
// for its first frame and for single cursor moves, beside the number of screen
// cells that actually changed (counted on the headless console, in-process,
// for the same keys). The scrolling move is made on a loaded configuration
// with a key on every cell.
#include "core/config_model.h"
#include "core/device_image.h"
#include "pty_session.h"
#include "support/harness.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Snapshot = con::Cell[con::kMaxRows][con::kMaxCols];

void snap(Snapshot& s) { std::memcpy(s, con::screen(), sizeof s); }

int changed(const Snapshot& a, const Snapshot& b)
{
    int n = 0;
    for (int r = 0; r < con::kRows; ++r)
        for (int c = 0; c < con::kCols; ++c) n += !(a[r][c] == b[r][c]);
    return n;
}

// A 12 x 12 configuration with a key on every cell, so that a scroll changes
// what the cells show; written where the file dialog can name it.
std::string writePopulatedFile()
{
    char dir[] = "/tmp/vex8-bench-XXXXXX";
    if (!mkdtemp(dir)) return {};
    resetProgramState();
    for (int cell = 0; cell < kCells; ++cell) {
        chMatrix[2 * cell] = int8_t(cell % 3 == 0 ? kModShift : 0);
        chMatrix[2 * cell + 1] = int8_t(1 + cell % 60);
    }
    loadEEPROMarray();
    const std::string path = std::string(dir) + "/full.cfg";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return {};
    const bool ok = std::fwrite(gEEPROM, 1, kImageSize, f) == size_t(kImageSize);
    return std::fclose(f) == 0 && ok ? path : std::string();
}

const char* const kRight = "\x1b[C";
const char* const kDown = "\x1b[B";


}  // namespace

int main(int argc, char** argv)
{
    const char* program = bench::programPath(argc, argv);
    const std::string file = writePopulatedFile();
    if (file.empty()) {
        std::fprintf(stderr, "bench_terminal_bytes: cannot write a configuration file\n");
        return 1;
    }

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
    ed.keys.ext(key::F4);
    ed.keys.text(file);
    ed.keys.key(key::Enter);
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
    s.send("\x1bOS");  // F4
    s.readUntilQuiet(100, 2000);
    s.send(file + "\r");
    s.readUntilQuiet(150, 2000);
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
    std::remove(file.c_str());
    std::remove(file.substr(0, file.rfind('/')).c_str());

    std::printf("terminal output, 80 x 25 xterm-256color, UTF-8:\n");
    std::printf("  %-44s %6s %8s %10s\n", "", "bytes", "changed", "bytes/cell");
    auto line = [](const char* what, size_t bytes, int cells) {
        std::printf("  %-44s %6zu %8d %10.1f\n", what, bytes, cells, cells ? double(bytes) / cells : 0.0);
    };
    line("first frame (cells differing from blank)", firstBytes, firstCells);
    line("cursor move, rows field -> columns field", moveBytes, moveCells);
    line("cursor move that scrolls a full 12 x 12 view", scrollBytes, scrollCells);
    if (!quitOk || status != 0) {
        std::fprintf(stderr, "bench_terminal_bytes: %s did not quit cleanly\n", program);
        return 1;
    }
    return 0;
}
