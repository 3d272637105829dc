// A 12 x 12 save and load against the simulated encoder on the real clock.
// Prints the wall time of each over the sum of the pauses the link asked for;
// the link is as fast as it can be when the ratio is 1.
#include "config/config_model.h"
#include "config/device_image.h"
#include "device/transfers.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/headless.h"
#include "platform/kbc_sim.h"

#include <cstdio>
#include <cstring>

namespace {

struct Result {
    double wallMs, pausedMs;
};

// Wall time of a transfer beside the sum of the pauses it asked the console for.
Result timed(RealClock& clock, void (*transfer)())
{
    const int64_t paused0 = con::pausedMs();
    const int64_t start = clock.nowUs();
    transfer();
    const int64_t end = clock.nowUs();
    return {double(end - start) / 1000.0, double(con::pausedMs() - paused0)};
}

void report(const char* name, const Result& r)
{
    std::printf("%-16s wall %9.1f ms   pauses %9.1f ms   ratio %.4f\n", name, r.wallMs, r.pausedMs,
                r.wallMs / r.pausedMs);
}

}  // namespace

int main()
{
    RealClock clock;
    HeadlessBackend keys;
    con::attach(&keys, &clock);
    uint8_t memory[kImageSize];
    defaultImage(memory);
    SimulatedEncoder sim(memory);
    setKbc(&sim);
    DataDefault();  // 12 x 12: 288 data bytes and the 32-byte block each way
    for (int cell = 0; cell < kCells; ++cell) chMatrix[2 * cell + 1] = int8_t(1 + cell % 100);

    keys.key(key::Enter);  // begin the save
    keys.key(' ');  // "VEX8 Loaded"
    const Result save = timed(clock, writeCFGtoVEX8);
    std::memset(chMatrix, 0, sizeof chMatrix);
    keys.key(key::Enter);  // begin the load
    const Result load = timed(clock, readCFGfromVEX8);

    bool ok = true;
    for (int cell = 0; cell < kCells; ++cell) ok = ok && chMatrix[2 * cell + 1] == int8_t(1 + cell % 100);
    setKbc(nullptr);
    con::attach(nullptr, nullptr);
    if (!ok) {
        std::fprintf(stderr, "transfer_bench: the load did not give back what was saved\n");
        return 1;
    }
    std::printf("12 x 12 transfers against the simulated encoder (goal: ratio at most 1.01)\n");
    report("save", save);
    report("load", load);
    report("save and load", {save.wallMs + load.wallMs, save.pausedMs + load.pausedMs});
    return 0;
}
