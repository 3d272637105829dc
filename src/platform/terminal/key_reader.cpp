#include "platform/terminal/key_reader.h"

namespace term {

void KeyReader::arrived(std::string_view bytes, int64_t nowUs)
{
    if (bytes.empty()) return;
    pending_.append(bytes);
    lastByteUs_ = nowUs;
}

int64_t KeyReader::settleAt(KeyDecoder::Rest rest) const
{
    switch (rest) {
    case KeyDecoder::Rest::Escape: return lastByteUs_ + kEscapeWaitUs;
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
