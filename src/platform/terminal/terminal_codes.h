// The control strings of the terminal in use, from its terminfo description.
#pragma once
#include "platform/terminal/look.h"
#include "platform/terminal/painter.h"

#include <optional>
#include <string>
#include <string_view>

namespace term {

// The capabilities the painter uses, by their terminfo names; a string is
// empty where the terminal lacks it.
struct TerminalCaps {
    std::string cup, home, cr, hpa, vpa, cuf, cuf1, cub, cub1, cud, cud1, cuu, cuu1;
    std::string sgr0, setaf, setab, bold, rev, sgr;
    std::string el, ed, ech, clear, rep;  // erasing counts only with bce
    std::string csr, ind, indn, ri, rin;
    std::string ich, ich1, dch, dch1;
    std::string civis, cnorm, cvvis;
    std::string acsc, smacs, rmacs;
    bool bce = false;  // erasing paints the current background
    bool am = false;  // automatic margins
};
// Those of the terminal whose description is loaded (ti::load).
TerminalCaps readTerminalCaps();

// Prepared once: the pen of every attribute in the colour mode, the glyph of
// every code for the locale; moves are the cheapest the terminal has.
class TerminfoCodes : public Codes {
public:
    TerminfoCodes(const TerminalCaps& caps, ColourMode mode, bool utf8Locale);

    std::string move(int fromRow, int fromCol, int row, int col) const override;
    std::string pen(int from, uint8_t to) const override;
    std::string glyph(uint8_t code) const override { return glyphs_[code]; }
    std::string cursor(int shape) const override;
    int look(uint8_t attr, bool blank) const override;
    std::string repeat(uint8_t code, int times) const override;
    bool erasesInColour() const override { return erases_; }
    bool erasesPlain() const override { return plain_; }
    std::string eraseChars(int n) const override;
    std::string eraseLine() const override { return erases_ || plain_ ? caps_.el : std::string(); }
    std::string clearScreen() const override { return erases_ || plain_ ? caps_.clear : std::string(); }
    std::string scrollRows(int top, int bottom, int lines, int rows) const override;
    std::string insertChars(int n) const override;
    std::string deleteChars(int n) const override;
    // Some glyph is drawn with the terminal's line-drawing set.
    bool usesAcs() const { return usesAcs_; }

private:
    std::optional<std::string> across(int fromCol, int col) const;
    std::optional<std::string> upOrDown(int fromRow, int row) const;

    // One SGR with every parameter that changes, where the strings show
    // that form: each part's parameters, and the reset's own string around
    // its CSI m.
    struct Combined {
        bool on = false;
        std::string before, after;  // sgr0 around its CSI m
        std::string bold, rev;
        std::string fg[256], bg[256];
    };
    void prepareCombined(ColourMode mode);
    std::string combinedPen(int from, uint8_t to, bool reset) const;

    TerminalCaps caps_;
    bool erases_;
    bool plain_;  // without colours: an erased cell is a blank out of reverse video
    Pen pens_[256];
    std::string full_[256];  // from unknown colours
    std::string fg_[256], bg_[256];
    Combined combined_;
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
// Whether to have the terminal report the mouse so: where its description
// names a mouse key (kmous) or its type is xterm-compatible, but never on the
// Linux console (type linux), which reports no mouse through the terminal,
// nor under GNU screen, which holds a lone Esc back while reporting is on:
// where `insideScreen` (STY is set, also with tmux inside or around it,
// which the environment cannot tell apart), or the type is a screen type
// outside tmux (`insideTmux`: TMUX is set; tmux may call itself screen).
bool reportsMouse(std::string_view termType, bool hasMouseKey, bool insideScreen, bool insideTmux);

}  // namespace term
