// The signals that end the program unless it catches them, as the system
// numbers them: every one from 1 to SIGRTMAX (the real-time signals included,
// whose range the C library fixes only at run time) but those whose default
// action is to ignore, stop or continue, SIGKILL, which nothing can catch, and
// those the C library keeps for itself.
#pragma once
#include <csignal>

bool isFatalSignal(int sig);

template <typename F>
void forEachFatalSignal(F f)
{
    for (int sig = 1; sig <= SIGRTMAX && sig < NSIG; ++sig)
        if (isFatalSignal(sig)) f(sig);
}

// Catches every one of them (but those the caller chose to ignore, as nohup
// does) with one handler, which runs on a stack of its own, so that a crash
// that broke the program's stack is caught too, and with every other signal
// held off: it calls `cleanUp` once, whatever else arrives meanwhile, then ends
// the program by the signal that came, as whoever handled it before would have.
// `cleanUp` must be async-signal-safe.
void catchFatalSignals(void (*cleanUp)());
// The handlers found before back in place; safe to call more than once.
void releaseFatalSignals();

// Holds off every signal for the life of the object, on any thread of control
// (async-signal-safe): for work that a handler must not find half done.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};
