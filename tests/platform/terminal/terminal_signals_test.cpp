#include "platform/terminal/terminal_signals.h"

#include "platform/os/clock.h"
#include "platform/os/fatal_signals.h"
#include "platform/os/file_services.h"
#include "platform/terminal/key_modes.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_codes.h"
#include "support/fsync_seam.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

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
    int exitStatus = -1;  // its exit status, where it did not
    bool modesBack = false;  // the terminal's modes as they were before
};

bool sameModes(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag
        && a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// What the test does from outside while the child runs, once the child has
// taken the terminal: given the child's process id.
using FromOutside = std::function<void(pid_t)>;

// In a child whose controlling terminal is a fresh pseudo-terminal (xterm,
// the mouse reported): the terminal backend takes it, then `act` runs. With
// `outside`, the child then waits while the test acts on it; with
// `jobControl`, the child runs in a process group of its own in the test's
// session, where a stop signal stops it (in a session of its own, whose group
// no parent shares, the system drops them), on a terminal that is not its
// controlling one.
Death dieWithTerminal(const std::function<void()>& act, const FromOutside& outside = {},
                      bool jobControl = false)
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
    int ready[2];
    if (pipe(ready) != 0) return d;
    const pid_t pid = fork();
    if (pid == 0) {
        defaultDispositions();
        jobControl ? setpgid(0, 0) : setsid();
        const int tty = ::open(slaveName.c_str(), O_RDWR | (jobControl ? O_NOCTTY : 0));
        dup2(tty, STDIN_FILENO);
        dup2(tty, STDOUT_FILENO);
        setenv("TERM", "xterm", 1);
        RealClock clock;
        std::string why;
        auto backend = TerminalBackend::open(clock, why, true);
        if (!backend) _exit(3);
        backend->start();
        act();
        if (!outside) _exit(0);
        [[maybe_unused]] const ssize_t n = ::write(ready[1], "r", 1);
        for (;;) pause();
    }
    ::close(ready[1]);
    // What reaches the terminal is read all along, so that the child never
    // waits to write.
    std::atomic<bool> reaped{false};
    std::thread reader([&] {
        for (bool last = false; !last;) {
            last = reaped;
            pollfd p{master, POLLIN, 0};
            while (poll(&p, 1, last ? 0 : 2) > 0) {
                char buf[4096];
                const ssize_t n = ::read(master, buf, sizeof buf);
                if (n <= 0) break;
                d.output.append(buf, size_t(n));
            }
        }
    });
    char c;
    if (outside && ::read(ready[0], &c, 1) == 1) outside(pid);
    ::close(ready[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    reaped = true;
    reader.join();
    if (WIFSIGNALED(status)) d.signal = WTERMSIG(status);
    if (WIFEXITED(status)) d.exitStatus = WEXITSTATUS(status);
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
        EXPECT_EQ(isFatalSignal(sig), ends) << sig << " " << strsignal(sig);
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

namespace {

// Kitty's disambiguate flag pushed and meta-sends-escape on, as a terminal
// that answers for them has them during a run.
void switchKeyModes()
{
    term::setKittyFlags(1);
    term::setMetaSendsEscape(true);
}

std::string keyModesBack(const std::string& output)
{
    const size_t taken = output.rfind("\x1b[>1u");
    if (taken == std::string::npos) return "the kitty flags were never pushed";
    const std::string after = output.substr(taken);
    std::string wrong;
    if (after.find("\x1b[<u") == std::string::npos) wrong += "the kitty flags were not popped; ";
    if (after.find("\x1b[?1036l") == std::string::npos) wrong += "meta-sends-escape is still on; ";
    return wrong;
}

void spinUs(int us)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(us);
    while (std::chrono::steady_clock::now() < until) {}
}

// The state letter of a process ("T" stopped).
char processState(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

volatile int gNoDepth = -1;  // a depth the recursion below never reaches

[[gnu::noinline]] int endlessRecursion(int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (depth == gNoDepth) return 0;
    return endlessRecursion(depth + 1) + frame[0];
}

}  // namespace

// A second signal that ends the program, from nothing to 100 µs after the
// first, while the first one's handler gives the terminal back: it waits, the
// terminal is given back whole every time, and the program dies of the first.
TEST(TerminalSignals, TwoFatalSignalsCloseTogetherGiveTheTerminalBackOnce)
{
    for (int i = 0; i < 300; ++i) {
        const int apartUs = i % 101;
        SCOPED_TRACE("SIGTERM " + std::to_string(apartUs) + " µs after SIGHUP");
        const Death d = dieWithTerminal(switchKeyModes, [apartUs](pid_t pid) {
            kill(pid, SIGHUP);
            spinUs(apartUs);
            kill(pid, SIGTERM);
        });
        ASSERT_EQ(givenBack(d.output), "");
        ASSERT_EQ(keyModesBack(d.output), "");
        ASSERT_TRUE(d.modesBack) << "the terminal's modes were not given back";
        ASSERT_EQ(d.signal, SIGHUP);
    }
}

// A crash that has used up the stack: its handler runs on a stack of its own
// and gives the terminal back.
TEST(TerminalSignals, ACrashOnABrokenStackGivesTheTerminalBack)
{
    const Death d = dieWithTerminal([] {
        switchKeyModes();
        endlessRecursion(0);
    });
    // (Under AddressSanitizer, whose handler reports the crash, exit status 1.)
    EXPECT_TRUE(d.signal == SIGSEGV || d.exitStatus == 1) << d.signal << " " << d.exitStatus;
    EXPECT_EQ(givenBack(d.output), "");
    EXPECT_EQ(keyModesBack(d.output), "");
    EXPECT_TRUE(d.modesBack) << "the terminal's modes were not given back";
}

// Stops and continues sent as fast as they go, SIGTSTP, SIGTTIN and SIGTTOU
// alike: after the last continue the program runs, whatever moment of its
// stop handler each continue found.
TEST(TerminalSignals, AFloodOfStopsAndContinuesEndsRunning)
{
    std::vector<std::string> stoppedAfter;
    const auto flood = [&](pid_t pid) {
        constexpr int kStops[] = {SIGTSTP, SIGTTIN, SIGTTOU};
        for (int round = 0; round < 12; ++round) {
            for (int k = 0; k < 100; ++k) {
                kill(pid, kStops[(round + k) % 3]);
                kill(pid, SIGCONT);
            }
            usleep(20000);  // for the handler of the last one to finish
            if (processState(pid) == 'T') {
                stoppedAfter.push_back("flood " + std::to_string(round));
                kill(pid, SIGCONT);
            }
        }
        kill(pid, SIGTERM);
    };
    const Death d = dieWithTerminal(switchKeyModes, flood, true);
    EXPECT_EQ(stoppedAfter, std::vector<std::string>{});
    EXPECT_EQ(d.signal, SIGTERM);
    EXPECT_EQ(givenBack(d.output), "");
    EXPECT_TRUE(d.modesBack);
}
