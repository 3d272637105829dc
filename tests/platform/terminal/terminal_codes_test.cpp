#include "platform/terminal/terminal_codes.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// Where the terminal reports the mouse, but not on the Linux console (which
// reports none through the terminal) nor under GNU screen, which holds a lone
// Esc back while reporting is on; tmux keeps it, whatever type it gives.
TEST(TerminalCodes, MouseReportingWhereTheTerminalHasIt)
{
    struct Case {
        const char* type;
        bool mouseKey;
        bool screen;  // STY set
        bool tmux;  // TMUX set
        bool reports;
    };
    const Case cases[] = {
        {"xterm", false, false, false, true},
        {"xterm-256color", false, false, false, true},
        {"tmux-256color", false, false, true, true},
        {"rxvt-unicode-256color", false, false, false, true},
        {"st-256color", false, false, false, true},
        {"vt100", false, false, false, false},
        {"stterm", false, false, false, false},
        {"xtermish", false, false, false, false},
        {"dumb", false, false, false, false},
        {"vt100", true, false, false, true},
        // The Linux console, with the mouse key its description names.
        {"linux", true, false, false, false},
        {"linux-16color", true, false, false, false},
        // GNU screen: its own types, or any type where STY says so.
        {"screen", true, false, false, false},
        {"screen.xterm-256color", false, false, false, false},
        {"screen-256color", false, false, false, false},
        {"xterm-256color", false, true, false, false},
        // tmux, also with a screen type; but not beside a GNU screen.
        {"screen", true, false, true, true},
        {"tmux-256color", false, true, true, false},
        {"linux", true, false, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(term::reportsMouse(c.type, c.mouseKey, c.screen, c.tmux), c.reports)
            << c.type << (c.mouseKey ? " with kmous" : "") << (c.screen ? ", STY" : "")
            << (c.tmux ? ", TMUX" : "");
}

namespace {

// xterm-256color's strings, as terminfo has them.
term::TerminalCaps xtermCaps()
{
    term::TerminalCaps c;
    c.cup = "\x1b[%i%p1%d;%p2%dH";
    c.home = "\x1b[H";
    c.cr = "\r";
    c.hpa = "\x1b[%i%p1%dG";
    c.vpa = "\x1b[%i%p1%dd";
    c.cuf = "\x1b[%p1%dC";
    c.cuf1 = "\x1b[C";
    c.cub = "\x1b[%p1%dD";
    c.cub1 = "\b";
    c.cud = "\x1b[%p1%dB";
    c.cud1 = "\n";
    c.cuu = "\x1b[%p1%dA";
    c.cuu1 = "\x1b[A";
    c.sgr0 = "\x1b(B\x1b[m";
    c.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    c.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    c.bold = "\x1b[1m";
    c.rev = "\x1b[7m";
    c.sgr =
        "%?%p9%t\x1b(0%e\x1b(B%;\x1b[0%?%p6%t;1%;%?%p5%t;2%;%?%p2%t;4%;%?%p1%p3%|%t;7%;%?%p4%t;5%;%?%p7%t;8%;"
        "m";
    c.el = "\x1b[K";
    c.ech = "\x1b[%p1%dX";
    c.clear = "\x1b[H\x1b[2J";
    c.rep = "%p1%c\x1b[%p2%{1}%-%db";
    c.csr = "\x1b[%i%p1%d;%p2%dr";
    c.ind = "\n";
    c.indn = "\x1b[%p1%dS";
    c.ri = "\x1bM";
    c.rin = "\x1b[%p1%dT";
    c.bce = true;
    c.am = true;
    return c;
}

}  // namespace

// Lengths decide: three backspaces (3 bytes) beat \x1b[3D (4), and from column 70 to 3 the
// absolute \x1b[4G (4) beats \x1b[67D (5). A bare newline counts as straight down, which holds
// only while the terminal doesn't turn it into a carriage return and newline.
TEST(TerminalCodes, MovesAreTheShortestTheTerminalHas)
{
    const term::TerminfoCodes codes(xtermCaps(), term::ColourMode::Xterm256, false);
    struct Case {
        int fromRow, fromCol, row, col;
        const char* bytes;
    } cases[] = {
        {-1, -1, 5, 10, "\x1b[6;11H"},  // from nowhere known: absolute
        {-1, -1, 0, 0, "\x1b[H"},      {5, 10, 5, 11, "\x1b[C"},  // along the row
        {5, 10, 5, 15, "\x1b[5C"},     {5, 10, 5, 9, "\b"},
        {5, 10, 5, 7, "\b\b\b"},       {5, 10, 5, 0, "\r"},
        {5, 70, 5, 3, "\x1b[4G"},      {5, 10, 6, 10, "\n"},  // down and up
        {5, 10, 6, 0, "\n\r"},         {5, 10, 4, 10, "\x1b[A"},
        {20, 10, 2, 10, "\x1b[3d"},    {5, 10, 5, 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes.move(c.fromRow, c.fromCol, c.row, c.col), c.bytes)
            << c.fromRow << "," << c.fromCol << " to " << c.row << "," << c.col;

    term::TerminalCaps cupOnly;
    cupOnly.cup = xtermCaps().cup;
    EXPECT_EQ(term::TerminfoCodes(cupOnly, term::ColourMode::Xterm256, false).move(5, 10, 5, 11),
              "\x1b[6;12H");
}

TEST(TerminalCodes, AColourChangeSendsWhatChangedInOneSequenceAndResetsOnlyToDropARendition)
{
    const term::TerminfoCodes xterm(xtermCaps(), term::ColourMode::Xterm256, false);
    EXPECT_EQ(xterm.pen(-1, 0x17), "\x1b(B\x1b[0;38;5;248;48;5;19m");  // not known: everything
    EXPECT_EQ(xterm.pen(0x17, 0x1F), "\x1b[38;5;231m");  // the foreground alone
    EXPECT_EQ(xterm.pen(0x17, 0x37), "\x1b[48;5;37m");  // the background alone
    EXPECT_EQ(xterm.pen(0x17, 0x70), "\x1b[38;5;16;48;5;248m");
    EXPECT_EQ(xterm.pen(0x17, 0x17), "");
    // Eight colours: bright is bold, which only a reset takes away.
    const term::TerminfoCodes eight(xtermCaps(), term::ColourMode::Eight, false);
    EXPECT_EQ(eight.pen(0x17, 0x1F), "\x1b[1m");
    EXPECT_EQ(eight.pen(0x17, 0x3E), "\x1b[33;46;1m");
    EXPECT_EQ(eight.pen(0x1F, 0x17), "\x1b(B\x1b[0;37;44m");
    // Without colours: reverse video for the highlight, a reset to drop it.
    const term::TerminfoCodes mono(xtermCaps(), term::ColourMode::Mono, false);
    EXPECT_EQ(mono.pen(0x17, 0x70), "\x1b[7m");
    EXPECT_EQ(mono.pen(0x70, 0x07), "\x1b(B\x1b[m");
    EXPECT_EQ(mono.pen(0x70, 0x0F), "\x1b(B\x1b[0;1m");
    // Where sgr does not show a reset taking more, or a colour string is not
    // one CSI ... m, each part goes on its own.
    term::TerminalCaps apart = xtermCaps();
    apart.sgr.clear();
    const term::TerminfoCodes separate(apart, term::ColourMode::Xterm256, false);
    EXPECT_EQ(separate.pen(-1, 0x17), "\x1b(B\x1b[m\x1b[38;5;248m\x1b[48;5;19m");
    EXPECT_EQ(separate.pen(0x17, 0x70), "\x1b[38;5;16m\x1b[48;5;248m");
    apart = xtermCaps();
    apart.setab = "\x1b[4%p1%dm\x0e";
    EXPECT_EQ(term::TerminfoCodes(apart, term::ColourMode::Eight, false).pen(0x17, 0x60),
              "\x1b[30m\x1b[43m\x0e");
    EXPECT_EQ(eight.look(0x1F, true), eight.look(0x17, true)) << "a blank shows its background alone";
    EXPECT_NE(eight.look(0x1F, false), eight.look(0x17, false));
}

TEST(TerminalCodes, ShortcutsOnlyWhereTheTerminalHasThem)
{
    const term::TerminfoCodes utf8 = [] {
        const std::string locale = std::setlocale(LC_CTYPE, nullptr);
        std::setlocale(LC_CTYPE, "C.UTF-8");
        term::TerminfoCodes codes(xtermCaps(), term::ColourMode::Xterm256, true);
        std::setlocale(LC_CTYPE, locale.c_str());
        return codes;
    }();
    EXPECT_EQ(utf8.repeat('-', 8), "-\x1b[7b");  // xterm's: the character, then the count of more
    EXPECT_EQ(utf8.repeat('-', 1), "");
    EXPECT_EQ(utf8.eraseChars(12), "\x1b[12X");
    EXPECT_EQ(utf8.scrollRows(8, 22, 3, 25), "\x1b[9;23r\x1b[23;1H\n\n\n\x1b[1;25r");
    EXPECT_EQ(utf8.scrollRows(8, 22, -3, 25), "\x1b[9;23r\x1b[9;1H\x1b[3T\x1b[1;25r");

    term::TerminalCaps caps = xtermCaps();
    caps.rep = "\x1b[%p1%c%p2%db";  // a repeat of another kind: plain ASCII only
    caps.bce = false;
    caps.csr.clear();
    const term::TerminfoCodes other(caps, term::ColourMode::Xterm256, false);
    EXPECT_EQ(other.repeat('-', 4), "\x1b[-4b");
    // Without Unicode the line is drawn through the line-drawing set, which a
    // repeat never takes.
    term::TerminalCaps acs = xtermCaps();
    acs.acsc = "qqxx";
    acs.smacs = "\x1b(0";
    acs.rmacs = "\x1b(B";
    EXPECT_EQ(term::TerminfoCodes(acs, term::ColourMode::Xterm256, false).repeat(0xC4, 4), "");
    EXPECT_FALSE(other.erasesInColour()) << "erasing needs bce";
    EXPECT_EQ(other.eraseChars(12), "");
    EXPECT_EQ(other.eraseLine(), "");
    EXPECT_EQ(other.scrollRows(8, 22, 3, 25), "");
    EXPECT_FALSE(term::TerminfoCodes(xtermCaps(), term::ColourMode::Mono, false).erasesInColour())
        << "nor in reverse video";
}
