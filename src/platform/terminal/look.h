// How the console's cells look on a terminal: the colours of an attribute in
// each colour mode, and the bytes that show each character.
#pragma once
#include <cstdint>
#include <string>

namespace term {

// ---- Colours ------------------------------------------------------------

enum class ColourMode { Mono, Eight, Sixteen, Xterm256, TrueColour };

// COLORTERM of "truecolor" or "24bit" gives exact colours; otherwise the
// number of colours the terminal's description names decides.
ColourMode chooseColourMode(const char* colorterm, int colours);

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
extern const Rgb kVgaRgb[16];  // the VGA palette of the 16 console colours
extern const uint8_t kXtermIndex[16];  // nearest fixed xterm 256-colour entries
extern const uint8_t kAnsiIndex[16];  // ANSI colour of the same name

// How an attribute (bg << 4 | fg) is drawn in a mode: terminal colour numbers
// (unused in Mono and TrueColour), bold for bright foregrounds where the
// terminal has only 8 colours, reverse video for light backgrounds in Mono.
struct Pen {
    int fg, bg;
    bool bold, reverse;
    bool operator==(const Pen&) const = default;
};
Pen penFor(uint8_t attr, ColourMode mode);

// ---- Glyphs -------------------------------------------------------------

// How the terminal in use can show a cell's character.
struct GlyphStyle {
    bool unicode;  // its Unicode glyph, in UTF-8
    std::string acsc;  // otherwise line drawing, where the terminal names
    std::string enterAcs;  // the VT100 character (pairs of it and the
    std::string leaveAcs;  // terminal's own) and how to switch to it and back
};
// The bytes that show the code; `lineDrawing` is set when they switch to the
// terminal's line-drawing set. Without either, a plain ASCII stand-in.
std::string glyphFor(uint8_t code, const GlyphStyle& style, bool& lineDrawing);

}  // namespace term
