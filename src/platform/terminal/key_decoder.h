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

// The most of a string that the terminal sends unasked (OSC, DCS, APC, PM,
// SOS) that is waited for: of a longer one the rest is dropped as it comes,
// up to its end.
constexpr size_t kMaxTerminalString = 4096;

// Turns the bytes a terminal sends into the console's key codes: plain codes,
// or 0 followed by the second code of an extended key. Strings that the
// terminal sends unasked (a late reply to another program's question, in their
// 7-bit and 8-bit forms) are read whole and dropped: they are no keys.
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

    // The kitty keyboard protocol. Its reports (CSI number ; modifiers u)
    // are the keystrokes the same keys send without it, Esc among them, so
    // that with its "disambiguate" flag every key acts as before but Esc is
    // known at once; a key let go is no keystroke. While key events are on
    // (the flags that report every key, with its presses and releases, are
    // pushed), every report is a key event for the sink, at its place in
    // the stream, as a mouse report is.
    void onKeyEvent(std::function<void(const con::KeyEvent&)> sink) { keyEvent_ = std::move(sink); }
    void setKeyEvents(bool on) { keyEvents_ = on; }

    // The terminal's answers to what the program asks it at start-up: the
    // kitty protocol's flags (CSI ? flags u), the primary device attributes
    // (CSI ? ... c), the state of a private mode (CSI ? mode ; state $ y:
    // 1 set, 2 reset, 0 unknown, 3 and 4 for good). They are no keys.
    struct Reply {
        enum Kind { KittyFlags, DeviceAttributes, PrivateMode } kind;
        int mode;  // PrivateMode: which
        int value;  // KittyFlags: the flags; PrivateMode: its state
    };
    void onReply(std::function<void(const Reply&)> sink) { reply_ = std::move(sink); }

    // What is left in `pending` after decoding.
    enum class Rest {
        None,  // nothing
        Escape,  // a lone Esc: a key of its own unless more follows at once
        Partial,  // the start of a sequence or of a UTF-8 character
    };
    // Moves every complete keystroke at the front of `pending` into `out`.
    // With `force`, the rest is settled as well: a lone Esc becomes 27 and any
    // other unfinished sequence is dropped. A string or a control sequence
    // that outgrows its limit is dropped whole, up to its end however far
    // that comes (Partial meanwhile), or until it is settled.
    Rest decode(std::string& pending, std::deque<uint8_t>& out, bool force = false);

    // What outgrew its limit and is being dropped up to its end.
    enum class Outgrown { None, String, EightBitString, Sequence };

private:
    struct Seq {
        std::string bytes;
        std::vector<uint8_t> codes;
    };
    // Length consumed at the front of `p` (0: more bytes are needed).
    size_t decodeOne(std::string_view p, std::deque<uint8_t>& out);
    size_t decodeEscape(std::string_view p, std::deque<uint8_t>& out);
    size_t tooLong(size_t seen);
    size_t dropOutgrown(std::string_view p, bool force);
    // Hands a report to the sink: `code` is the report's button code, `release`
    // set for the SGR form's release.
    void mouseReport(int code, int col, int row, bool release) const;
    // A CSI sequence of the kitty protocol (its key reports, or the event type
    // on the legacy forms): true when it was handled here.
    bool keyReport(std::string_view params, char final, std::deque<uint8_t>& out) const;
    // A CSI ? sequence, `params` after the question mark.
    void reply(std::string_view params, char final) const;
    bool utf8_;
    bool keyEvents_ = false;
    Outgrown outgrown_ = Outgrown::None;
    std::function<void(const MouseReport&)> mouse_;
    std::function<void(const con::KeyEvent&)> keyEvent_;
    std::function<void(const Reply&)> reply_;
    std::vector<Seq> extra_;
};

}  // namespace term
