/*
 * Judges by held keys and by the time since the last event; a code outside the bitset still
 * refreshes that time.
 */
#include "platform/terminal/device_copies.h"

namespace term {

void DeviceCopies::deviceKey(int code, bool down, int64_t nowUs)
{
    if (code >= 0 && size_t(code) < down_.size()) down_.set(size_t(code), down);
    any_ = true;
    lastUs_ = nowUs;
}

bool DeviceCopies::copies(int64_t nowUs) const
{
    return down_.any() || (any_ && nowUs - lastUs_ < kCopyWindowUs);
}

void DeviceCopies::reset()
{
    down_.reset();
    any_ = false;
}

}  // namespace term
