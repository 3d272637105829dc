// The terminal's control strings, prepared from terminfo.
#include "platform/terminal/terminal_codes.h"

#include "platform/console/cp437.h"
#include "platform/terminal/terminfo.h"

#include <cwchar>

namespace term {

TerminfoCodes::TerminfoCodes(ColourMode mode, bool utf8Locale)
{
    cup_ = ti::str("cup");
    civis_ = ti::str("civis");
    cnorm_ = ti::str("cnorm");
    cvvis_ = ti::str("cvvis");
    std::string sgr0 = ti::str("sgr0");
    const std::string setaf = ti::str("setaf"), setab = ti::str("setab");
    const std::string bold = ti::str("bold"), rev = ti::str("rev");
    if (mode != ColourMode::TrueColour && mode != ColourMode::Mono && (setaf.empty() || setab.empty()))
        mode = ColourMode::Mono;
    for (int a = 0; a < 256; ++a) {
        const Pen p = penFor(uint8_t(a), mode);
        std::string s = sgr0;
        if (mode == ColourMode::TrueColour) {
            const Rgb f = kVgaRgb[p.fg], b = kVgaRgb[p.bg];
            s += "\x1b[38;2;" + std::to_string(f.r) + ";" + std::to_string(f.g) + ";" + std::to_string(f.b)
                + "m\x1b[48;2;" + std::to_string(b.r) + ";" + std::to_string(b.g) + ";" + std::to_string(b.b)
                + "m";
        } else if (mode != ColourMode::Mono) {
            s += ti::parm(setaf, p.fg) + ti::parm(setab, p.bg);
        }
        if (p.bold) s += bold;
        if (p.reverse) s += rev;
        pens_[a] = s;
    }
    // In a UTF-8 locale every glyph a cell wide; elsewhere line drawing
    // through the terminal's alternate character set, where it names one.
    GlyphStyle style{false, {}, {}, {}};
    if (!utf8Locale) style = {false, ti::str("acsc"), ti::str("smacs"), ti::str("rmacs")};
    for (int c = 0; c < 256; ++c) {
        style.unicode = utf8Locale && wcwidth(wchar_t(cp437ToUnicode(uint8_t(c)))) == 1;
        bool lineDrawing = false;
        glyphs_[c] = glyphFor(uint8_t(c), style, lineDrawing);
        usesAcs_ = usesAcs_ || lineDrawing;
    }
}

std::string TerminfoCodes::moveTo(int row, int col) const { return ti::parm(cup_, row, col); }

std::string TerminfoCodes::cursor(int shape) const
{
    if (shape == 0) return civis_;
    return shape == 1 ? cnorm_ + cvvis_ : cnorm_;
}

bool xtermCompatible(std::string_view termType)
{
    static constexpr std::string_view kTypes[] = {
        "xterm", "tmux",    "screen", "rxvt",    "urxvt", "foot",   "alacritty", "kitty",  "vte",
        "gnome", "konsole", "st",     "wezterm", "putty", "mintty", "contour",   "iterm2",
    };
    for (std::string_view t : kTypes)
        if (termType.substr(0, t.size()) == t
            && (termType.size() == t.size() || termType[t.size()] == '-' || termType[t.size()] == '.'))
            return true;
    return false;
}

bool reportsMouse(std::string_view termType, bool hasMouseKey)
{
    return hasMouseKey || xtermCompatible(termType);
}

}  // namespace term
