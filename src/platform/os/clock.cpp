#include "platform/os/clock.h"

#include <cerrno>
#include <ctime>
#include <sys/prctl.h>

RealClock::RealClock()
{
    // A 1 ns timer slack keeps many short pauses from adding up to a visible drift.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

int64_t RealClock::nowUs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void RealClock::sleepUntilUs(int64_t deadline)
{
    timespec ts{};
    ts.tv_sec = deadline / 1000000;
    ts.tv_nsec = (deadline % 1000000) * 1000;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {}
}
