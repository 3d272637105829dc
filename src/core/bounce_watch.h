// Chatter: a switch that bounces opens and closes again within a few
// milliseconds, so the encoder types its key twice where a player pressed once.
#pragma once
#include <cstdint>

// A release followed by a press of the same key within this time is a bounce:
// a switch's contacts settle within a few milliseconds (5 ms is typical, a
// worn one up to about 15), and the encoder's scan passes on what is left,
// while no finger lets go and presses again in under about 50 ms.
constexpr int64_t kBounceUs = 20000;

// The last release of every key, to tell a bounce from a new press. A key
// held on repeat is never released, so its repeats are no bounces.
class BounceWatch {
public:
    // The key went up at this time (microseconds on any one clock).
    void released(int keyNumber, int64_t atUs);
    // The key went down at this time: true when that is a bounce.
    bool pressed(int keyNumber, int64_t atUs);
    void clear();

private:
    static constexpr int kKeys = 256;
    int64_t releasedAt_[kKeys] = {};
    bool seen_[kKeys] = {};
};
