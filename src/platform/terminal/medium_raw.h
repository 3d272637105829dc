// The Linux console keyboard's medium-raw mode (K_MEDIUMRAW), in which the
// console sends key codes in place of characters: one byte for a code below
// 128, with bit 7 set for a release; three for a higher code: 0 (or 128 for a
// release), then the code's upper and lower seven bits, each with bit 7 set.
// A key held on repeat sends its press again.
#pragma once
#include "platform/console/key_input.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace term {

class MediumRawDecoder {
public:
    // Appends the key events of `bytes`; a code cut between two reads is
    // finished by the next.
    void decode(std::string_view bytes, std::vector<con::KeyEvent>& out);
    // True while a three-byte code waits for its rest.
    bool waiting() const { return have_ > 0; }

private:
    uint8_t bytes_[2] = {};
    int have_ = 0;
};

}  // namespace term
