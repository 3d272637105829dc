// Start-up of the two programs: arguments, the terminal, the controller.
#pragma once
#include "platform/os/kbc.h"

#include <string>

// Which encoder the program talks to: the real one on the keyboard controller,
// or the simulated one (its help says that every transfer is safe to try).
enum class Encoder { Real, Simulated };

int programMain(int argc, char** argv, const char* name, Encoder encoder, ControllerFactory makeController);

// What the command line asks for: --help or --version alone, or a run with
// its option (--no-mouse: the mouse stays the terminal's) and at most one
// configuration FILE, in any order; after "--" every argument is a FILE, even
// one that starts with '-'. Anything else is wrong, and `wrong` says what, naming
// the argument.
struct Arguments {
    enum What { Run, Help, Version, Wrong } what = Run;
    bool mouse = true;
    const char* file = nullptr;
    std::string wrong;
};
Arguments parseArguments(int argc, char** argv);

// In a set-user-ID or set-group-ID run, while the installed rights can still be
// taken back, the terminal description comes only from the system's terminfo
// database: the variables that point ncurses elsewhere (TERMINFO,
// TERMINFO_DIRS, a termcap, and HOME for ~/.terminfo) are removed.
void keepTerminfoToTheSystem();
