// The terminal's bytes as they arrive over time, turned into keys: what the
// decoder cannot finish waits, a lone Esc until its wait (kEscapeWaitUs, or
// what ESCDELAY says) has passed without another byte (then it is the Esc
// key), any other unfinished sequence until kSequenceWaitUs (then it is
// dropped).
#pragma once
#include "platform/terminal/key_decoder.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace term {

constexpr int64_t kEscapeWaitUs = 25000;  // as ncurses programs wait
constexpr int64_t kSequenceWaitUs = 250000;

// The lone Esc's wait that the ESCDELAY environment variable asks for (in
// milliseconds, as for ncurses programs); kEscapeWaitUs where it is not set or
// not a number of milliseconds.
int64_t escapeWaitUs(const char* escdelay);

class KeyReader {
public:
    explicit KeyReader(bool utf8, int64_t escapeWaitUs = kEscapeWaitUs)
        : decoder_(utf8), escapeWaitUs_(escapeWaitUs)
    {
    }
    KeyDecoder& decoder() { return decoder_; }

    // Bytes read from the terminal at `nowUs`.
    void arrived(std::string_view bytes, int64_t nowUs);
    // Moves every whole key into `keys`, settling the rest once it has waited
    // long enough at `nowUs`. Returns when the rest must be settled, -1 for
    // never (nothing waits).
    int64_t take(std::deque<uint8_t>& keys, int64_t nowUs);
    // The bytes that wait to become a key.
    std::string_view waiting() const { return pending_; }

private:
    int64_t settleAt(KeyDecoder::Rest rest) const;
    KeyDecoder decoder_;
    int64_t escapeWaitUs_;
    std::string pending_;  // bytes read but not yet a whole key
    int64_t lastByteUs_ = 0;
};

}  // namespace term
