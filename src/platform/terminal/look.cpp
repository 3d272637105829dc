// The colours of each mode and the glyph of each character.
#include "platform/terminal/look.h"

#include "platform/console/cp437.h"

#include <cstring>

namespace term {

// ---- Colours ------------------------------------------------------------

const Rgb kVgaRgb[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

const uint8_t kXtermIndex[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};

// Console order is black blue green cyan red magenta brown grey; ANSI order
// is black red green yellow blue magenta cyan white.
const uint8_t kAnsiIndex[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

ColourMode chooseColourMode(const char* colorterm, int colours)
{
    if (colorterm && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
        return ColourMode::TrueColour;
    if (colours >= 256) return ColourMode::Xterm256;
    if (colours >= 16) return ColourMode::Sixteen;
    if (colours >= 8) return ColourMode::Eight;
    return ColourMode::Mono;
}

Pen penFor(uint8_t attr, ColourMode mode)
{
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    switch (mode) {
    case ColourMode::TrueColour: return {fg, bg, false, false};
    case ColourMode::Xterm256: return {kXtermIndex[fg], kXtermIndex[bg], false, false};
    case ColourMode::Sixteen: return {kAnsiIndex[fg], kAnsiIndex[bg], false, false};
    case ColourMode::Eight: return {kAnsiIndex[fg & 7], kAnsiIndex[bg], fg >= 8, false};
    case ColourMode::Mono: break;
    }
    // No colours: a light background (the highlight) in reverse video,
    // bright text in bold.
    return {-1, -1, fg >= 8, bg == 7};
}

// ---- Glyphs -------------------------------------------------------------

std::string glyphFor(uint8_t code, const GlyphStyle& style, bool& lineDrawing)
{
    lineDrawing = false;
    std::string out;
    if (style.unicode) {
        appendUtf8(out, cp437ToUnicode(code));
        return out;
    }
    const Cp437Fallback fb = cp437Fallback(code);
    if (fb.acs && !style.enterAcs.empty() && !style.leaveAcs.empty())
        for (size_t i = 0; i + 1 < style.acsc.size(); i += 2)
            if (style.acsc[i] == fb.acs) {
                lineDrawing = true;
                return style.enterAcs + style.acsc[i + 1] + style.leaveAcs;
            }
    return std::string(1, fb.ascii);
}

}  // namespace term
