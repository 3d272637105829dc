#include "platform/terminal/fatal_signals.h"

namespace term {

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

}  // namespace term
