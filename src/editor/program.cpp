/*
 * Turns the command line into one editor session and gives back the exit status. Parsing yields an
 * Arguments value that either ends the run at once, with 0 for help and version or 2 for a
 * mistake, or lets it go on. The terminal is then opened, the controller made, and both attached
 * with the clock as the platform the editor runs on. However the session ends, the terminal is
 * restored and the platform detached before messages go to stderr.
 */
#include "editor/program.h"

#include "editor/main_loop.h"
#include "platform/os/clock.h"
#include "platform/os/privileges.h"
#include "platform/platform.h"
#include "platform/terminal/terminal.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace {

// The caller picks the stream: stdout when help was asked for, stderr after a mistake. Only the
// middle paragraph depends on the encoder.
void usage(std::FILE* to, const char* name, Encoder encoder)
{
    std::fprintf(to,
                 "Usage: %s [--no-mouse] [--] [FILE]\n"
                 "       %s --help | --version\n",
                 name, name);
    if (encoder == Encoder::Simulated)
        std::fprintf(to,
                     "Edits the configuration of the VEX8 keyboard encoder, full screen in\n"
                     "this terminal (at least 80 x 24), with a simulated encoder: F3, F5 and\n"
                     "the verification talk to a model in memory, never to the hardware, so\n"
                     "every transfer is safe to try.\n");
    else
        std::fprintf(to,
                     "Edits the configuration of the VEX8 keyboard encoder, full screen in\n"
                     "this terminal (at least 80 x 24), and saves it into the encoder and\n"
                     "loads it back through the PC's keyboard controller (/dev/port).\n");
    std::fprintf(to,
                 "  FILE        a configuration file to start with, loaded as F4 loads it\n"
                 "              (one that does not exist yet: the defaults, saved there\n"
                 "              with Ctrl-S)\n"
                 "  --no-mouse  leave the mouse to the terminal (to select and copy text)\n"
                 "  --          ends the options: what follows is FILE, even with a '-'\n"
                 "  --help      print this text and exit\n"
                 "  --version   print the program's name and version and exit\n"
                 "F1 help, F2/F4 save/load a file, Ctrl-S save to the current file,\n"
                 "F3/F5 save/load the VEX8, F7 key test, Ctrl-Z undo, Ctrl-Y redo,\n"
                 "? every key, Esc quit.\n");
}

bool isOption(const char* arg, const char* option) { return std::strcmp(arg, option) == 0; }

}  // namespace

Arguments parseArguments(int argc, char** argv)
{
    Arguments a;
    // Captures the result by reference and returns a copy, so every mistake leaves the parser at
    // once, and the first one found is the one reported.
    auto wrong = [&](const std::string& why) {
        a.what = Arguments::Wrong;
        a.wrong = why;
        return a;
    };
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // A lone "-" counts as an option here and is refused as unknown; after "--" it is a file
        // name, as is "-x" in "-- -x".
        if (options && arg[0] == '-') {
            if (isOption(arg, "--")) {
                options = false;
            } else if (isOption(arg, "--help") || isOption(arg, "--version")) {
                // With argc at 2 this is the sole argument, so the loop ends after it and nothing
                // can override the choice.
                if (argc != 2) return wrong(std::string(arg) + " takes no other arguments");
                a.what = isOption(arg, "--help") ? Arguments::Help : Arguments::Version;
            } else if (isOption(arg, "--no-mouse")) {
                if (!a.mouse) return wrong("--no-mouse given twice");
                a.mouse = false;
            } else {
                return wrong("unknown option '" + std::string(arg) + "'");
            }
        } else if (a.file) {
            return wrong("more than one FILE: '" + std::string(arg) + "'");
        } else {
            // Points into argv, without a copy.
            a.file = arg;
        }
    }
    return a;
}

void keepTerminfoToTheSystem()
{
    // These variables can redirect where terminal descriptions are looked up, HOME through its
    // .terminfo directory, so they must go before the terminal is opened.
    if (!privilegedRun()) return;
    for (const char* name : {"TERMINFO", "TERMINFO_DIRS", "TERMCAP", "TERMPATH", "HOME"}) unsetenv(name);
}

int programMain(int argc, char** argv, const char* name, Encoder encoder, ControllerFactory makeController)
{
    const Arguments args = parseArguments(argc, argv);
    switch (args.what) {
    case Arguments::Help: usage(stdout, name, encoder); return 0;
    case Arguments::Version: std::printf("%s %s\n", name, VEX8_VERSION); return 0;
    case Arguments::Wrong:
        std::fprintf(stderr, "%s: %s\n", name, args.wrong.c_str());
        usage(stderr, name, encoder);
        return 2;
    case Arguments::Run: break;
    }

    // A write past a file-size limit, or into a FIFO whose reader has gone,
    // fails and is reported like any other failed write.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    keepTerminfoToTheSystem();

    RealClock clock;
    std::string why;
    auto backend = TerminalBackend::open(clock, why, args.mouse);
    if (!backend) {
        std::fprintf(stderr, "%s: %s\n", name, why.c_str());
        return 1;
    }
    auto controller = makeController();
    // The platform gets plain pointers to objects owned by this function, so it has to be detached
    // before they are destroyed on return.
    attachPlatform({backend.get(), &clock, controller.get(), nullptr});
    backend->start();

    int status;
    std::string failure;
    // A standard exception becomes status 1 and joins the normal path, so the terminal is restored
    // in that case too.
    try {
        status = editorMain(args.file);
        backend->present(con::view());
    } catch (const std::exception& e) {
        failure = e.what();
        status = 1;
    }
    backend->restore();
    attachPlatform({});

    if (!failure.empty()) std::fprintf(stderr, "%s: %s\n", name, failure.c_str());
    if (controller) {
        // Asked after a failure as well, while the controller still exists; the note leaves the
        // exit status as it is.
        const std::string note = controller->diagnostic();
        if (!note.empty()) std::fprintf(stderr, "%s: %s\n", name, note.c_str());
    }
    return status;
}
