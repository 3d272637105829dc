/*
 * Checks how a console cell is made to look right on different terminals. For colours,
 * chooseColourMode() picks a mode from the environment and penFor() turns a DOS attribute byte
 * into a pen for that mode. For glyphs, a code page 437 code becomes its Unicode character, a
 * line-drawing character or plain ASCII, whichever the GlyphStyle allows. Some glyph tests decode
 * the result again with KeyDecoder, so drawing and typing are held to the same table.
 */
#include "platform/console/cp437.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/look.h"
#include "support/decode_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using term::KeyDecoder;

// ---- Colours ------------------------------------------------------------

TEST(Colours, ModeFollowsColortermThenTheNumberOfColours)
{
    using M = term::ColourMode;
    // A known COLORTERM value wins even over a count of 8 colours. Other values, such as
    // "truecolour", are ignored and the count decides, rounded down to a mode: 88 gives sixteen, 2
    // and -1 give none.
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
    // Entries of the 256-colour palette, whose colour cube is 16 + 36r + 6g + b with steps 0 to 5.
    // Brown, AA5500, is nearest to steps 3, 1, 0: 16 + 108 + 6 = 130. The two greys, 248 and 240,
    // come from the grey ramp, which is closer.
    const int xterm[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(term::penFor(uint8_t(n), M::Xterm256).fg, xterm[n]) << n;
        // The low four bits of the attribute are the text colour and the bits above them the
        // background; only backgrounds 0 to 7 are checked, so the top bit stays clear.
        if (n < 8) {
            EXPECT_EQ(term::penFor(uint8_t(n << 4), M::Xterm256).bg, xterm[n]) << n;
        }
    }
    // By name: blue, cyan, red, brown, light grey, dark grey, light blue,
    // light cyan, light red, yellow, white.
    struct Named {
        // DOS has blue in bit 0 and red in bit 2, ANSI the other way round, so these two bits
        // change places: 11 (1011) becomes 14 (1110).
        int dos, ansi;
    } named[] = {{1, 4},  {3, 6},   {4, 1},  {6, 3},   {7, 7},  {8, 8},
                 {9, 12}, {11, 14}, {12, 9}, {14, 11}, {15, 15}};
    for (const Named& c : named) EXPECT_EQ(term::penFor(uint8_t(c.dos), M::Sixteen).fg, c.ansi) << c.dos;
    EXPECT_EQ(term::penFor(0x40, M::Sixteen).bg, 1);

    // Eight colours: the low three bits, bold for the bright half.
    EXPECT_EQ(term::penFor(0x3E, M::Eight), (term::Pen{3, 6, true, false}));  // yellow on cyan
    // Brown and yellow share colour 3 here; only bold tells them apart.
    EXPECT_EQ(term::penFor(0x16, M::Eight), (term::Pen{3, 4, false, false}));  // brown on blue
    EXPECT_EQ(term::penFor(0x1F, M::Eight), (term::Pen{7, 4, true, false}));  // white on blue

    // No colours: the light-grey highlight in reverse video.
    EXPECT_TRUE(term::penFor(0x70, M::Mono).reverse);
    // Light grey on blue is not the highlight, so it stays plain although it has a background.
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
    // The pen's numbers are looked up in kVgaRgb and compared as colours, so the check is on what
    // is seen: yellow on cyan.
    const term::Pen p = term::penFor(0x3E, term::ColourMode::TrueColour);
    EXPECT_EQ(term::kVgaRgb[p.fg], term::kVgaRgb[14]);
    EXPECT_EQ(term::kVgaRgb[p.bg], term::kVgaRgb[3]);
}

// ---- Glyphs -------------------------------------------------------------

TEST(Glyphs, EveryCodeHasItsOwnUnicodeGlyph)
{
    // Typed glyphs map back to their codes only if no two codes share one.
    for (int c = 1; c < 256; ++c) EXPECT_EQ(unicodeToCp437(cp437ToUnicode(uint8_t(c))), c) << c;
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
        if (c >= 32 && c < 127) {
            EXPECT_EQ(f.ascii, c);
        }
    }
    struct Case {
        int code;
        // The acs member is the VT100 line-drawing character, or 0 where there is none. Double and
        // single lines share one: 205 and 196 are both 'q' and differ only in ASCII, '=' and '-'.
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
        // Starts as true, so that the test fails if glyphFor() leaves it unset. The style does
        // offer line drawing, which a Unicode terminal must not use.
        bool lineDrawing = true;
        const std::string bytes = term::glyphFor(uint8_t(c), style, lineDrawing);
        EXPECT_FALSE(lineDrawing) << c;
        KeyDecoder d(true);
        // Codes below 32 show that the glyph is sent and not the raw byte: byte 27 would start an
        // escape sequence, while the arrow drawn for code 27 reads back as 27.
        EXPECT_EQ(decodeAll(d, bytes), std::vector<int>{c == 0 ? ' ' : c}) << c;
    }
}

TEST(Glyphs, OtherTerminalsGetLineDrawingWhereNamedElsePlainAscii)
{
    // Pairs of the VT100 character and the terminal's own for it.
    const std::string acsc = "aAlLqQxX00";
    // Code 201 has the VT100 character 'l', which acsc pairs with 'L'; set between the strings
    // that switch line drawing on and off, it is "<L>". The partial style has no pair for 'l', so
    // the corner falls back to '+' while its lines are still drawn.
    const term::GlyphStyle lines{false, acsc, "<", ">"};
    const term::GlyphStyle partial{false, "qQxX", "<", ">"};  // names no corners
    const term::GlyphStyle none{false, acsc, "", ""};
    struct Case {
        // A reference, so the styles above must outlive the table.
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
        // Starts as the opposite of what is expected, so a value that glyphFor() never wrote
        // cannot pass.
        bool lineDrawing = !c.lineDrawing;
        EXPECT_EQ(term::glyphFor(uint8_t(c.code), c.style, lineDrawing), c.bytes) << c.code;
        EXPECT_EQ(lineDrawing, c.lineDrawing) << c.code;
    }
}
