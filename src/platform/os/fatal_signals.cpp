#include "platform/os/fatal_signals.h"

#include <cerrno>
#include <cstddef>

namespace {

// ---- What the handler may touch -------------------------------------------

void (*gCleanUp)() = nullptr;
struct sigaction gPrevious[NSIG];
bool gCaught[NSIG];

// Big enough for the clean-up's system calls under the sanitizers too.
constexpr size_t kHandlerStack = 64 * 1024;
alignas(16) char gHandlerStack[kHandlerStack];

void onFatalSignal(int sig)
{
    const int saved = errno;
    // Every signal is held off here, so no second one can find the clean-up
    // half done; a crash during it ends the program at once.
    if (gCleanUp) gCleanUp();
    // Die of the same signal, as whoever handled it before us would have had
    // it: it waits, held off, until it alone is let through.
    sigaction(sig, &gPrevious[sig], nullptr);
    raise(sig);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    errno = saved;
}

void useHandlerStack()
{
    stack_t now{};
    // One set up before (by a sanitizer, say) serves as well.
    if (sigaltstack(nullptr, &now) == 0 && !(now.ss_flags & SS_DISABLE)) return;
    stack_t mine{};
    mine.ss_sp = gHandlerStack;
    mine.ss_size = sizeof gHandlerStack;
    sigaltstack(&mine, nullptr);
}

}  // namespace

bool isFatalSignal(int sig)
{
    switch (sig) {
    case SIGKILL:
    case SIGCHLD:
    case SIGURG:
    case SIGWINCH:
    case SIGCONT:
    case SIGSTOP:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU: return false;
    default: break;
    }
    if (sig < 1 || sig > SIGRTMAX || sig >= NSIG) return false;
    // The C library's own signals (those below SIGRTMIN that it keeps for its
    // threads) are refused to everyone else.
    struct sigaction now {};
    return sigaction(sig, nullptr, &now) == 0;
}

void catchFatalSignals(void (*cleanUp)())
{
    gCleanUp = cleanUp;
    useHandlerStack();
    forEachFatalSignal([](int sig) {
        if (gCaught[sig]) return;
        sigaction(sig, nullptr, &gPrevious[sig]);
        // A signal the caller chose to ignore (nohup) stays ignored.
        if (gPrevious[sig].sa_handler == SIG_IGN && !(gPrevious[sig].sa_flags & SA_SIGINFO)) return;
        struct sigaction now {};
        now.sa_handler = onFatalSignal;
        sigfillset(&now.sa_mask);
        now.sa_flags = SA_ONSTACK;
        sigaction(sig, &now, nullptr);
        gCaught[sig] = true;
    });
}

void releaseFatalSignals()
{
    forEachFatalSignal([](int sig) {
        if (!gCaught[sig]) return;
        sigaction(sig, &gPrevious[sig], nullptr);
        gCaught[sig] = false;
    });
}

SignalsHeld::SignalsHeld()
{
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
