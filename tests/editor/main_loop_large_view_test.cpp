// The main screen on terminals larger than the classic one: the view as large
// as the terminal has room for, and everything that follows it.
#include "core/config_model.h"
#include "core/key_catalogue.h"
#include "editor/cursor.h"
#include "editor/screen_geometry.h"
#include "platform/console/key_codes.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kKeyQ = 17, kKeyA = 31;  // key numbers

// A terminal and the view and screen it gets.
struct Size {
    int termCols, termRows;
    int viewCols, viewRows;
    int screenCols, screenRows;
};
constexpr Size kSizes[] = {
    {100, 31, 9, 7, 95, 31},
    {113, 40, 11, 10, 113, 40},
    {122, 46, 12, 12, 122, 46},
};
constexpr Size kFull = kSizes[2];

// The screen place of visible column k, row i: the classic grid repeated.
int cellX(int k) { return 14 + 9 * (k - 1); }
int cellY(int i) { return 9 + 3 * (i - 1); }

std::string header(const char* word, int n)
{
    char text[8];
    std::snprintf(text, sizeof text, "%s %2d", word, n);
    return text;
}

// A cell's two lines as the screen shows them, without marks.
std::string cellLine(int keyNumber, bool top)
{
    char t[kLabelLen + 1], b[kLabelLen + 1];
    keyLabels(keyNumber, t, b);
    return std::string(" ") + (top ? t : b) + "  ";
}

class LargeView : public ::testing::Test {
protected:
    Editor ed;
    RecordingBackend& keys = ed.keys;

    // A full 12 x 12 configuration: a key in every cell, Q to ] column by
    // column, and A alone in column 12, row 12.
    LargeView()
    {
        for (int col = 1; col <= 12; ++col)
            for (int row = 1; row <= 12; ++row) setKey(col, row, kKeyQ + col - 1);
        setKey(12, 12, kKeyA);
    }
    static void setKey(int col, int row, int key) { chMatrix[2 * cellIndex(col, row) + 1] = int8_t(key); }
    static int flagsOf(int col, int row) { return chMatrix[2 * cellIndex(col, row)]; }

    // The program on a terminal of this size, until its script runs out.
    void runOn(int cols, int rows)
    {
        keys.setTerminalSize(cols, rows);
        ASSERT_FALSE(ed.runFromCurrentState().has_value());
    }
    void walk(int code, int times)
    {
        for (int n = 0; n < times; ++n) keys.ext(code);
    }
    static bool highlighted(int x, int y) { return Editor::colours(x, y, 6, kBlack, kLightGrey); }
    // From the rows field to column 12, row 12.
    void toLastCell()
    {
        keys.ext(key::Down);
        keys.ext(key::Down);
        keys.ext(key::End);
        keys.ext(key::PgDn);
    }
};

}  // namespace

TEST_F(LargeView, TheGridAndHeadingsShowAsManyCellsAsFit)
{
    for (const Size& s : kSizes) {
        SCOPED_TRACE(testing::Message() << s.termCols << " x " << s.termRows);
        runOn(s.termCols, s.termRows);
        EXPECT_EQ(viewSize(), (ViewSize{s.viewCols, s.viewRows}));
        EXPECT_EQ(con::cols(), s.screenCols);
        EXPECT_EQ(con::rows(), s.screenRows);

        const int k = s.viewCols, i = s.viewRows;
        EXPECT_EQ(Editor::text(15 + 9 * (k - 1), 6, 6), header("Col", k));
        EXPECT_EQ(Editor::text(20 + 9 * (k - 1), 7, 1), std::string(1, char(pinLetter(ColDefines[k - 1]))));
        EXPECT_EQ(Editor::text(5, cellY(i), 6), header("Row", i));
        EXPECT_EQ(Editor::text(cellX(k), cellY(i), 8),
                  cellLine(k == 12 && i == 12 ? kKeyA : kKeyQ + k - 1, true));
        EXPECT_EQ(Editor::text(cellX(k), cellY(i) + 1, 8),
                  cellLine(k == 12 && i == 12 ? kKeyA : kKeyQ + k - 1, false));
        EXPECT_EQ(Editor::ch(13, 8), 201);
        // The right and bottom edges close the grid only at the last column and row.
        EXPECT_EQ(Editor::ch(13 + 9 * k, 8), k == 12 ? 187 : 203);
        EXPECT_EQ(Editor::ch(13 + 9 * k, 8 + 3 * i), k == 12 && i == 12 ? 188 : 206);
        EXPECT_EQ(Editor::ch(14 + 9 * k, 9), ' ') << "nothing right of the grid";

        // Banner and menu bar across the whole width, their texts centred.
        const int shift = (s.screenCols - 80) / 2;
        EXPECT_EQ(Editor::text(23 + shift, 1, 35), "VEX8 Keyboard Encoder Configuration");
        EXPECT_EQ(Editor::text(s.screenCols - 14, 1, 13), "<F7> Key test");
        EXPECT_EQ(Editor::bg(1, 1), kCyan);
        EXPECT_EQ(Editor::bg(s.screenCols, 1), kCyan);
        EXPECT_EQ(Editor::text(4 + shift, s.screenRows - 1, 10), "<Esc> Exit");
        EXPECT_EQ(Editor::text(4 + shift, s.screenRows, 10), "<F1> HELP ");
        EXPECT_EQ(Editor::bg(s.screenCols, s.screenRows), kCyan);
        EXPECT_EQ(Editor::bg(1, s.screenRows - 2), kBlue);
    }
}

TEST_F(LargeView, TheCursorWalksEveryEdgeScrollingOnlyWhereTheCountsExceedTheView)
{
    for (const Size& s : kSizes) {
        SCOPED_TRACE(testing::Message() << s.termCols << " x " << s.termRows);
        setCursor(1, 1);
        setView(1, 1);
        keys.ext(key::Down);
        keys.ext(key::Down);  // column 1, row 1
        walk(key::Right, 12);  // one more than it takes
        walk(key::Down, 12);
        runOn(s.termCols, s.termRows);
        EXPECT_EQ(columnUnderCursor(), 12);
        EXPECT_EQ(rowUnderCursor(), 12);
        EXPECT_EQ(gcurcol, 13 - s.viewCols);
        EXPECT_EQ(gcurrow, 13 - s.viewRows);
        EXPECT_TRUE(highlighted(cellX(s.viewCols), cellY(s.viewRows)));

        walk(key::Left, 12);  // to the row's pin
        walk(key::Up, 12);  // to column 1's pin
        ASSERT_FALSE(ed.loop().has_value());
        EXPECT_TRUE(onColumnPinLine());
        EXPECT_EQ(columnUnderCursor(), 1);
        EXPECT_EQ(gcurcol, 1);
        EXPECT_EQ(gcurrow, 1);
    }
}

TEST_F(LargeView, EndAndPgDnCrossTheWholeMatrixWhereItAllFits)
{
    setCursor(3, 2);  // column 1, row 1
    setViewSize(kLargestView);
    keys.ext(key::End);
    keys.ext(key::PgDn);
    runOn(kFull.termCols, kFull.termRows);
    EXPECT_EQ(gcusx, 13);
    EXPECT_EQ(gcusy, 14);
    EXPECT_EQ(gcurcol, 1);
    EXPECT_EQ(gcurrow, 1);
    EXPECT_TRUE(highlighted(cellX(12), cellY(12)));
    keys.ext(key::Home);
    keys.ext(key::PgUp);
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(gcusx, 2);
    EXPECT_EQ(gcusy, 3);
}

TEST_F(LargeView, TheKeyTestLightsACellInTheLastColumnAndRowAndItsBoxNeverHidesOne)
{
    struct Case {
        Size size;
        int litCol, litRow, key;
        int shownK, shownI;  // where the lit cell shows in the view
        int boxTop;
    } cases[] = {
        {kFull, 12, 12, kKeyA, 12, 12, 38},  // the box keeps its place above the menu bar
        {kSizes[0], 12, 12, kKeyA, 9, 7, 23},  // the view scrolls to it, right of the box
        {kFull, 5, 11, kKeyA, 5, 11, 4},  // under the box's place: the box goes up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.termCols << " x " << c.size.termRows << ", cell "
                                        << c.litCol << ", " << c.litRow);
        setKey(12, 12, kKeyQ + 11);
        setKey(c.litCol, c.litRow, c.key);
        keys.waits.clear();
        keys.recording = true;
        keys.ext(key::F7);
        keys.key('a');
        runOn(c.size.termCols, c.size.termRows);
        const Screen& s = keys.waits.back();
        const int x = cellX(c.shownK), y = cellY(c.shownI);
        EXPECT_TRUE(coloursIn(s, x, y, 8, kWhite, kRed) && coloursIn(s, x, y + 1, 8, kWhite, kRed));
        const int shift = (c.size.screenCols - 80) / 2;
        EXPECT_EQ(textIn(s, 38 + shift, c.boxTop, 14), "<< KEY TEST >>");
        const std::string line = textIn(s, 22 + shift, c.boxTop + 1, 48);
        EXPECT_NE(line.find("row " + std::to_string(c.litRow)), std::string::npos) << line;
        keys.recording = false;
        keys.ext(key::F7);
        ASSERT_FALSE(ed.loop().has_value());
        setKey(c.litCol, c.litRow, kKeyQ + c.litCol - 1);
    }
}

TEST_F(LargeView, ThePictureTheHelpAndTheDialogsStandWhereTheyReadBest)
{
    toLastCell();
    keys.recording = true;
    keys.key(key::Enter);
    keys.click(27, 17);  // the picture's Esc key
    keys.ext(key::F1);
    keys.key(' ');
    keys.ext(key::F2);
    keys.key(key::Esc);
    runOn(kFull.termCols, kFull.termRows);
    const size_t first = keys.waits.size() - 7;  // the screen before Enter, then one a key

    // The keyboard picture in the middle of the screen: 21 columns and 10 rows
    // from its classic place; a click on its Esc key gives that key.
    const Screen& picture = keys.waits.at(first + 1);
    EXPECT_EQ(cellIn(picture, 25, 17).ch, 219) << "the picture's body";
    EXPECT_EQ(textIn(picture, 26, 17, 3), "Esc");
    EXPECT_TRUE(coloursIn(picture, 26, 17, 3, kYellow, kBlack));
    EXPECT_EQ(chMatrix[2 * cellIndex(12, 12) + 1], keyByName("Esc"));

    // Help from the top of the screen, centred across it.
    const Screen& help = keys.waits.at(first + 3);
    EXPECT_EQ(textIn(help, 47, 2, 27), "< HELP: Keycode Selection >");
    EXPECT_EQ(cellIn(help, 31, 2).ch, 201);

    // The file dialog above the menu bar, centred; gone again after Esc.
    const Screen& dialog = keys.waits.at(first + 5);
    EXPECT_EQ(textIn(dialog, 58, 38, 15), "<< SAVE FILE >>");
    EXPECT_EQ(bgOf(cellIn(dialog, 41, 40)), kCyan);
    EXPECT_EQ(bgOf(cellIn(dialog, 92, 41)), kBlack) << "the shadow";
    EXPECT_EQ(Editor::bg(41, 40), kBlue);
    EXPECT_TRUE(highlighted(cellX(12), cellY(12)));
}

TEST_F(LargeView, TheMouseReachesACellInColumn12AndTheMovedMenu)
{
    keys.click(cellX(12) + 3, cellY(5) + 1);
    runOn(kFull.termCols, kFull.termRows);
    EXPECT_EQ(columnUnderCursor(), 12);
    EXPECT_EQ(rowUnderCursor(), 5);
    EXPECT_TRUE(highlighted(cellX(12), cellY(5)));
    // <F1> HELP on the menu bar's second row, 21 columns right of its classic place.
    keys.click(3 + 21 + 4, 46);
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(Editor::text(47, 2, 27), "< HELP: Keycode Selection >");
}

TEST_F(LargeView, AResizeMidEditKeepsTheCellTheEditsAndTheirUndo)
{
    toLastCell();
    keys.key('a');  // Alt on the cell
    keys.resize(80, 25);
    runOn(kFull.termCols, kFull.termRows);
    // The classic screen, the view scrolled to the cell under the cursor.
    EXPECT_EQ(viewSize(), kClassicView);
    EXPECT_EQ(con::cols(), 80);
    EXPECT_EQ(con::rows(), 25);
    EXPECT_EQ(gcurcol, 6);
    EXPECT_EQ(gcurrow, 8);
    EXPECT_EQ(columnUnderCursor(), 12);
    EXPECT_EQ(rowUnderCursor(), 12);
    EXPECT_EQ(Editor::text(69, 6, 6), "Col 12");
    EXPECT_EQ(Editor::text(2, 24, 13), "\xDD <Esc> Exit ");
    EXPECT_TRUE(highlighted(cellX(7), cellY(5)));
    EXPECT_EQ(Editor::text(cellX(7) + 7, cellY(5), 1), "a");

    keys.key('c');  // Ctrl too, on the classic screen
    keys.resize(kFull.termCols, kFull.termRows);
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(viewSize(), kLargestView);
    EXPECT_EQ(con::cols(), 122);
    EXPECT_EQ(gcurcol, 1);
    EXPECT_EQ(gcurrow, 1);
    EXPECT_TRUE(highlighted(cellX(12), cellY(12)));
    EXPECT_EQ(Editor::text(cellX(12) + 7, cellY(12) + 1, 1), "c");
    EXPECT_EQ(flagsOf(12, 12), kModAlt | kModCtrl);

    keys.key(key::CtrlZ);
    keys.key(key::CtrlZ);
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(flagsOf(12, 12), 0);
    EXPECT_EQ(columnUnderCursor(), 12);
    EXPECT_EQ(rowUnderCursor(), 12);
    EXPECT_EQ(Editor::text(cellX(12) + 6, cellY(12), 2), "  ");
}

TEST_F(LargeView, TheKeyTestFollowsAResizeAndGivesBackTheViewFittedToIt)
{
    toLastCell();
    keys.recording = true;
    keys.ext(key::F7);
    keys.key('a');  // column 12, row 12 lights
    keys.resize(80, 25);
    keys.ext(key::F7);
    runOn(kFull.termCols, kFull.termRows);
    // In the test, on the classic screen: the view scrolled to the lit cell.
    const Screen& lit = keys.waits.at(keys.waits.size() - 2);
    EXPECT_TRUE(coloursIn(lit, cellX(7), cellY(5), 8, kWhite, kRed));
    EXPECT_EQ(textIn(lit, 38, 4, 14), "<< KEY TEST >>") << "raised: the cell is under its shadow";
    // Afterwards the cursor's cell in the classic view, highlighted.
    EXPECT_EQ(con::cols(), 80);
    EXPECT_EQ(gcurcol, 6);
    EXPECT_EQ(gcurrow, 8);
    EXPECT_EQ(columnUnderCursor(), 12);
    EXPECT_EQ(rowUnderCursor(), 12);
    EXPECT_TRUE(highlighted(cellX(7), cellY(5)));
}

TEST_F(LargeView, ThePinChecksMessageAndTheQuitBoxStandCentred)
{
    ColDefines[1] = ColDefines[0];  // two columns on one pin
    keys.recording = true;
    keys.ext(key::F2);
    keys.key(' ');
    keys.key(key::Esc);
    runOn(kFull.termCols, kFull.termRows);
    const Screen& message = keys.waits.at(keys.waits.size() - 3);
    EXPECT_EQ(textIn(message, 15 + 21, 8, 51), " ERROR - Same Pin Defined to more than one Column! ");
    EXPECT_TRUE(coloursIn(message, 15 + 21, 8, 51, kLightGrey, kRed));
    // The quit box in the middle: 21 columns and 10 rows from its classic place.
    EXPECT_EQ(Editor::text(32 + 21, 16 + 10, 26), " Quit WITHOUT SAVING? (Y) ");
    EXPECT_EQ(Editor::bg(30 + 21, 15 + 10), kCyan);
    EXPECT_EQ(Editor::bg(60 + 21, 18 + 10), kBlack) << "its shadow";
}
