/*
 * Times a load with a burst of keys pushed from inside the encoder's command hook, using the
 * thread's CPU clock because the virtual clock does not measure work done.
 */
#include "support/paste_during_load.h"

#include "editor/encoder_dialogs.h"
#include "support/encoder_fixture.h"

#include <ctime>

namespace {

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

}  // namespace

double cpuSecondsAfterPasteDuringLoad(size_t keys)
{
    Device d;
    double pastedAt = -1;
    d.sim.onCommand = [&](const WatchedEncoder::Command& c) {
        // pastedAt doubles as the flag that the paste has happened, so later reads add no keys.
        if (pastedAt >= 0 || c.code != 0xDA) return;
        for (size_t i = 0; i < keys; ++i) con::pushKey(uint8_t(i % 64 == 63 ? '\r' : 'a' + i % 26));
        // Read after the pushes, so that their own cost is not counted.
        pastedAt = threadCpuSeconds();
    };
    d.ed.keys.key(key::Enter);
    d.ed.keys.key(' ');  // for the outcome's message, when there is one
    untilKeysRunOut(readCFGfromVEX8);
    const double spent = threadCpuSeconds() - pastedAt;
    return kbhit() ? -1 : spent;
}
