// The control strings of the terminal in use, from its terminfo description.
#pragma once
#include "platform/painter.h"

#include <string>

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

}  // namespace term
