// Turns the bytes a terminal sends into the console's key codes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace term {

// Turns the bytes a terminal sends into the console's key codes: plain codes,
// or 0 followed by the second code of an extended key.
class KeyDecoder {
public:
    explicit KeyDecoder(bool utf8) : utf8_(utf8) {}
    // A sequence that this terminal's description names for a key (its
    // backspace, arrows, function keys). Takes precedence over the built-in ones.
    void addSequence(std::string_view bytes, std::vector<uint8_t> codes);

    // What is left in `pending` after decoding.
    enum class Rest {
        None,  // nothing
        Escape,  // a lone Esc: a key of its own unless more follows at once
        Partial,  // the start of a sequence or of a UTF-8 character
    };
    // Moves every complete keystroke at the front of `pending` into `out`.
    // With `force`, the rest is settled as well: a lone Esc becomes 27 and any
    // other unfinished sequence is dropped.
    Rest decode(std::string& pending, std::deque<uint8_t>& out, bool force = false);

private:
    struct Seq {
        std::string bytes;
        std::vector<uint8_t> codes;
    };
    // Length consumed at the front of `p` (0: more bytes are needed).
    size_t decodeOne(std::string_view p, std::deque<uint8_t>& out) const;
    size_t decodeEscape(std::string_view p, std::deque<uint8_t>& out) const;
    bool utf8_;
    std::vector<Seq> extra_;
};

}  // namespace term
