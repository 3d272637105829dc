/*
 * Turns console key codes into press and release events, keeping up to two bytes of a three-byte
 * code in the object between calls.
 */
#include "platform/terminal/medium_raw.h"

namespace term {

void MediumRawDecoder::decode(std::string_view bytes, std::vector<con::KeyEvent>& out)
{
    using con::KeyEvent;
    constexpr uint8_t kRelease = 0x80, kLow = 0x7F;
    for (const char c : bytes) {
        const uint8_t b = uint8_t(c);
        int code;
        bool release;
        if (have_ == 0 && (b & kLow) != 0) {
            code = b & kLow;
            release = b & kRelease;
        } else if (have_ < 2) {
            bytes_[have_++] = b;
            continue;
        } else {
            // The bytes 0, 0x81, 0x82 give 1 << 7 | 2, a press of code 130.
            code = (bytes_[1] & kLow) << 7 | (b & kLow);
            release = bytes_[0] & kRelease;
            have_ = 0;
        }
        out.push_back({KeyEvent::Scheme::Linux, code, 'u',
                       release ? KeyEvent::Action::Release : KeyEvent::Action::Press});
    }
}

}  // namespace term
