// The control strings of the terminal in use, from its terminfo description.
#pragma once
#include "platform/terminal/painter.h"

#include <string>
#include <string_view>

namespace term {

// Prepared once: cursor movement and shapes, the pen of every attribute in
// the colour mode, the glyph of every code for the locale.
class TerminfoCodes : public Codes {
public:
    TerminfoCodes(ColourMode mode, bool utf8Locale);

    std::string moveTo(int row, int col) const override;
    std::string pen(uint8_t attr) const override { return pens_[attr]; }
    std::string glyph(uint8_t code) const override { return glyphs_[code]; }
    std::string cursor(int shape) const override;
    // Some glyph is drawn with the terminal's line-drawing set.
    bool usesAcs() const { return usesAcs_; }

private:
    std::string cup_, civis_, cnorm_, cvvis_;
    std::string pens_[256];
    std::string glyphs_[256];
    bool usesAcs_ = false;
};

// Mouse reporting in xterm's way: presses, releases and the wheel (mode
// 1000) in the SGR form (mode 1006), which counts columns past 223.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";
// Whether a terminal type is one of the xterm-compatible ones (xterm, tmux,
// screen, rxvt, ...: the name itself or the name followed by '-' or '.').
bool xtermCompatible(std::string_view termType);
// Whether a terminal reports the mouse so: its description names a mouse key
// (kmous), or its type is xterm-compatible.
bool reportsMouse(std::string_view termType, bool hasMouseKey);

}  // namespace term
