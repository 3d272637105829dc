// The signals that end the program unless it catches them, as the system
// numbers them: every one from 1 to SIGRTMAX (the real-time signals included,
// whose range the C library fixes only at run time) but those whose default
// action is to ignore, stop or continue, SIGKILL, which nothing can catch, and
// those the C library keeps for itself.
#pragma once
#include <csignal>

namespace term {

bool isFatalSignal(int sig);

template <typename F>
void forEachFatalSignal(F f)
{
    for (int sig = 1; sig <= SIGRTMAX && sig < NSIG; ++sig)
        if (isFatalSignal(sig)) f(sig);
}

}  // namespace term
