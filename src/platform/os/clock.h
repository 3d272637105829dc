// Time source for the console's pauses and for anything that must happen "later"
// (the simulated encoder's typed answers). Real in the programs, virtual in tests.
#pragma once
#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t nowUs() = 0;  // monotonic microseconds
    virtual void sleepUntilUs(int64_t deadline) = 0;
};

// Monotonic wall clock. Sleeps to absolute deadlines, so pauses do not drift.
class RealClock : public Clock {
public:
    RealClock();
    int64_t nowUs() override;
    void sleepUntilUs(int64_t deadline) override;
};

// Advances only when asked to sleep, and then at once.
class VirtualClock : public Clock {
public:
    int64_t nowUs() override { return now_; }
    void sleepUntilUs(int64_t deadline) override
    {
        if (deadline > now_) now_ = deadline;
    }
    void advanceUs(int64_t us) { now_ += us; }

private:
    int64_t now_ = 0;
};
