#include "platform/terminal/terminal.h"

#include "platform/console/console.h"
#include "platform/os/clock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// The pages of memory a process holds.
long residentPages()
{
    std::ifstream in("/proc/self/statm");
    long size = 0, resident = 0;
    in >> size >> resident;
    return resident;
}

// In a child on a fresh pseudo-terminal of its own (xterm, 80 x 25): the
// backend takes it and paints the console, then `act` runs. The child's exit
// status (the signal it died of, as 128 and its number), what it wrote
// meanwhile read and dropped.
int withTerminal(int (*act)(TerminalBackend&))
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
    const std::string slaveName = ptsname(master);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        const int tty = ::open(slaveName.c_str(), O_RDWR);  // the controlling terminal now
        const winsize size{25, 80, 0, 0};
        ioctl(tty, TIOCSWINSZ, &size);
        dup2(tty, STDIN_FILENO);
        dup2(tty, STDOUT_FILENO);
        setenv("TERM", "xterm", 1);
        RealClock clock;
        std::string why;
        auto backend = TerminalBackend::open(clock, why, true);
        if (!backend) _exit(3);
        backend->start();
        backend->present(con::view());
        _exit(act(*backend));
    }
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        pollfd p{master, POLLIN, 0};
        char buf[65536];
        if (poll(&p, 1, 2) > 0 && ::read(master, buf, sizeof buf) <= 0) break;
    }
    waitpid(pid, &status, 0);
    ::close(master);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

// A window of a size no screen holds, as a terminal may report one: the
// editor paints on, its copy of the terminal a few MB at most.
TEST(TerminalBackend, AHugeWindowNeitherEndsTheProgramNorCostsMuchMemory)
{
    const int status = withTerminal([](TerminalBackend& backend) {
        const long before = residentPages();
        const winsize huge{65535, 65535, 0, 0};
        ioctl(STDOUT_FILENO, TIOCSWINSZ, &huge);  // and the system sends SIGWINCH
        for (int i = 0; i < 2; ++i) backend.present(con::view());
        const long grownBy = (residentPages() - before) * sysconf(_SC_PAGESIZE);
        return grownBy < (8L << 20) ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "1: more than 8 MB more memory; above 128: died of a signal";
}
