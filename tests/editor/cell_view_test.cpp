/*
 * Draws single matrix cells with showKeystroke and reads the text screen back to compare labels,
 * modifier marks, colours and the final cursor place. A cell is two bytes of the shared chMatrix,
 * the modifiers first and the key byte second. Tests construct an Editor before drawing, then set
 * position and colours, because showKeystroke draws at the current cursor.
 */
#include "core/config_model.h"
#include "core/key_catalogue.h"
#include "editor/cell_view.h"
#include "core/published_keys.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using published::findKey;
using published::Key;

// Puts one cell's bytes into cell 0 and draws it at (x, y) in the given colours.
void drawCell(int flags, int keyByte, int x = 30, int y = 10, int fg = 7, int bg = 1)
{
    // The matrix holds signed bytes, so a value above 127 is kept as its bit pattern: 200 goes in
    // as -56.
    chMatrix[0] = int8_t(flags);
    chMatrix[1] = int8_t(keyByte);
    gotoxy(x, y);
    textcolor(fg);
    textbackground(bg);
    showKeystroke(0);
}

}  // namespace

TEST(CellView, EveryKeyByteShowsItsLabels)
{
    Editor ed;
    for (int b = 0; b <= 255; ++b) {
        SCOPED_TRACE(b);
        drawCell(0, b);
        // A byte with no catalogue entry gives null here and must show the words not and used in
        // place of labels.
        const Key* k = findKey(b);
        EXPECT_EQ(Editor::text(30, 10, 8), std::string(" ") + (k ? k->top : " not ") + "  ");
        EXPECT_EQ(Editor::text(30, 11, 8), std::string(" ") + (k ? k->bot : " used") + "  ");
        EXPECT_EQ(isCatalogueKey(int8_t(b)), k != nullptr);
    }
}

TEST(CellView, EveryModifierByteShowsItsMarks)
{
    // Indexed by the modifier byte: 1 is Ctrl, 2 Shift, 4 Alt. Two marks fit at most, so 7 shows a
    // and c and drops the s.
    const char* const marks[8][2] = {
        {"  ", "  "}, {"  ", " c"}, {" s", "  "}, {" s", " c"},
        {" a", "  "}, {" a", " c"}, {" a", " s"}, {" a", " c"},
    };
    Editor ed;
    for (int keyByte : {17, 0}) {  // also beside the "not used" label
        for (int m = 0; m <= 255; ++m) {
            SCOPED_TRACE(testing::Message() << "key " << keyByte << " modifiers " << m);
            drawCell(m, keyByte);
            // From 8 up no mark shows, even when low bits are set, as in 9.
            EXPECT_EQ(Editor::text(36, 10, 2), m < 8 ? marks[m][0] : "  ");
            EXPECT_EQ(Editor::text(36, 11, 2), m < 8 ? marks[m][1] : "  ");
        }
    }
}

TEST(CellView, CellPlacementColoursAndWhatItLeaves)
{
    struct Case {
        const char* name;
        int fg, bg;
    };
    const Case cases[] = {
        {"plain cell", 7, 1},
        {"highlighted cell", 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        // Background 3 differs from both cases' own, so a position that keeps it was not drawn on.
        textbackground(3);
        clrscr();
        drawCell(kModAlt | kModCtrl, 15, 30, 10, c.fg, c.bg);
        EXPECT_EQ(Editor::text(30, 10, 8), " BACK  a");
        EXPECT_EQ(Editor::text(30, 11, 8), " SPACE c");
        for (int y : {10, 11}) {
            EXPECT_TRUE(Editor::colours(30, y, 6, c.fg, c.bg)) << "label, row " << y;
            EXPECT_TRUE(Editor::colours(36, y, 2, 4, c.bg)) << "marks, row " << y;
        }
        // Nothing around the 8 x 2 cell is touched.
        for (auto [x, y] : {std::pair{29, 10}, {38, 10}, {29, 11}, {38, 11}, {30, 9}, {37, 12}}) {
            EXPECT_EQ(Editor::ch(x, y), ' ') << x << "," << y;
            EXPECT_EQ(Editor::bg(x, y), 3) << x << "," << y;
        }
        EXPECT_EQ(wherex(), 38) << "just right of the top mark";
        EXPECT_EQ(wherey(), 10);
        EXPECT_EQ(con::textAttr(), c.bg << 4 | 4) << "red on the caller's background";
    }
}

TEST(CellView, CellIndexSelectsTheCellsBytes)
{
    Editor ed;
    // Cell 143 is the last of 144, at bytes 286 and 287.
    chMatrix[2 * 143] = kModShift;
    chMatrix[2 * 143 + 1] = 126;
    gotoxy(5, 5);
    showKeystroke(143);
    EXPECT_EQ(Editor::text(5, 5, 8), "       s");
    EXPECT_EQ(Editor::text(5, 6, 8), " PAUSE  ");
    // An index outside the cells draws an empty cell and reads nothing.
    for (int index : {-1, 144, 1000}) {
        gotoxy(5, 5);
        showKeystroke(index);
        EXPECT_EQ(Editor::text(5, 5, 8), "  not   ");
        EXPECT_EQ(Editor::text(5, 6, 8), "  used  ");
    }
}
