// Turns the bytes a terminal sends into the console's key codes.
#pragma once
#include "platform/console/console.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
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

    // A mouse press or wheel step as the terminal reports it (xterm's mode
    // 1000, in the SGR form of mode 1006 or the legacy one), at a 1-based
    // terminal cell.
    struct MouseReport {
        con::MouseKind kind;  // Press, WheelUp or WheelDown
        int button;  // 0 left, 1 middle, 2 right
        int col, row;
        bool modified = false;  // Shift, Alt (Meta) or Ctrl was held
        bool operator==(const MouseReport&) const = default;
    };
    // Called for every press and wheel step at its place in the stream, after
    // the keys before it are in `out` and before those after it. Releases,
    // motion and other buttons are dropped, and so is everything without a sink.
    void onMouse(std::function<void(const MouseReport&)> sink) { mouse_ = std::move(sink); }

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
    // Hands a report to the sink: `code` is the report's button code, `release`
    // set for the SGR form's release.
    void mouseReport(int code, int col, int row, bool release) const;
    bool utf8_;
    std::function<void(const MouseReport&)> mouse_;
    std::vector<Seq> extra_;
};

}  // namespace term
