// Signal handlers of the terminal backend and what they may touch.
#include "platform/terminal/terminal_signals.h"

#include "platform/os/fatal_signals.h"
#include "platform/os/file_services.h"
#include "platform/terminal/key_modes.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace term {
namespace {

// ---- What signal handlers may touch ---------------------------------------

char gRestoreBytes[512];
size_t gRestoreLen = 0;
char gEnterBytes[512];
size_t gEnterLen = 0;
termios gSavedModes{};
termios gRawModes{};
volatile sig_atomic_t gActive = 0;
volatile sig_atomic_t gRedraw = 0;
volatile sig_atomic_t gContinues = 0;  // SIGCONTs caught
int gWake[2] = {-1, -1};

constexpr int kRedrawSignals[] = {SIGWINCH, SIGCONT};
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

struct sigaction gPrevious[NSIG];
bool gInstalled[NSIG];

size_t copyBytes(char* to, size_t room, std::string_view from)
{
    const size_t n = std::min(from.size(), room);
    std::memcpy(to, from.data(), n);
    return n;
}

// Takes the terminal again after a stop; async-signal-safe.
void takeBack()
{
    if (gActive) return;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &gRawModes);
    writeAll(gEnterBytes, gEnterLen);
    reenterKeyModes();
    gActive = 1;
}

void wake()
{
    if (gWake[1] >= 0) {
        const char c = 0;
        [[maybe_unused]] ssize_t n = ::write(gWake[1], &c, 1);
    }
}

// What a signal that ends the program does first.
void cleanUp()
{
    // First, before anything that could wait on a stuck terminal.
    removeUnfinishedSave();
    giveTerminalBack();
}

void onRedrawSignal(int sig)
{
    const int saved = errno;
    if (sig == SIGCONT) gContinues = gContinues + 1;
    gRedraw = 1;
    wake();
    errno = saved;
}

// Stopped from outside (SIGTSTP, or SIGTTIN and SIGTTOU in the background;
// Ctrl-Z itself is an ordinary key here): the terminal is given back for the
// time of the stop and taken again, repainted, after it. Every signal but
// SIGCONT waits meanwhile. The stop is sent, held off, only once the terminal
// is back, so that a continue that comes after it cancels it, as the system
// does, and one that came before (counted by its handler) cancels it too.
void onStopSignal(int sig)
{
    const int saved = errno;
    const sig_atomic_t continues = gContinues;
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGCONT);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);  // one already come is counted now
    const bool active = gActive;
    giveTerminalBack();
    struct sigaction stop {
    }, mine{};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(sig, &stop, &mine);
    raise(sig);
    if (gContinues != continues) {
        stop.sa_handler = SIG_IGN;  // which drops the stop waiting
        sigaction(sig, &stop, nullptr);
    }
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);  // the process stops here until it is continued
    sigprocmask(SIG_BLOCK, &only, nullptr);
    sigaction(sig, &mine, nullptr);
    if (active) takeBack();
    gRedraw = 1;
    wake();
    errno = saved;
}

void install(int sig, void (*handler)(int), int flags, bool holdAll = false)
{
    struct sigaction now {};
    sigaction(sig, nullptr, &gPrevious[sig]);
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (gPrevious[sig].sa_handler == SIG_IGN && !(gPrevious[sig].sa_flags & SA_SIGINFO)) return;
    now.sa_handler = handler;
    holdAll ? sigfillset(&now.sa_mask) : sigemptyset(&now.sa_mask);
    now.sa_flags = flags;
    sigaction(sig, &now, nullptr);
    gInstalled[sig] = true;
}

void uninstall(int sig)
{
    if (!gInstalled[sig]) return;
    sigaction(sig, &gPrevious[sig], nullptr);
    gInstalled[sig] = false;
}

}  // namespace

void writeAll(const char* data, size_t len)
{
    while (len > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += n;
        len -= size_t(n);
    }
}

void setFoundTerminal(const termios& modes, std::string_view leaveBytes)
{
    gSavedModes = modes;
    gRestoreLen = copyBytes(gRestoreBytes, sizeof gRestoreBytes, leaveBytes);
}

const termios& foundModes() { return gSavedModes; }

void takeTerminal(const termios& rawModes, std::string_view enterBytes)
{
    if (gWake[0] < 0 && pipe2(gWake, O_NONBLOCK | O_CLOEXEC) != 0) gWake[0] = gWake[1] = -1;
    gRawModes = rawModes;
    gEnterLen = copyBytes(gEnterBytes, sizeof gEnterBytes, enterBytes);
    gActive = 1;
    catchFatalSignals(cleanUp);
    for (int sig : kRedrawSignals) install(sig, onRedrawSignal, SA_RESTART);
    for (int sig : kStopSignals) install(sig, onStopSignal, SA_RESTART, true);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &gRawModes);
    writeAll(gEnterBytes, gEnterLen);
}

void releaseTerminal()
{
    giveTerminalBack();
    releaseFatalSignals();
    for (int sig : kRedrawSignals) uninstall(sig);
    for (int sig : kStopSignals) uninstall(sig);
}

void giveTerminalBack()
{
    // Whole or not at all: no handler finds it half done.
    const SignalsHeld held;
    if (!gActive) return;
    leaveKeyModes();  // on the program's own screen, where they were switched
    writeAll(gRestoreBytes, gRestoreLen);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &gSavedModes);
    gActive = 0;
}

bool redrawRequested() { return gRedraw != 0; }

void clearRedraw()
{
    gRedraw = 0;
    if (gWake[0] >= 0) {
        char buf[64];
        while (::read(gWake[0], buf, sizeof buf) > 0) {}
    }
}

int redrawFd() { return gWake[0]; }

}  // namespace term
