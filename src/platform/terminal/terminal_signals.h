// The terminal backend's signal handling. The handlers give the terminal back
// before the program dies (removing first the temporary file of a save under
// way) or stops, take it again when it is continued and ask
// for a repaint after a resize; they touch only what is prepared here, by the
// functions below, before they are installed.
#pragma once
#include <cstddef>
#include <string_view>
#include <termios.h>

namespace term {

// How the terminal was found: its modes, and the bytes that bring back plain
// colours, a visible cursor and the user's own screen.
void setFoundTerminal(const termios& modes, std::string_view leaveBytes);
const termios& foundModes();

// Takes the terminal over (the raw modes, then the bytes that switch to the
// program's screen) and installs the handlers.
void takeTerminal(const termios& rawModes, std::string_view enterBytes);
// Gives the terminal back and removes the handlers. Safe to call more than once.
void releaseTerminal();
// Gives the terminal back, leaving the handlers; async-signal-safe.
void giveTerminalBack();

// Set by a resize or a continue until clearRedraw().
bool redrawRequested();
void clearRedraw();
// Readable while a redraw is requested, for poll(); -1 when there is none.
int redrawFd();

// Writes everything to standard output, retrying after interruptions;
// async-signal-safe.
void writeAll(const char* data, size_t len);

}  // namespace term
