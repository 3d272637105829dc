/*
 * Drives a real ncurses screen whose output lands in an in-memory file, so that the bytes of each
 * refresh can be read back. The constructor opens the screen and keeps the start-up bytes apart;
 * frame() then puts every cell into stdscr, refreshes and returns what was added since. The read
 * offset advanced by take() is what separates one call's bytes from the next.
 */
#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include "ncurses_peer.h"

#include <cstdio>
#include <cstdlib>
#include <curses.h>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace bench {

NcursesPeer::NcursesPeer(const char* termType, bool colours, int cols, int rows, bool defaultColours)
    : colours_(colours), cols_(cols), rows_(rows)
{
    fd_ = memfd_create("ncurses-peer", 0);
    // The stream gets a duplicate descriptor, so fd_ stays this object's own to read from and
    // close.
    FILE* out = fd_ >= 0 ? fdopen(dup(fd_), "w") : nullptr;
    FILE* in = std::fopen("/dev/null", "r");
    if (!out || !in) throw std::runtime_error("ncurses peer: no files for its terminal");
    // Not a terminal: the size comes from the environment.
    setenv("LINES", std::to_string(rows).c_str(), 1);
    setenv("COLUMNS", std::to_string(cols).c_str(), 1);
    screen_ = newterm(termType, out, in);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    if (!screen_) throw std::runtime_error(std::string("ncurses peer: no terminal of type ") + termType);
    nonl();
    idlok(stdscr, TRUE);  // scrolling where the terminal can
    if (colours_) start_color();
    if (colours_ && defaultColours) use_default_colors();
    start_ = take();
}

NcursesPeer::~NcursesPeer()
{
    if (screen_) {
        endwin();
        delscreen(screen_);
    }
    if (fd_ >= 0) close(fd_);
}

std::string NcursesPeer::take()
{
    std::string out;
    char buf[65536];
    for (;;) {
        // pread leaves the file offset alone; the duplicate shares it, so a plain read would move
        // where ncurses writes next.
        const ssize_t n = pread(fd_, buf, sizeof buf, read_);
        if (n <= 0) break;
        out.append(buf, size_t(n));
        read_ += n;
    }
    return out;
}

short NcursesPeer::pairFor(int fg, int bg)
{
    if (!colours_ || (fg < 0 && bg < 0)) return 0;
    const auto key = std::make_pair(fg, bg);
    const auto found = pairs_.find(key);
    if (found != pairs_.end()) return found->second;
    // Pair 0 is ncurses's default and can't be redefined, so numbering starts at 1: the third
    // distinct combination gets pair 3.
    const short pair = short(pairs_.size() + 1);
    init_pair(pair, short(fg), short(bg));
    pairs_.emplace(key, pair);
    return pair;
}

std::string NcursesPeer::frame(const PeerCell* cells, int cursorShape, int cursorX, int cursorY)
{
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            const PeerCell& cell = cells[r * cols_ + c];
            wchar_t text[2] = {wchar_t(cell.ch), 0};
            attr_t attrs = A_NORMAL;
            if (cell.bold) attrs |= A_BOLD;
            if (cell.reverse) attrs |= A_REVERSE;
            cchar_t cc;
            setcchar(&cc, text, attrs, pairFor(cell.fg, cell.bg), nullptr);
            mvwadd_wch(stdscr, r, c, &cc);  // the bottom-right cell is put, then refused
        }
    // The console's shapes: 0 hidden, 1 a block, 2 the normal cursor.
    curs_set(cursorShape == 0 ? 0 : cursorShape == 1 ? 2 : 1);
    leaveok(stdscr, cursorShape == 0 ? TRUE : FALSE);
    // Comes after the cells, since each mvwadd_wch moves the window's cursor; position 1,1 becomes
    // 0,0.
    wmove(stdscr, cursorY - 1, cursorX - 1);
    wnoutrefresh(stdscr);
    doupdate();
    return take();
}

}  // namespace bench
