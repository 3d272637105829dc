// While the keyboards' event devices are read, the terminal still gets their
// keys too, as keystrokes: these copies are known by time. What the terminal
// types while a device's key is down, or within kCopyWindowUs of a device's
// last key event, is a copy; what it types otherwise came from elsewhere (a
// remote session, a paste).
#pragma once
#include <bitset>
#include <cstdint>
#include <linux/input-event-codes.h>

namespace term {

constexpr int64_t kCopyWindowUs = 250000;

class DeviceCopies {
public:
    // A device's key went down (pressed or on repeat) or up at `nowUs`.
    void deviceKey(int code, bool down, int64_t nowUs);
    // True while what the terminal types now would be a copy.
    bool copies(int64_t nowUs) const;
    // Nothing down, nothing recent: the devices have been closed.
    void reset();

private:
    std::bitset<KEY_CNT> down_;
    bool any_ = false;  // a device key event has come
    int64_t lastUs_ = 0;
};

}  // namespace term
