// A 12 x 12 save, its verification and a load against the simulated encoder on
// the real clock.
// Prints the wall time of each over the sum of the pauses the link asked for;
// the link is as fast as it can be when the ratio is 1.
#include "core/config_model.h"
#include "core/device_image.h"
#include "core/editing_state.h"
#include "core/simulated_encoder.h"
#include "editor/encoder_dialogs.h"
#include "platform/console/console.h"
#include "platform/console/headless.h"
#include "platform/console/key_codes.h"
#include "platform/os/clock.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Keeps the time and the pauses so far at every wait for a key.
class MarkingBackend : public HeadlessBackend {
public:
    struct Mark {
        int64_t wallUs, pausedMs;
    };
    explicit MarkingBackend(Clock& clock) : clock_(clock) {}
    std::vector<Mark> marks;
    void waitInput(con::InputQueue& keys, int64_t deadlineUs, const con::View& view) override
    {
        marks.push_back({clock_.nowUs(), con::pausedMs()});
        HeadlessBackend::waitInput(keys, deadlineUs, view);
    }

private:
    Clock& clock_;
};

struct Result {
    double wallMs, pausedMs;
};

// Wall time of a transfer beside the sum of the pauses it asked the console for.
Result timed(RealClock& clock, bool (*transfer)())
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
    MarkingBackend keys(clock);
    uint8_t memory[kImageSize];
    defaultImage(memory);
    SimulatedEncoder sim(memory);
    attachPlatform({&keys, &clock, &sim, nullptr});
    DataDefault();  // 12 x 12: 288 data bytes and the 32-byte block each way
    for (int cell = 0; cell < kCells; ++cell) chMatrix[2 * cell + 1] = int8_t(1 + cell % 100);

    keys.key(key::Enter);  // begin the save
    keys.key(' ');  // "VEX8 Loaded": close
    const Result save = timed(clock, writeCFGtoVEX8);
    // The same save again, then V: the verification runs from the wait that
    // took the V to the wait of its outcome.
    keys.key(key::Enter);
    keys.key('V');
    keys.key(' ');  // its outcome
    const size_t vWait = keys.marks.size() + 1;
    timed(clock, writeCFGtoVEX8);
    const auto& from = keys.marks[vWait];
    const auto& to = keys.marks[vWait + 1];
    const Result verify{double(to.wallUs - from.wallUs) / 1000.0, double(to.pausedMs - from.pausedMs)};
    std::memset(chMatrix, 0, sizeof chMatrix);
    keys.key(key::Enter);  // begin the load
    const Result load = timed(clock, readCFGfromVEX8);

    bool ok = con::cellAt(23, 18).ch == ' ' && keys.scriptLeft() == 0;
    for (int cell = 0; cell < kCells; ++cell) ok = ok && chMatrix[2 * cell + 1] == int8_t(1 + cell % 100);
    attachPlatform({});
    if (!ok) {
        std::fprintf(stderr, "bench_transfer: the load did not give back what was saved\n");
        return 1;
    }
    std::printf("12 x 12 transfers against the simulated encoder (goal: ratio at most 1.01)\n");
    report("save", save);
    report("verify", verify);
    report("load", load);
    report("save and load", {save.wallMs + load.wallMs, save.pausedMs + load.pausedMs});
    return 0;
}
