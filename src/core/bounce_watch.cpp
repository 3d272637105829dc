/*
 * Pairs a press with the latest release of its key and compares their times.
 */
#include "core/bounce_watch.h"

namespace {

bool inRange(int keyNumber, int keys) { return keyNumber > 0 && keyNumber < keys; }

}  // namespace

void BounceWatch::released(int keyNumber, int64_t atUs)
{
    if (!inRange(keyNumber, kKeys)) return;
    releasedAt_[keyNumber] = atUs;
    seen_[keyNumber] = true;
}

bool BounceWatch::pressed(int keyNumber, int64_t atUs)
{
    if (!inRange(keyNumber, kKeys) || !seen_[keyNumber]) return false;
    seen_[keyNumber] = false;  // one release makes one bounce at most
    // Strictly less: a press 19999 us after the release is a bounce, one at 20000 is not.
    return atUs - releasedAt_[keyNumber] < kBounceUs;
}

void BounceWatch::clear()
{
    for (bool& s : seen_) s = false;
}
