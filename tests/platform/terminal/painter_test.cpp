#include "platform/terminal/painter.h"
#include "platform/terminal/terminal_codes.h"
#include "support/scratch_directory.h"
#include "support/session_frames.h"
#include "support/terminal_model.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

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

TEST_F(PainterTest, CellsOfOnePenArePaintedTogetherAcrossRows)
{
    painter.setSize(80, 25);
    painter.frame(screen, 0, 1, 1);
    // A highlight moving from one two-line cell to another: row by row that
    // is three pen changes, pen by pen one (from the pen in force).
    for (int r : {8, 9}) {
        for (int c = 14; c < 22; ++c) screen[r][c] = {uint8_t('a' + r), 0x17};
        for (int c = 40; c < 48; ++c) screen[r][c] = {uint8_t('A' + r), 0x70};
    }
    const std::string out = painter.frame(screen, 0, 1, 1);
    EXPECT_EQ(count(out, "[p "), 1) << out;
    EXPECT_EQ(count(glyphsOf(out), "i"), 8);
    EXPECT_EQ(count(glyphsOf(out), "J"), 8);
    // One pen in one row: row by row.
    screen[12][3] = {'x', 0x1E};
    screen[12][5] = {'y', 0x17};
    EXPECT_EQ(painter.frame(screen, 0, 1, 1), "[m 12 3][p 30]x[m 12 5][p 23]y");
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

// A terminal larger than the part the painter keeps a copy of still tells
// its whole size: the same size again, a redraw, is then no resize.
TEST_F(PainterTest, AHugeTerminalKeepsItsWholeSize)
{
    painter.setSize(2000, 600);
    EXPECT_EQ(painter.terminalCols(), 2000);
    EXPECT_EQ(painter.terminalRows(), 600);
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

// The same session on a 122 x 46 terminal: the whole 12 x 12 in view.
const std::vector<Frame>& largeSessionFrames()
{
    static const std::vector<Frame> frames = [] {
        ScratchDirectory dir("vex8-painter", ScratchDirectory::Enter);
        return recordSession(122, 46);
    }();
    return frames;
}

// The session through the painter on the terminal, each frame played on the
// model; with `hints` changed on the way. Fails the test where the model does
// not show the intended cells, or a frame after the first sends a glyph into
// a cell that already looked the same. Returns the bytes sent.
size_t playSession(const Kind& k, std::vector<ScrollHint> (*hints)(const Frame&) = nullptr,
                   std::vector<SidewaysHint> (*sideways)(const Frame&) = nullptr,
                   const std::vector<Frame>& frames = sessionFrames())
{
    model::TerminalType t = model::loadTerminalType(k.type);
    k.lacks(t.caps, t.traits);
    const term::TerminfoCodes codes = model::utf8Codes(t);
    term::Painter painter(codes);
    painter.setSize(k.cols, k.rows, t.lastCellSafe);
    model::Terminal shown(k.cols, k.rows, t.traits);
    size_t bytes = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        for (const ScrollHint& h : hints ? hints(f) : f.hints)
            painter.scrolled(h.top - 1, h.bottom - 1, h.lines);
        for (const SidewaysHint& h : sideways ? sideways(f) : f.sideways)
            painter.scrolledSideways(h.left - 1, h.right - 1, h.top - 1, h.bottom - 1, h.columns);
        const std::string out = painter.frame(f.screen(), f.shape, f.x, f.y);
        bytes += out.size();
        shown.feed(out);
        const std::string wrong = model::wrongCell(shown, f.screen(), t.mode, t.lastCellSafe);
        if (!wrong.empty()) {
            ADD_FAILURE() << k.what << ": frame " << i << " (" << sessionSteps()[f.step] << "): " << wrong;
            return bytes;
        }
        // Rows scrolled in on a terminal that does not erase in colour are
        // of unknown content to the painter.
        const bool knowsMovedIn = t.caps.bce && t.mode != term::ColourMode::Mono;
        const int unchanged = shown.takeWrites().unchanged;
        // A screen of another size is placed afresh, painted whole like the first.
        const bool placedAfresh = i == 0 || frames[i - 1].cols != f.cols || frames[i - 1].rows != f.rows;
        if (!placedAfresh && unchanged && (knowsMovedIn || f.hints.empty())) {
            ADD_FAILURE() << k.what << ": frame " << i << " (" << sessionSteps()[f.step] << ") sends "
                          << unchanged << " cells that already looked the same";
            return bytes;
        }
        const term::Layout layout = term::layoutFor(k.cols, k.rows, f.cols, f.rows);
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

// A larger screen is centred, loses its banner on a line fewer, and a change
// of the screen's size between frames repaints it all where it now goes.
TEST(PainterOnTerminals, ALargerScreenShowsItsCellsAndSoDoesAChangeOfSize)
{
    const Kind kinds[] = {
        {"xterm, 122 x 46 centred on 130 x 50", "xterm-256color", none, 130, 50},
        {"linux, 122 x 46 on 122 x 45", "linux", none, 122, 45},
    };
    for (const Kind& k : kinds) playSession(k, nullptr, nullptr, largeSessionFrames());

    std::vector<Frame> both = sessionFrames();
    both.insert(both.end(), largeSessionFrames().begin(), largeSessionFrames().end());
    both.insert(both.end(), sessionFrames().begin(), sessionFrames().begin() + 3);
    playSession({"xterm, from 80 x 25 to 122 x 46 and back", "xterm-256color", none, 130, 50}, nullptr,
                nullptr, both);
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

TEST(PainterOnTerminals, SidewaysHintsSaveBytesAndWrongOnesCostNoCells)
{
    const Kind& xterm = kKinds[0];
    const size_t hinted = playSession(xterm);
    const size_t unhinted =
        playSession(xterm, nullptr, [](const Frame&) { return std::vector<SidewaysHint>{}; });
    EXPECT_LT(hinted + 500, unhinted) << "the columns that moved are moved, not painted again";
    // The other way round, columns and rows that never moved, a count as wide
    // as the columns, and hints that clash.
    playSession(xterm, nullptr, [](const Frame& f) {
        std::vector<SidewaysHint> wrong;
        for (const SidewaysHint& h : f.sideways)
            wrong.push_back({h.left, h.right, h.top, h.bottom, -h.columns});
        if (f.hints.size()) wrong.push_back({1, 80, 1, 25, 3});
        return wrong;
    });
    for (const Kind& k : {kKinds[0], kKinds[2]})
        playSession(k, nullptr, [](const Frame& f) {
            if (f.sideways.empty() && f.step % 3) return std::vector<SidewaysHint>{};
            return std::vector<SidewaysHint>{{5, 60, 3, 20, int(f.step % 7) - 3}, {40, 80, 10, 12, 40}};
        });
    playSession(xterm, nullptr, [](const Frame& f) {
        return std::vector<SidewaysHint>{{30, 70, 2, 24, f.step % 2 ? 9 : -9}};
    });
}

TEST(PainterOnTerminals, WithoutColoursOnlyBlanksOutOfReverseVideoAreErased)
{
    const model::TerminalType vt100 = model::loadTerminalType("vt100");
    const term::TerminfoCodes codes = model::utf8Codes(vt100);
    term::Painter painter(codes);
    model::Terminal shown(con::kCols, con::kRows, vt100.traits);
    term::Painter::Screen screen;
    for (auto& row : screen)
        for (auto& cell : row) cell = {'.', 0x07};
    shown.feed(painter.frame(screen, 0, 1, 1));
    for (int c = 40; c < 80; ++c) {
        screen[16][c] = {' ', 0x07};  // plain: erased to the end of the row
        screen[17][c] = {' ', 0x70};  // the highlight: written
    }
    const std::string out = painter.frame(screen, 0, 1, 1);
    shown.feed(out);
    EXPECT_NE(out.find("\x1b[K"), std::string::npos) << "plain blanks are erased";
    EXPECT_EQ(out.find("\x1b[K"), out.rfind("\x1b[K")) << "reverse blanks are not";
    EXPECT_EQ(model::wrongCell(shown, term::screenCells(screen), vt100.mode, vt100.lastCellSafe), "");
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
        {"a glyph in its own background: a blank, here as it was",
         [](Screen& s) {
             s[9][30] = {'U', 0x11};
             s[9][31] = {'V', 0x33};
         },
         {"\x1b[48;5;37m "},
         {"U", "V"}},
        {"a run of an ASCII glyph: repeated",
         [](Screen& s) {
             for (int c = 20; c < 50; ++c) s[12][c] = {'-', 0x17};
         },
         {"-\x1b[29b"},
         {"--"}},
        {"a run of a wider glyph: written out, which every terminal shows",
         [](Screen& s) {
             for (int c = 20; c < 50; ++c) s[12][c] = {0xCD, 0x17};
         },
         {"══════════════════════════════"},
         {"\x1b[29b"}},
        {"blanks amid a row: erased",
         [](Screen& s) {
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
             s[0][9] = {'x', 0x17};
         },
         {"\x1b[9C"},
         {";10H", "   "}},
        {"a short gap that looks the same in the colours in force: its cells written again",
         [](Screen& s) {
             s[20][10] = {'a', 0x17};
             s[20][13] = {'b', 0x17};
             s[4][9] = {'x', 0x17};
             s[4][15] = {'y', 0x17};
         },
         {"a  b", "x\x1b[5Cy"},
         {"a\x1b[2C", "xHello"}},
    };
    const term::TerminfoCodes codes = model::utf8Codes(model::loadTerminalType("xterm-256color"));
    for (const Case& c : cases) {
        term::Painter painter(codes);
        Screen screen;
        for (auto& row : screen)
            for (auto& cell : row) cell = {' ', 0x17};
        for (int i = 0; i < 5; ++i) screen[4][10 + i] = {uint8_t("Hello"[i]), 0x1F};
        painter.frame(screen, 2, 1, 1);  // the cursor at the top-left corner
        c.change(screen);
        const std::string out = painter.frame(screen, 2, 1, 1);
        for (const std::string& part : c.sent)
            EXPECT_NE(out.find(part), std::string::npos) << c.what << ": " << part << " in " << out;
        for (const std::string& part : c.notSent)
            EXPECT_EQ(out.find(part), std::string::npos) << c.what << ": " << part;
    }
}
