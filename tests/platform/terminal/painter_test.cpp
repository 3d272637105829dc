/*
 * Follows a console screen on its way to a terminal: attributes become pens, codes become glyphs,
 * the screen is placed in the window, and the painter turns frames into output. The first tests
 * call the pure functions with tables of cases. The painter remembers what it sent, so its tests
 * send a full frame first and then look at what a change adds. The last part plays a recorded
 * session into a model terminal and compares what that shows with the intended cells.
 */
#include "platform/console/cp437.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/painter.h"
#include "platform/terminal/terminal_codes.h"
#include "support/decode_keys.h"
#include "support/scratch_directory.h"
#include "support/session_frames.h"
#include "support/terminal_model.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using term::KeyDecoder;

// ---- Colours ------------------------------------------------------------

TEST(Colours, ModeFollowsColortermThenTheNumberOfColours)
{
    using M = term::ColourMode;
    // The two exact COLORTERM values win over the count, even over 8 colours; other text is
    // ignored. After that the count decides, and 88 is too few for the 256-colour palette, so it
    // falls to sixteen.
    struct Case {
        const char* colorterm;
        int colours;
        M mode;
    } cases[] = {
        {"truecolor", 8, M::TrueColour}, {"24bit", 256, M::TrueColour}, {"", 256, M::Xterm256},
        {nullptr, 256, M::Xterm256},     {"yes", 88, M::Sixteen},       {nullptr, 16, M::Sixteen},
        {nullptr, 8, M::Eight},          {nullptr, -1, M::Mono},        {"truecolour", 2, M::Mono},
    };
    for (const Case& c : cases)
        EXPECT_EQ(term::chooseColourMode(c.colorterm, c.colours), c.mode)
            << (c.colorterm ? c.colorterm : "(unset)") << " " << c.colours;
}

TEST(Colours, EachModeDrawsTheConsoleColourAsItsNearestTerminalColour)
{
    using M = term::ColourMode;
    // Index 16 + 36r + 6g + b is xterm's colour cube with levels 0 to 5. Brown AA5500 lies nearest
    // to r 3, g 1, b 0, which is 16 + 108 + 6 = 130. The greys 248 and 240 come from the grey ramp
    // instead.
    const int xterm[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(term::penFor(uint8_t(n), M::Xterm256).fg, xterm[n]) << n;
        // The background sits in bits 4 to 6 of the attribute; from 8 on, the shift would set the
        // top bit, which is no part of these eight colours.
        if (n < 8) {
            EXPECT_EQ(term::penFor(uint8_t(n << 4), M::Xterm256).bg, xterm[n]) << n;
        }
    }
    // By name: blue, cyan, red, brown, light grey, dark grey, light blue,
    // light cyan, light red, yellow, white.
    struct Named {
        // The console has blue in bit 0 and red in bit 2, ANSI the other way round, so those two
        // bits change places and the bright bit stays: 11 is 1011 and becomes 1110, 14. Colours
        // with both bits alike, such as 7, keep their number.
        int dos, ansi;
    } named[] = {{1, 4},  {3, 6},   {4, 1},  {6, 3},   {7, 7},  {8, 8},
                 {9, 12}, {11, 14}, {12, 9}, {14, 11}, {15, 15}};
    for (const Named& c : named) EXPECT_EQ(term::penFor(uint8_t(c.dos), M::Sixteen).fg, c.ansi) << c.dos;
    EXPECT_EQ(term::penFor(0x40, M::Sixteen).bg, 1);

    // Eight colours: the low three bits, bold for the bright half.
    EXPECT_EQ(term::penFor(0x3E, M::Eight), (term::Pen{3, 6, true, false}));  // yellow on cyan
    // Foreground 6 is 110 and turns into 011, 3; background 1 turns into 4. Being below 8, the
    // foreground needs no bold.
    EXPECT_EQ(term::penFor(0x16, M::Eight), (term::Pen{3, 4, false, false}));  // brown on blue
    EXPECT_EQ(term::penFor(0x1F, M::Eight), (term::Pen{7, 4, true, false}));  // white on blue

    // No colours: the light-grey highlight in reverse video.
    EXPECT_TRUE(term::penFor(0x70, M::Mono).reverse);
    // A coloured background is dropped without colours, while the bright bit of the foreground
    // survives as bold.
    EXPECT_FALSE(term::penFor(0x17, M::Mono).reverse);
    EXPECT_TRUE(term::penFor(0x0E, M::Mono).bold);
}

TEST(Colours, ExactColoursAreTheVgaPalette)
{
    EXPECT_EQ(term::kVgaRgb[1], (term::Rgb{0x00, 0x00, 0xAA}));
    EXPECT_EQ(term::kVgaRgb[6], (term::Rgb{0xAA, 0x55, 0x00}));  // brown, not dark yellow
    EXPECT_EQ(term::kVgaRgb[7], (term::Rgb{0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(term::kVgaRgb[8], (term::Rgb{0x55, 0x55, 0x55}));
    EXPECT_EQ(term::kVgaRgb[14], (term::Rgb{0xFF, 0xFF, 0x55}));
    EXPECT_EQ(term::kVgaRgb[15], (term::Rgb{0xFF, 0xFF, 0xFF}));
    // In true colour a pen's numbers are indexes into kVgaRgb, in the console's order. The test
    // compares the colours they lead to: 0x3E is colour 14 on colour 3.
    const term::Pen p = term::penFor(0x3E, term::ColourMode::TrueColour);
    EXPECT_EQ(term::kVgaRgb[p.fg], term::kVgaRgb[14]);
    EXPECT_EQ(term::kVgaRgb[p.bg], term::kVgaRgb[3]);
}

// ---- Glyphs -------------------------------------------------------------

TEST(Glyphs, EveryCodeHasItsOwnUnicodeGlyph)
{
    // Typed glyphs map back to their codes only if no two codes share one.
    for (int c = 1; c < 256; ++c) EXPECT_EQ(unicodeToCp437(cp437ToUnicode(uint8_t(c))), c) << c;
    // Codes 1 to 31 and 127 are control characters in ASCII, but the console draws pictures for
    // them, so they must not pass through as they are.
    EXPECT_EQ(cp437ToUnicode(1), U'☺');
    EXPECT_EQ(cp437ToUnicode(31), U'▼');
    EXPECT_EQ(cp437ToUnicode(127), U'⌂');
}

TEST(Glyphs, FallbackIsPrintableAsciiAndLinesUseLineDrawing)
{
    for (int c = 0; c < 256; ++c) {
        const Cp437Fallback f = cp437Fallback(uint8_t(c));
        EXPECT_GE(f.ascii, 32) << c;
        EXPECT_LE(f.ascii, 126) << c;
        // Printable ASCII has to stay itself; the other codes need only land somewhere in the
        // printable range.
        if (c >= 32 && c < 127) {
            EXPECT_EQ(f.ascii, c);
        }
    }
    // acs is the VT100 line-drawing character, 0 where there is none. Double and single lines
    // share it, so 205 and 196 both give q, yet their ASCII forms differ.
    struct Case {
        int code;
        char ascii, acs;
    } cases[] = {
        {201, '+', 'l'}, {187, '+', 'k'}, {200, '+', 'm'}, {188, '+', 'j'}, {205, '=', 'q'},
        {196, '-', 'q'}, {186, '|', 'x'}, {203, '+', 'w'}, {202, '+', 'v'}, {204, '+', 't'},
        {185, '+', 'u'}, {206, '+', 'n'}, {177, '#', 'a'}, {219, '#', '0'}, {221, '|', 0},
        {130, 'e', 0},   {1, 'o', 0},     {24, '^', 0},    {0, ' ', 0},     {255, ' ', 0},
    };
    for (const Case& c : cases) {
        const Cp437Fallback f = cp437Fallback(uint8_t(c.code));
        EXPECT_EQ(f.ascii, c.ascii) << c.code;
        EXPECT_EQ(f.acs, c.acs) << c.code;
    }
}

TEST(Glyphs, UnicodeTerminalShowsEveryCodeAsItsGlyph)
{
    // Read back as typed text, each cell's bytes are one character: the code's own.
    const term::GlyphStyle style{true, "lqkx", "\x1b(0", "\x1b(B"};
    for (int c = 0; c < 256; ++c) {
        // Starts as true so that the check below fails if glyphFor leaves the flag unset.
        bool lineDrawing = true;
        const std::string bytes = term::glyphFor(uint8_t(c), style, lineDrawing);
        EXPECT_FALSE(lineDrawing) << c;
        KeyDecoder d(true);
        EXPECT_EQ(decodeAll(d, bytes), std::vector<int>{c == 0 ? ' ' : c}) << c;
    }
}

TEST(Glyphs, OtherTerminalsGetLineDrawingWhereNamedElsePlainAscii)
{
    // Pairs of the VT100 character and the terminal's own for it.
    const std::string acsc = "aAlLqQxX00";
    // The first field says whether the terminal takes Unicode; the last two strings switch line
    // drawing on and off. For 201 the fallback names l, acsc pairs l with L, and the switches
    // around it make <L>. Where the pair is not listed, as with partial, the plain + is used.
    const term::GlyphStyle lines{false, acsc, "<", ">"};
    const term::GlyphStyle partial{false, "qQxX", "<", ">"};  // names no corners
    const term::GlyphStyle none{false, acsc, "", ""};
    struct Case {
        const term::GlyphStyle& style;
        int code;
        const char* bytes;
        bool lineDrawing;
    } cases[] = {
        {lines, 201, "<L>", true},   {lines, 205, "<Q>", true}, {lines, 177, "<A>", true},
        {lines, 130, "e", false},    {lines, 65, "A", false},   {partial, 201, "+", false},
        {partial, 186, "<X>", true}, {none, 201, "+", false},   {none, 219, "#", false},
    };
    for (const Case& c : cases) {
        // Begins as the opposite of the expected value, so an untouched flag cannot pass.
        bool lineDrawing = !c.lineDrawing;
        EXPECT_EQ(term::glyphFor(uint8_t(c.code), c.style, lineDrawing), c.bytes) << c.code;
        EXPECT_EQ(lineDrawing, c.lineDrawing) << c.code;
    }
}

// ---- Layout -------------------------------------------------------------

TEST(Layout, ScreenIsCentredWhenItFits)
{
    // A layout holds whether the screen fits, its left and top margins, and the first screen row
    // shown. Margins are half the spare room, rounded down: 100 x 30 leaves 20 and 5, so 10 and 2.
    // With exactly 24 rows the first screen row is left out, which the fourth value 1 says; 23
    // rows are too few.
    struct Case {
        int cols, rows;
        term::Layout layout;
    } cases[] = {
        {80, 25, {true, 0, 0}},    {100, 30, {true, 10, 2}},  {81, 26, {true, 0, 0}},
        {200, 60, {true, 60, 17}}, {79, 25, {false, 0, 0}},   {80, 23, {false, 0, 0}},
        {60, 20, {false, 0, 0}},   {80, 24, {true, 0, 0, 1}}, {101, 24, {true, 10, 0, 1}},
        {79, 24, {false, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(term::layoutFor(c.cols, c.rows), c.layout) << c.cols << "x" << c.rows;
}

// The notice asks for 80 x 24 at any width: shortened to fit, wrapped on the
// narrowest terminals; centred either way.
TEST(Layout, TheSizeRequestShowsTheSizeAtAnyWidth)
{
    using Lines = std::vector<term::NoticeLine>;
    // Each line is row, column and text. The long text has 47 characters, so at 79 columns it
    // starts at (79 - 47) / 2 = 16, and in 25 rows at (25 - 1) / 2 = 12. Wrapped lines are centred
    // one by one, and the block as a whole: two lines in 10 rows begin at row 4.
    struct Case {
        int cols, rows;
        Lines lines;
    } cases[] = {
        {79, 25, {{12, 16, "Please enlarge the terminal to at least 80 x 24"}}},
        {47, 10, {{4, 0, "Please enlarge the terminal to at least 80 x 24"}}},
        {46, 10, {{4, 3, "Enlarge the terminal to at least 80 x 24"}}},
        {39, 10, {{4, 4, "Enlarge the terminal to 80 x 24"}}},
        {30, 10, {{4, 6, "Enlarge to 80 x 24"}}},
        {17, 10, {{4, 5, "80 x 24"}}},
        {7, 1, {{0, 0, "80 x 24"}}},
        {6, 10, {{4, 1, "80 x"}, {5, 2, "24"}}},
        {3, 10, {{3, 0, "80"}, {4, 1, "x"}, {5, 0, "24"}}},
        {1, 6, {{0, 0, "8"}, {1, 0, "0"}, {2, 0, "x"}, {3, 0, "2"}, {4, 0, "4"}}},
        {1, 2, {{0, 0, "8"}, {1, 0, "0"}}},  // as much as there is room for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows);
        const Lines got = term::tooSmallNotice(c.cols, c.rows);
        EXPECT_EQ(got.size(), c.lines.size());
        // Bounded by both sizes, since a failed EXPECT_EQ on the sizes does not end the test and
        // the shorter list would be read past its end.
        for (size_t i = 0; i < got.size() && i < c.lines.size(); ++i) {
            EXPECT_EQ(got[i].text, c.lines[i].text);
            EXPECT_EQ(got[i].row, c.lines[i].row) << got[i].text;
            EXPECT_EQ(got[i].col, c.lines[i].col) << got[i].text;
        }
    }
}

TEST(Layout, TerminalCellsMapToScreenCellsThroughTheCentring)
{
    // Both kinds of position count from 1. In 300 x 60 the margins are 110 and 17, so 150, 30
    // becomes 40, 13. With 24 rows the hidden first row adds one, and terminal row 1 is screen row
    // 2. In 90 x 24, column 5 is the last of the left margin.
    struct Case {
        int cols, rows;  // the terminal
        int termCol, termRow;
        bool onScreen;
        int col, row;
    } cases[] = {
        {80, 25, 1, 1, true, 1, 1},      {80, 25, 80, 25, true, 80, 25}, {100, 30, 11, 3, true, 1, 1},
        {100, 30, 90, 27, true, 80, 25}, {100, 30, 10, 10, false, 0, 0}, {100, 30, 91, 10, false, 0, 0},
        {100, 30, 50, 2, false, 0, 0},   {100, 30, 50, 28, false, 0, 0}, {300, 60, 150, 30, true, 40, 13},
        {60, 20, 10, 10, false, 0, 0},   {80, 24, 1, 1, true, 1, 2},     {80, 24, 80, 24, true, 80, 25},
        {90, 24, 5, 10, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.cols << "x" << c.rows << " at " << c.termCol << "," << c.termRow);
        int col = 0, row = 0;
        EXPECT_EQ(term::screenCellAt(term::layoutFor(c.cols, c.rows), c.termCol, c.termRow, col, row),
                  c.onScreen);
        // Off the screen only the false result matters; what col and row then hold is left open.
        if (c.onScreen) {
            EXPECT_EQ(col, c.col);
            EXPECT_EQ(row, c.row);
        }
    }
}

// ---- Painting -----------------------------------------------------------

namespace {

// Control strings as readable tokens: [m row col], [p attr], [c shape]; a
// glyph is the code's own character.
class TokenCodes : public term::Codes {
public:
    // Takes no notice of its first two arguments, so a token depends on the target alone and the
    // expected strings stay the same wherever the cursor came from. Rows and columns count from 0
    // here.
    std::string move(int, int, int row, int col) const override
    {
        return "[m " + std::to_string(row) + " " + std::to_string(col) + "]";
    }
    std::string pen(int, uint8_t attr) const override { return "[p " + std::to_string(attr) + "]"; }
    // One byte for each code keeps the length of the stripped output equal to the number of cells
    // written.
    std::string glyph(uint8_t code) const override { return std::string(1, char(code)); }
    std::string cursor(int shape) const override { return "[c " + std::to_string(shape) + "]"; }
};

// The glyphs of an output, without the control tokens.
std::string glyphsOf(const std::string& out)
{
    // Text on a screen that looks like a token would be removed as well, so the test screens must
    // not hold any.
    return std::regex_replace(out, std::regex(R"(\[[mpc][ 0-9]*\])"), "");
}
int count(const std::string& out, const std::string& what)
{
    int n = 0;
    for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
    return n;
}

// The codes are declared ahead of the painter because members are built in that order and the
// painter is made from them. Filling the screen with dots tells its cells from the blanks of the
// margins.
struct PainterTest : ::testing::Test {
    TokenCodes codes;
    term::Painter painter{codes};
    term::Painter::Screen screen{};
    PainterTest()
    {
        for (auto& row : screen)
            for (auto& cell : row) cell = {'.', 0x17};
    }
};

}  // namespace

TEST_F(PainterTest, FirstFramePaintsEveryCellWithExplicitColours)
{
    painter.setSize(100, 30);
    const std::string out = painter.frame(screen, 0, 1, 1);
    // Every cell is sent in reading order, so once the tokens are gone a glyph's index is row *
    // 100 + column.
    const std::string glyphs = glyphsOf(out);
    ASSERT_EQ(glyphs.size(), 100u * 30u);
    EXPECT_EQ(count(glyphs, "."), 80 * 25);
    // rfind with position 0 matches at the start only, making this a test of the prefix.
    EXPECT_EQ(out.rfind("[c 0][m 0 0][p 7] ", 0), 0u);  // colours before the first cell
    // The screen's top-left cell sits at the centred origin.
    EXPECT_EQ(glyphs.substr(2 * 100 + 9, 3), " ..");
    // The screen's last cell is at row 2 + 24 = 26 and column 10 + 79 = 89; a blank of the right
    // margin follows it.
    EXPECT_EQ(glyphs.substr(26 * 100 + 89, 2), ". ");
    EXPECT_NE(out.find("[c 0]"), std::string::npos);
}

TEST_F(PainterTest, OnlyChangedCellsAreSentAndTheCursorAloneRepaintsNothing)
{
    painter.setSize(80, 25);
    // The output is not looked at: this frame only gives the painter something to compare the next
    // ones with.
    painter.frame(screen, 0, 1, 1);
    EXPECT_EQ(painter.frame(screen, 0, 1, 1), "");

    screen[2][17] = {'<', 0x70};
    screen[2][18] = {' ', 0x70};
    screen[2][19] = {'1', 0x70};
    // Three neighbours of one attribute need a single move and a single pen, 112 being 0x70.
    EXPECT_EQ(painter.frame(screen, 0, 1, 1), "[m 2 17][p 112]< 1");

    // A shown cursor moving about sends its position only.
    EXPECT_EQ(painter.frame(screen, 2, 5, 7), "[m 6 4][c 2]");
    // The cursor arguments are column, then row, counted from 1: 6, 7 is row 6, column 5 in the
    // output. Once the cursor is hidden its position is not sent.
    EXPECT_EQ(painter.frame(screen, 2, 6, 7), "[m 6 5]");
    EXPECT_EQ(painter.frame(screen, 0, 6, 7), "[c 0]");
}

TEST_F(PainterTest, SmallTerminalShowsTheNoticeUntilEnlarged)
{
    painter.setSize(60, 20);
    const std::string small = painter.frame(screen, 2, 1, 1);
    EXPECT_NE(glyphsOf(small).find("at least 80 x 24"), std::string::npos);
    EXPECT_EQ(count(glyphsOf(small), "."), 0);  // no cell of the screen
    screen[0][0] = {'X', 0x07};
    // The change is not lost: each call hands over the whole screen, and the frame after the
    // enlargement paints it in full, X included.
    EXPECT_EQ(painter.frame(screen, 2, 1, 1), "");  // nothing of the screen meanwhile

    painter.setSize(80, 25);
    const std::string big = painter.frame(screen, 2, 1, 1);
    EXPECT_EQ(glyphsOf(big).find("at least"), std::string::npos);
    EXPECT_EQ(glyphsOf(big).substr(0, 2), "X.");
    EXPECT_EQ(count(glyphsOf(big), "."), 80 * 25 - 1);
}

TEST_F(PainterTest, TwentyFourRowsShowEverythingButTheBanner)
{
    for (auto& cell : screen[0]) cell = {'B', 0x3E};  // the banner
    screen[1][0] = {'2', 0x17};
    screen[24][79] = {'Z', 0x17};
    // Must come before the first frame, as the size decides which screen rows are sent at all.
    painter.setSize(80, 24);
    const std::string out = painter.frame(screen, 0, 1, 1);
    const std::string glyphs = glyphsOf(out);
    ASSERT_EQ(glyphs.size(), 80u * 24u);
    EXPECT_EQ(count(glyphs, "B"), 0);
    EXPECT_EQ(glyphs[0], '2') << "screen row 2 on the terminal's first row";
    EXPECT_EQ(glyphs.back(), 'Z') << "screen row 25 on its last";

    screen[0][5] = {'C', 0x3E};
    EXPECT_EQ(painter.frame(screen, 0, 1, 1), "") << "a change of the banner sends nothing";
    screen[17][34] = {'n', 0x07};
    // Screen row index 17 goes to terminal row 16. The cursor at 36, 18 belongs at row 16, column
    // 35, which is where writing the n leaves it, so no second move appears.
    EXPECT_EQ(painter.frame(screen, 2, 36, 18), "[m 16 34][p 7]n[c 2]")
        << "rows move up by one, the cursor too";

    painter.setSize(80, 25);
    // 79 and not 80, because one banner cell became a C while the banner was hidden.
    EXPECT_EQ(count(glyphsOf(painter.frame(screen, 0, 1, 1)), "B"), 79) << "25 rows: the banner again";
}

TEST_F(PainterTest, BottomRightCellIsSkippedWhereWritingItWouldScroll)
{
    // The third argument says whether the last cell can be written without scrolling. With false,
    // one cell of the 2000 is missing and no move goes to it either.
    painter.setSize(80, 25, false);
    const std::string out = painter.frame(screen, 0, 1, 1);
    EXPECT_EQ(glyphsOf(out).size(), 80u * 25u - 1);
    EXPECT_EQ(out.find("[m 24 79]"), std::string::npos);
}

// ---- On the terminals of the terminfo database ---------------------------

namespace {

// A terminal type as the database describes it, or with a capability taken
// away (and the model then refusing it too).
struct Kind {
    // `lacks` has to change both sides together: the capabilities steer what the painter sends,
    // the traits what the model accepts. If only the first changed, a sequence sent in spite of it
    // would go unnoticed. A kind without a size gets the console's own.
    const char* what;
    const char* type;
    void (*lacks)(term::TerminalCaps&, model::Terminal::Traits&);
    int cols = con::kCols, rows = con::kRows;
};

void none(term::TerminalCaps&, model::Terminal::Traits&) {}

// Later tests pick entries 0 and 2 by index, so new kinds belong at the end.
const Kind kKinds[] = {
    {"xterm-256color", "xterm-256color", none},
    {"screen: 8 colours, no bce, no repeat", "screen", none},
    {"linux: 8 colours, no repeat, ind and ri", "linux", none},
    {"vt100: no colours", "vt100", none},
    {"ansi: wraps at once, no bce, no scroll region", "ansi", none},
    {"xterm, centred on 100 x 30", "xterm-256color", none, 100, 30},
    {"linux, 80 x 24", "linux", none, 80, 24},
    {"xterm without repeat", "xterm-256color",
     [](term::TerminalCaps& c, model::Terminal::Traits& t) {
         // `refuses` lists the final letters of control sequences the model is to reject; b ends
         // the one that repeats a character.
         c.rep.clear();
         t.refuses += 'b';
     }},
    {"xterm without erasing characters", "xterm-256color",
     [](term::TerminalCaps& c, model::Terminal::Traits& t) {
         c.ech.clear();
         t.refuses += 'X';
     }},
    {"xterm without erasing lines", "xterm-256color",
     [](term::TerminalCaps& c, model::Terminal::Traits& t) {
         // Clearing the screen goes along with clearing to the end of a line, hence the two
         // letters K and J.
         c.el.clear();
         c.clear.clear();
         t.refuses += "KJ";
     }},
    {"xterm erasing in the default colours (no bce)", "xterm-256color",
     [](term::TerminalCaps& c, model::Terminal::Traits& t) {
         c.bce = false;
         t.bce = false;
     }},
    {"xterm without a scroll region", "xterm-256color",
     [](term::TerminalCaps& c, model::Terminal::Traits& t) {
         c.csr.clear();
         t.refuses += 'r';
     }},
    {"xterm scrolling by ind and ri alone", "xterm-256color",
     [](term::TerminalCaps& c, model::Terminal::Traits& t) {
         // With the counted scrolls S and T gone, only scrolling line by line is left.
         c.indn.clear();
         c.rin.clear();
         t.refuses += "ST";
     }},
    {"xterm without automatic margins", "xterm-256color",
     [](term::TerminalCaps& c, model::Terminal::Traits& t) {
         c.am = false;
         t.autoMargin = false;
     }},
    {"xterm moving by cup alone", "xterm-256color",
     [](term::TerminalCaps& c, model::Terminal::Traits& t) {
         // The refused letters cover column, row and relative moves. Home ends in H just as cup
         // does, so the model cannot refuse it by letter and clearing the string has to do.
         for (std::string* s : {&c.home, &c.cr, &c.hpa, &c.vpa, &c.cuf, &c.cuf1, &c.cub, &c.cub1, &c.cud,
                                &c.cud1, &c.cuu, &c.cuu1})
             s->clear();
         t.refuses += "GdABCD";
     }},
};

// A real session's frames, recorded once.
const std::vector<Frame>& sessionFrames()
{
    // Recorded at the first call and then shared by all plays, so each kind of terminal gets the
    // very same frames. The scratch directory lives only as long as the recording.
    static const std::vector<Frame> frames = [] {
        ScratchDirectory dir("vex8-painter", ScratchDirectory::Enter);
        return recordSession();
    }();
    return frames;
}

// The session through the painter on the terminal, each frame played on the
// model; with `hints` changed on the way. Fails the test where the model does
// not show the intended cells, or a frame after the first sends a glyph into
// a cell that already looked the same. Returns the bytes sent.
size_t playSession(const Kind& k, std::vector<ScrollHint> (*hints)(const Frame&) = nullptr)
{
    model::TerminalType t = model::loadTerminalType(k.type);
    // Has to run before the codes are made and the model is set up, so that both start from the
    // reduced terminal type.
    k.lacks(t.caps, t.traits);
    const term::TerminfoCodes codes = model::utf8Codes(t);
    term::Painter painter(codes);
    painter.setSize(k.cols, k.rows, t.lastCellSafe);
    model::Terminal shown(k.cols, k.rows, t.traits);
    size_t bytes = 0;
    const std::vector<Frame>& frames = sessionFrames();
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        // Hints belong to the frame that follows, so they are handed over before it is painted.
        // Their rows count from 1, the painter's from 0. With no `hints` function the recorded
        // ones are used.
        for (const ScrollHint& h : hints ? hints(f) : f.hints)
            painter.scrolled(h.top - 1, h.bottom - 1, h.lines);
        const std::string out = painter.frame(f.cells, f.shape, f.x, f.y);
        bytes += out.size();
        shown.feed(out);
        const std::string wrong = model::wrongCell(shown, f.cells, t.mode, t.lastCellSafe);
        // Stops at the first wrong frame: the painter sends differences only, so one bad cell
        // would turn up again in the frames after it.
        if (!wrong.empty()) {
            ADD_FAILURE() << k.what << ": frame " << i << " (" << sessionSteps()[f.step] << "): " << wrong;
            return bytes;
        }
        // Rows scrolled in on a terminal that does not erase in colour are
        // of unknown content to the painter.
        const bool knowsMovedIn = t.caps.bce && t.mode != term::ColourMode::Mono;
        const int unchanged = shown.takeWrites().unchanged;
        // The first frame is exempt, since the painter knows nothing yet of the terminal and
        // paints everything.
        if (i > 0 && unchanged && (knowsMovedIn || f.hints.empty())) {
            ADD_FAILURE() << k.what << ": frame " << i << " (" << sessionSteps()[f.step] << ") sends "
                          << unchanged << " cells that already looked the same";
            return bytes;
        }
        const term::Layout layout = term::layoutFor(k.cols, k.rows);
        // A hidden cursor may be anywhere. In 80 x 24 the first row is left out, so console row 25
        // is expected at 0 + 25 - 1 - 1 = 23.
        if (f.shape != 0
            && (shown.cursorRow() != layout.top + f.y - 1 - layout.firstRow
                || shown.cursorCol() != layout.left + f.x - 1)) {
            ADD_FAILURE() << k.what << ": frame " << i << ": the cursor is not where the console has it";
            return bytes;
        }
    }
    return bytes;
}

}  // namespace

TEST(PainterOnTerminals, EveryFrameOfASessionShowsTheIntendedCellsAndSendsNoCellTwice)
{
    for (const Kind& k : kKinds) playSession(k);
}

TEST(PainterOnTerminals, ScrollHintsSaveBytesAndWrongOnesCostNoCells)
{
    const Kind& xterm = kKinds[0];
    const size_t hinted = playSession(xterm);
    // An empty list, not a null function: null would bring the recorded hints back.
    const size_t unhinted = playSession(xterm, [](const Frame&) { return std::vector<ScrollHint>{}; });
    EXPECT_LT(hinted + 1000, unhinted) << "the rows that moved are scrolled, not painted again";
    // The other way round, and rows that never moved.
    playSession(xterm, [](const Frame& f) {
        // Byte counts are ignored from here on; the checks inside playSession do the testing.
        // Turning the sign of `lines` turns the direction, and the extra hint is given for every
        // frame, even where nothing moved.
        std::vector<ScrollHint> wrong;
        for (const ScrollHint& h : f.hints) wrong.push_back({h.top, h.bottom, -h.lines});
        wrong.push_back({3, 20, 2});
        return wrong;
    });
    playSession(kKinds[2], [](const Frame& f) {
        return f.hints.empty() ? f.hints : std::vector<ScrollHint>{{2, 24, 5}};
    });
}

TEST(PainterOnTerminals, EachShortcutIsTakenWhereItPays)
{
    using Screen = term::Painter::Screen;
    struct Case {
        const char* what;
        void (*change)(Screen&);
        std::vector<std::string> sent, notSent;  // parts of the output
    } cases[] = {
        {"a glyph's foreground: that colour alone",
         [](Screen& s) {
             // The cell held H in 0x1F, so glyph and background stay and only the foreground goes
             // from 15 to 14, 227 in the xterm palette.
             s[4][10] = {'H', 0x1E};
         },
         {"\x1b[38;5;227mH"},
         {"\x1b[m", "\x1b[48;5"}},
        {"a blank's foreground: nothing",
         [](Screen& s) {
             s[9][30] = {' ', 0x1E};
         },
         {},
         {" "}},
        {"a run of a glyph: repeated",
         [](Screen& s) {
             // The glyph is written once and repeated 29 times, which makes the 30 cells.
             for (int c = 20; c < 50; ++c) s[12][c] = {0xCD, 0x17};
         },
         {"═\x1b[29b"},
         {"══"}},
        {"blanks amid a row: erased",
         [](Screen& s) {
             // The background changes from 1 to 3, so unlike the blank above these cells do look
             // different and must be sent.
             for (int c = 20; c < 50; ++c) s[14][c] = {' ', 0x37};
         },
         {"\x1b[30X"},
         {"  "}},
        {"blanks to the end of a row: erased to its end",
         [](Screen& s) {
             for (int c = 40; c < 80; ++c) s[16][c] = {' ', 0x47};
         },
         {"\x1b[K"},
         {"  "}},
        {"a cell nearby: a relative move",
         [](Screen& s) {
             // From the top-left corner the row is already right, so the column alone is given;
             // columns count from 1 there, making index 3 a 4.
             s[0][3] = {'x', 0x17};
         },
         {"\x1b[4G"},
         {";4H"}},
    };
    const term::TerminfoCodes codes = model::utf8Codes(model::loadTerminalType("xterm-256color"));
    for (const Case& c : cases) {
        // A new painter and screen for each case, so that no pen or cell of an earlier case
        // shortens the output.
        term::Painter painter(codes);
        Screen screen;
        for (auto& row : screen)
            for (auto& cell : row) cell = {' ', 0x17};
        for (int i = 0; i < 5; ++i) screen[4][10 + i] = {uint8_t("Hello"[i]), 0x1F};
        painter.frame(screen, 2, 1, 1);  // the cursor at the top-left corner
        c.change(screen);
        // Parts are searched for rather than the whole compared, as the output also brings the
        // shown cursor back to its corner.
        const std::string out = painter.frame(screen, 2, 1, 1);
        for (const std::string& part : c.sent)
            EXPECT_NE(out.find(part), std::string::npos) << c.what << ": " << part;
        for (const std::string& part : c.notSent)
            EXPECT_EQ(out.find(part), std::string::npos) << c.what << ": " << part;
    }
}
