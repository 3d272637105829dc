// The console codes a key decoder makes of a run of terminal bytes.
#pragma once
#include "platform/terminal/key_decoder.h"

#include <deque>
#include <string>
#include <vector>

// Decodes all of `bytes`; with `force`, an unfinished sequence at the end is
// settled now instead of waiting for its rest.
inline std::vector<int> decodeAll(term::KeyDecoder& d, std::string bytes, bool force = true)
{
    std::deque<uint8_t> out;
    d.decode(bytes, out, force);
    return {out.begin(), out.end()};
}
