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

void usage(std::FILE* to, const char* name)
{
    std::fprintf(to,
                 "Usage: %s [--no-mouse] [FILE]\n"
                 "       %s --help | --version\n"
                 "Edits the configuration of the VEX8 keyboard encoder, full screen in\n"
                 "this terminal (at least 80 x 24). With FILE, starts with that\n"
                 "configuration file loaded (a FILE that does not exist yet: the\n"
                 "defaults). Ctrl-Z undoes, Ctrl-Y redoes; Esc quits.\n"
                 "  --no-mouse  leave the mouse to the terminal (to select and copy text)\n",
                 name, name);
}

}  // namespace

Arguments parseArguments(int argc, char** argv)
{
    Arguments a;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) a.what = Arguments::Help;
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) a.what = Arguments::Version;
    if (a.what != Arguments::Run) return a;
    for (int i = 1; i < argc && a.what == Arguments::Run; ++i) {
        if (std::strcmp(argv[i], "--no-mouse") == 0 && a.mouse)
            a.mouse = false;
        else if (argv[i][0] != '-' && !a.file)
            a.file = argv[i];
        else
            a.what = Arguments::Wrong;
    }
    return a;
}

void keepTerminfoToTheSystem()
{
    if (!privilegedRun()) return;
    for (const char* name : {"TERMINFO", "TERMINFO_DIRS", "TERMCAP", "TERMPATH", "HOME"}) unsetenv(name);
}

int programMain(int argc, char** argv, const char* name, ControllerFactory makeController)
{
    const Arguments args = parseArguments(argc, argv);
    switch (args.what) {
    case Arguments::Help: usage(stdout, name); return 0;
    case Arguments::Version: std::printf("%s %s\n", name, VEX8_VERSION); return 0;
    case Arguments::Wrong: usage(stderr, name); return 2;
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
    attachPlatform({backend.get(), &clock, controller.get(), nullptr});
    backend->start();

    int status;
    std::string failure;
    try {
        status = editorMain(args.file);
        backend->present();
    } catch (const std::exception& e) {
        failure = e.what();
        status = 1;
    }
    backend->restore();
    attachPlatform({});

    if (!failure.empty()) std::fprintf(stderr, "%s: %s\n", name, failure.c_str());
    if (controller) {
        const std::string note = controller->diagnostic();
        if (!note.empty()) std::fprintf(stderr, "%s: %s\n", name, note.c_str());
    }
    return status;
}
