/*
 * Buffers terminal bytes until the decoder can turn them into keys, and forces out an unfinished
 * rest once its wait, counted from the last byte, is over.
 */
#include "platform/terminal/key_reader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace term {

int64_t escapeWaitUs(const char* escdelay)
{
    // strtol alone would also take leading spaces or a sign.
    if (!escdelay || *escdelay < '0' || *escdelay > '9') return kEscapeWaitUs;
    char* end = nullptr;
    errno = 0;
    const long ms = std::strtol(escdelay, &end, 10);
    // "50" gives 50000 microseconds; "50ms" or an overflowing number gives the default.
    if (errno != 0 || *end != '\0' || ms > INT_MAX) return kEscapeWaitUs;
    return int64_t(ms) * 1000;
}

void KeyReader::arrived(std::string_view bytes, int64_t nowUs)
{
    // An empty read must not restart the wait.
    if (bytes.empty()) return;
    pending_.append(bytes);
    lastByteUs_ = nowUs;
}

int64_t KeyReader::settleAt(KeyDecoder::Rest rest) const
{
    switch (rest) {
    case KeyDecoder::Rest::Escape: return lastByteUs_ + escapeWaitUs_;
    case KeyDecoder::Rest::Partial: return lastByteUs_ + kSequenceWaitUs;
    default: return -1;
    }
}

int64_t KeyReader::take(std::deque<uint8_t>& keys, int64_t nowUs)
{
    auto rest = decoder_.decode(pending_, keys);
    int64_t at = settleAt(rest);
    if (at >= 0 && nowUs >= at) {
        rest = decoder_.decode(pending_, keys, true);
        at = settleAt(rest);
    }
    return at;
}

}  // namespace term
