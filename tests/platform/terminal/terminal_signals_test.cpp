#include "platform/terminal/terminal_signals.h"

#include "platform/os/clock.h"
#include "platform/os/file_services.h"
#include "platform/terminal/fatal_signals.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_codes.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

// The save's fsync, standing in for a slow disk: a test can have a signal
// arrive while a save waits for it, between the temporary file and the rename.
namespace {
std::function<void()> gDuringFsync;
}
extern "C" int fsync(int fd)
{
    if (gDuringFsync) gDuringFsync();
    return int(syscall(SYS_fsync, fd));
}

namespace {

void defaultDispositions()
{
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig = 1; sig <= SIGRTMAX; ++sig) sigaction(sig, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
}

// What the kernel does with the signal by default, asked of a child: true
// when the child dies of it.
bool endsAProcessByDefault(int sig)
{
    const pid_t pid = fork();
    if (pid == 0) {
        defaultDispositions();
        kill(getpid(), sig);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return false;
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == sig;
}

bool catchable(int sig)
{
    struct sigaction now {};
    return sig != SIGKILL && sig != SIGSTOP && sigaction(sig, nullptr, &now) == 0;
}

struct Death {
    std::string output;  // what reached the terminal
    int signal = 0;  // the signal it died of, 0 if it did not die of one
    bool modesBack = false;  // the terminal's modes as they were before
};

bool sameModes(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag
        && a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// In a child whose controlling terminal is a fresh pseudo-terminal (xterm,
// the mouse reported): the terminal backend takes it, then `act` runs.
Death dieWithTerminal(const std::function<void()>& act)
{
    Death d;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return d;
    const std::string slaveName = ptsname(master);
    // Held open here as well, so that the terminal keeps its modes after the
    // child has gone.
    const int slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    const winsize size{25, 80, 0, 0};
    ioctl(slave, TIOCSWINSZ, &size);
    termios before{};
    tcgetattr(slave, &before);
    const pid_t pid = fork();
    if (pid == 0) {
        defaultDispositions();
        setsid();
        const int tty = ::open(slaveName.c_str(), O_RDWR);  // the controlling terminal now
        dup2(tty, STDIN_FILENO);
        dup2(tty, STDOUT_FILENO);
        setenv("TERM", "xterm", 1);
        RealClock clock;
        std::string why;
        auto backend = TerminalBackend::open(clock, why, true);
        if (!backend) _exit(3);
        backend->start();
        act();
        _exit(0);
    }
    int status = 0;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        const bool gone = waitpid(pid, &status, WNOHANG) == pid;
        while (poll(&p, 1, gone ? 0 : 20) > 0) {
            char buf[4096];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) break;
            d.output.append(buf, size_t(n));
        }
        if (gone) break;
    }
    if (WIFSIGNALED(status)) d.signal = WTERMSIG(status);
    termios after{};
    tcgetattr(slave, &after);
    d.modesBack = sameModes(before, after);
    ::close(slave);
    ::close(master);
    return d;
}

// The terminal as the user had it, after the program's screen: its own screen
// back, the cursor shown, the mouse its own again.
std::string givenBack(const std::string& output)
{
    const size_t taken = output.rfind("\x1b[?1049h");
    if (taken == std::string::npos) return "the terminal was never taken";
    const std::string after = output.substr(taken);
    std::string wrong;
    if (after.find("\x1b[?1049l") == std::string::npos) wrong += "the alternate screen is still on; ";
    if (after.find("\x1b[?25h") == std::string::npos) wrong += "the cursor is still hidden; ";
    if (after.find(term::kMouseOff) == std::string::npos) wrong += "the mouse is still reported; ";
    return wrong;
}

}  // namespace

// Every signal whose default action ends a process, as the kernel has it
// (asked of a child, from 1 to SIGRTMAX), and that can be caught: the
// terminal's modes, its screen, the cursor and the mouse are given back, and
// the program dies of that same signal.
TEST(TerminalSignals, EverySignalThatEndsTheProgramGivesTheTerminalBackFirst)
{
    std::vector<int> fatal;
    for (int sig = 1; sig <= SIGRTMAX; ++sig) {
        const bool ends = catchable(sig) && endsAProcessByDefault(sig);
        EXPECT_EQ(term::isFatalSignal(sig), ends) << sig << " " << strsignal(sig);
        if (ends) fatal.push_back(sig);
    }
    for (int sig : {SIGIO, SIGHUP, SIGPIPE, SIGXFSZ, SIGRTMIN, SIGRTMAX})
        EXPECT_NE(std::find(fatal.begin(), fatal.end(), sig), fatal.end()) << strsignal(sig);

    for (int sig : fatal) {
        SCOPED_TRACE(std::to_string(sig) + " " + strsignal(sig));
        const Death d = dieWithTerminal([sig] { raise(sig); });
        EXPECT_EQ(d.signal, sig);
        EXPECT_EQ(givenBack(d.output), "");
        EXPECT_TRUE(d.modesBack) << "the terminal's modes were not given back";
    }
}

// SIGHUP (the terminal closed) while a save waits for its temporary file to
// reach the disk: the temporary file goes, the old file stays.
TEST(TerminalSignals, AFatalSignalDuringASaveRemovesItsTemporaryFile)
{
    ScratchDirectory scratch{"vex8-sighup"};
    const std::string old = (scratch.path() / "OLD.CFG").string();
    std::ofstream(old, std::ios::binary) << std::string(512, 'o');
    const Death d = dieWithTerminal([&] {
        gDuringFsync = [] { raise(SIGHUP); };
        const std::string fresh(512, 'n');
        PosixFileServices().save(old.c_str(), fresh.data(), 512, true);
    });
    EXPECT_EQ(d.signal, SIGHUP);
    EXPECT_EQ(givenBack(d.output), "");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(scratch.path()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"OLD.CFG"});
    std::ifstream in(old, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(512, 'o'));
}
