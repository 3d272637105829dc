// The terminal's control strings, prepared from terminfo.
#include "platform/terminal/terminal_codes.h"

#include "platform/console/cp437.h"
#include "platform/terminal/terminfo.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <iterator>

namespace term {

TerminalCaps readTerminalCaps()
{
    TerminalCaps c;
    std::string* const strings[] = {
        &c.cup,  &c.home, &c.cr,    &c.hpa,   &c.vpa,   &c.cuf,   &c.cuf1, &c.cub,   &c.cub1,  &c.cud,
        &c.cud1, &c.cuu,  &c.cuu1,  &c.sgr0,  &c.setaf, &c.setab, &c.bold, &c.rev,   &c.sgr,   &c.el,
        &c.ed,   &c.ech,  &c.clear, &c.rep,   &c.csr,   &c.ind,   &c.indn, &c.ri,    &c.rin,   &c.ich,
        &c.ich1, &c.dch,  &c.dch1,  &c.civis, &c.cnorm, &c.cvvis, &c.acsc, &c.smacs, &c.rmacs,
    };
    static constexpr const char* kNames[] = {
        "cup",  "home", "cr",    "hpa",   "vpa",   "cuf",   "cuf1", "cub",   "cub1",  "cud",
        "cud1", "cuu",  "cuu1",  "sgr0",  "setaf", "setab", "bold", "rev",   "sgr",   "el",
        "ed",   "ech",  "clear", "rep",   "csr",   "ind",   "indn", "ri",    "rin",   "ich",
        "ich1", "dch",  "dch1",  "civis", "cnorm", "cvvis", "acsc", "smacs", "rmacs",
    };
    static_assert(std::size(kNames) == std::size(strings));
    for (size_t i = 0; i < std::size(kNames); ++i) *strings[i] = ti::str(kNames[i]);
    c.bce = ti::flag("bce");
    c.am = ti::flag("am");
    return c;
}

TerminfoCodes::TerminfoCodes(const TerminalCaps& caps, ColourMode mode, bool utf8Locale) : caps_(caps)
{
    if (mode != ColourMode::TrueColour && mode != ColourMode::Mono
        && (caps.setaf.empty() || caps.setab.empty()))
        mode = ColourMode::Mono;
    // Reverse video fills erased cells differently from one terminal to the
    // next: without colours, only blanks out of reverse video are erased,
    // which every terminal shows in its default rendition.
    erases_ = caps.bce && mode != ColourMode::Mono;
    plain_ = mode == ColourMode::Mono;
    for (int a = 0; a < 256; ++a) {
        const Pen p = penFor(uint8_t(a), mode);
        pens_[a] = p;
        if (mode == ColourMode::TrueColour) {
            auto rgb = [](const char* which, const Rgb& c) {
                return std::string("\x1b[") + which + ";2;" + std::to_string(c.r) + ";" + std::to_string(c.g)
                    + ";" + std::to_string(c.b) + "m";
            };
            fg_[a] = rgb("38", kVgaRgb[p.fg]);
            bg_[a] = rgb("48", kVgaRgb[p.bg]);
        } else if (mode != ColourMode::Mono) {
            fg_[a] = ti::parm(caps.setaf, p.fg);
            bg_[a] = ti::parm(caps.setab, p.bg);
        }
        full_[a] = caps.sgr0 + fg_[a] + bg_[a];
        if (p.bold) full_[a] += caps.bold;
        if (p.reverse) full_[a] += caps.rev;
    }
    prepareCombined(mode);
    // In a UTF-8 locale every glyph a cell wide; elsewhere line drawing
    // through the terminal's alternate character set, where it names one.
    GlyphStyle style{false, {}, {}, {}};
    if (!utf8Locale) style = {false, caps.acsc, caps.smacs, caps.rmacs};
    for (int c = 0; c < 256; ++c) {
        style.unicode = utf8Locale && wcwidth(wchar_t(cp437ToUnicode(uint8_t(c)))) == 1;
        bool lineDrawing = false;
        glyphs_[c] = glyphFor(uint8_t(c), style, lineDrawing);
        usesAcs_ = usesAcs_ || lineDrawing;
    }
}

namespace {

// The shortest of the candidates there are.
void keepShorter(std::optional<std::string>& best, std::optional<std::string> s)
{
    if (s && (!best || s->size() < best->size())) best = std::move(s);
}

// `n` steps: the parameterised capability or the single step n times.
std::optional<std::string> steps(const std::string& many, const std::string& one, int n)
{
    std::optional<std::string> best;
    if (!many.empty()) best = ti::parm(many, n);
    if (!one.empty() && n * one.size() < (best ? best->size() : SIZE_MAX)) {
        std::string s;
        for (int i = 0; i < n; ++i) s += one;
        best = s;
    }
    return best;
}

// Along a row or a column, from `from` to `to`: absolute, or steps forwards
// or back (each parameterised, or one at a time).
std::optional<std::string> along(int from, int to, const std::string& absolute, const std::string& forwards,
                                 const std::string& forward, const std::string& backwards,
                                 const std::string& back)
{
    if (to == from) return std::string();
    std::optional<std::string> best;
    if (!absolute.empty()) best = ti::parm(absolute, to);
    keepShorter(best, to > from ? steps(forwards, forward, to - from) : steps(backwards, back, from - to));
    return best;
}

}  // namespace

std::optional<std::string> TerminfoCodes::across(int fromCol, int col) const
{
    std::optional<std::string> best =
        along(fromCol, col, caps_.hpa, caps_.cuf, caps_.cuf1, caps_.cub, caps_.cub1);
    // Or from the row's start.
    if (col != fromCol && !caps_.cr.empty()) {
        if (col == 0)
            keepShorter(best, caps_.cr);
        else if (auto rest = steps(caps_.cuf, caps_.cuf1, col))
            keepShorter(best, caps_.cr + *rest);
    }
    return best;
}

std::optional<std::string> TerminfoCodes::upOrDown(int fromRow, int row) const
{
    return along(fromRow, row, caps_.vpa, caps_.cud, caps_.cud1, caps_.cuu, caps_.cuu1);
}

std::string TerminfoCodes::move(int fromRow, int fromCol, int row, int col) const
{
    if (fromRow == row && fromCol == col) return {};
    std::optional<std::string> best = ti::parm(caps_.cup, row, col);
    if (row == 0 && col == 0 && !caps_.home.empty()) keepShorter(best, caps_.home);
    if (fromRow >= 0 && fromCol >= 0) {
        auto vertical = upOrDown(fromRow, row);
        auto horizontal = across(fromCol, col);
        if (vertical && horizontal) keepShorter(best, *vertical + *horizontal);
    }
    return *best;
}

namespace {

// The parameters of a string of the form CSI parameters m, or nullopt.
std::optional<std::string> sgrParameters(const std::string& s)
{
    if (s.size() < 4 || s.compare(0, 2, "\x1b[") != 0 || s.back() != 'm') return std::nullopt;
    std::string p = s.substr(2, s.size() - 3);
    if (p.find_first_not_of("0123456789;") != std::string::npos) return std::nullopt;
    return p;
}

}  // namespace

// Combining needs sgr to show a reset that takes more parameters after it
// (CSI 0;...), sgr0 to hold a plain CSI m, and every colour and rendition
// string to be one CSI ... m.
void TerminfoCodes::prepareCombined(ColourMode mode)
{
    Combined& c = combined_;
    const size_t reset = caps_.sgr0.find("\x1b[m"), reset0 = caps_.sgr0.find("\x1b[0m");
    const size_t at = reset != std::string::npos ? reset : reset0;
    const auto bold = sgrParameters(caps_.bold), rev = sgrParameters(caps_.rev);
    c.on = caps_.sgr.find("\x1b[0") != std::string::npos && at != std::string::npos && bold && rev;
    if (!c.on) return;
    c.before = caps_.sgr0.substr(0, at);
    c.after = caps_.sgr0.substr(at + (reset != std::string::npos ? 3 : 4));
    c.bold = *bold;
    c.rev = *rev;
    for (int a = 0; a < 256 && mode != ColourMode::Mono; ++a) {
        const auto fg = sgrParameters(fg_[a]), bg = sgrParameters(bg_[a]);
        if (!fg || !bg) {
            c.on = false;
            return;
        }
        c.fg[a] = *fg;
        c.bg[a] = *bg;
    }
}

// One CSI with the parameters that change; after a reset, every one the pen
// has.
std::string TerminfoCodes::combinedPen(int from, uint8_t to, bool reset) const
{
    const Pen& b = pens_[to];
    const Pen a = reset ? Pen{-1, -1, false, false} : pens_[from];
    std::string params = reset ? "0" : "";
    auto add = [&](const std::string& p) {
        if (!p.empty()) params += (params.empty() ? "" : ";") + p;
    };
    if (b.fg != a.fg) add(combined_.fg[to]);
    if (b.bg != a.bg) add(combined_.bg[to]);
    if (b.bold && !a.bold) add(combined_.bold);
    if (b.reverse && !a.reverse) add(combined_.rev);
    if (params == "0") return caps_.sgr0;
    const std::string csi = "\x1b[" + params + "m";
    return reset ? combined_.before + csi + combined_.after : csi;
}

// Only what differs; a reset first where a rendition must go off.
std::string TerminfoCodes::pen(int from, uint8_t to) const
{
    const bool known = from >= 0 && from <= 255;
    if (known && pens_[from] == pens_[to]) return {};
    const bool reset =
        !known || (pens_[from].bold && !pens_[to].bold) || (pens_[from].reverse && !pens_[to].reverse);
    if (combined_.on) return combinedPen(from, to, reset);
    if (reset) return full_[to];
    const Pen &a = pens_[from], &b = pens_[to];
    std::string s;
    if (a.fg != b.fg) s += fg_[to];
    if (a.bg != b.bg) s += bg_[to];
    if (b.bold && !a.bold) s += caps_.bold;
    if (b.reverse && !a.reverse) s += caps_.rev;
    return s;
}

// The colours and renditions the terminal shows; a blank shows only its
// background, which reverse video takes from the foreground.
int TerminfoCodes::look(uint8_t attr, bool blank) const
{
    const Pen& p = pens_[attr];
    if (blank) return (p.reverse ? p.fg : p.bg) + 1 + (p.reverse ? 1 << 10 : 0);
    return (p.fg + 1) | (p.bg + 1) << 9 | (p.bold ? 1 << 18 : 0) | (p.reverse ? 1 << 19 : 0);
}

std::string TerminfoCodes::cursor(int shape) const
{
    if (shape == 0) return caps_.civis;
    return shape == 1 ? caps_.cnorm + caps_.cvvis : caps_.cnorm;
}

// The character before the repeat, again: the painter asks for nothing but a
// glyph of one printable ASCII character, the only kind that every terminal
// with `rep` repeats.
std::string TerminfoCodes::repeat(uint8_t code, int times) const
{
    const std::string& g = glyphs_[code];
    if (times < 2 || caps_.rep.empty() || g.size() != 1) return {};
    return ti::parm(caps_.rep, uint8_t(g[0]), times);
}

std::string TerminfoCodes::eraseChars(int n) const
{
    return (erases_ || plain_) && !caps_.ech.empty() ? ti::parm(caps_.ech, n) : std::string();
}

// In a scroll region, from its bottom row up (or its top row down), the
// region then back to the whole terminal.
std::string TerminfoCodes::scrollRows(int top, int bottom, int lines, int rows) const
{
    if (caps_.csr.empty() || lines == 0) return {};
    const int n = lines < 0 ? -lines : lines;
    const std::string& one = lines > 0 ? caps_.ind : caps_.ri;
    const std::string& many = lines > 0 ? caps_.indn : caps_.rin;
    const auto scroll = steps(many, one, n);
    if (!scroll) return {};
    return ti::parm(caps_.csr, top, bottom) + ti::parm(caps_.cup, lines > 0 ? bottom : top, 0) + *scroll
        + ti::parm(caps_.csr, 0, rows - 1);
}

std::string TerminfoCodes::insertChars(int n) const { return steps(caps_.ich, caps_.ich1, n).value_or(""); }
std::string TerminfoCodes::deleteChars(int n) const { return steps(caps_.dch, caps_.dch1, n).value_or(""); }

namespace {

// The type itself or one of its variants: the name followed by '-' or '.'.
bool ofType(std::string_view termType, std::string_view family)
{
    return termType.substr(0, family.size()) == family
        && (termType.size() == family.size() || termType[family.size()] == '-'
            || termType[family.size()] == '.');
}

}  // namespace

bool xtermCompatible(std::string_view termType)
{
    static constexpr std::string_view kTypes[] = {
        "xterm", "tmux",    "screen", "rxvt",    "urxvt", "foot",   "alacritty", "kitty",  "vte",
        "gnome", "konsole", "st",     "wezterm", "putty", "mintty", "contour",   "iterm2",
    };
    return std::any_of(std::begin(kTypes), std::end(kTypes),
                       [&](std::string_view t) { return ofType(termType, t); });
}

bool reportsMouse(std::string_view termType, bool hasMouseKey, bool insideScreen, bool insideTmux)
{
    if (ofType(termType, "linux")) return false;
    if (insideScreen || (!insideTmux && ofType(termType, "screen"))) return false;
    return hasMouseKey || xtermCompatible(termType);
}

}  // namespace term
