// A small ncurses program to compare the painter with: it puts the same cells,
// in the same colours, on a terminal of a given type and lets ncurses work out
// what to send. Its output goes to memory, never to a terminal. (Kept apart
// from the console's headers, whose conio names curses.h takes too.)
#pragma once
#include <map>
#include <string>
#include <utility>

struct screen;

namespace bench {

// A cell as the peer puts it: its glyph, terminal colours (-1: none, or the
// default) and renditions.
struct PeerCell {
    char32_t ch;
    int fg, bg;
    bool bold, reverse;
};

class NcursesPeer {
public:
    // Needs a UTF-8 locale set; a terminal of type `termType`, cols x rows.
    // With `defaultColours`, a colour of -1 is the terminal's default one.
    NcursesPeer(const char* termType, bool colours, int cols = 80, int rows = 25,
                bool defaultColours = false);
    ~NcursesPeer();
    NcursesPeer(const NcursesPeer&) = delete;
    NcursesPeer& operator=(const NcursesPeer&) = delete;

    // The bytes ncurses sends to bring the terminal to `cells` (row-major,
    // the terminal's size), with the cursor (a console shape: 0 hidden, 1
    // block, 2 normal; 1-based position).
    std::string frame(const PeerCell* cells, int cursorShape, int cursorX, int cursorY);
    // What ncurses sent when it started, before any frame.
    const std::string& start() const { return start_; }

private:
    std::string take();
    short pairFor(int fg, int bg);

    bool colours_;
    int cols_, rows_;
    int fd_ = -1;
    long read_ = 0;
    struct screen* screen_ = nullptr;
    std::map<std::pair<int, int>, short> pairs_;
    std::string start_;
};

}  // namespace bench
