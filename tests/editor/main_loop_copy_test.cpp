// Ctrl-C, Ctrl-X and Ctrl-V on the main screen, and the bell of a refused
// third modifier.
#include "core/cell_labels.h"
#include "core/config_model.h"
#include "core/config_state.h"
#include "core/key_catalogue.h"
#include "editor/cursor.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kKey = 30;

struct CellValue {
    int flags, key;
    std::string label;
    bool operator==(const CellValue&) const = default;
};
CellValue cellAt(int col, int row)
{
    return {cellFlags(cellIndex(col, row)), cellKey(cellIndex(col, row)), cellLabel(col, row)};
}
const CellValue kEmpty{0, 0, ""};

// The top label line of the cell drawn at visible column k, row 1.
std::string shownTop(int k) { return Editor::text(13 + 9 * (k - 1) + 2, 9, 5); }
std::string labelTop(int key)
{
    char top[kLabelLen + 1], bottom[kLabelLen + 1];
    keyLabels(key, top, bottom);
    return top;
}

// Cell (1, 1) carries key 30 with Ctrl and Shift and a label; the cursor is
// on it.
class CellCopy : public ::testing::Test {
protected:
    Editor ed;
    const CellValue kept{kModCtrl | kModShift, kKey, "P1 Fire 1"};
    void SetUp() override
    {
        setCellFlags(cellIndex(1, 1), kept.flags);
        setCellKey(cellIndex(1, 1), kept.key);
        setCellLabel(1, 1, kept.label);
        placeCursor(2, 3);
    }
    void press(int code)
    {
        ed.keys.key(code);
        ASSERT_FALSE(ed.loop().has_value());
    }
};

}  // namespace

TEST_F(CellCopy, PasteCopiesKeyModifiersAndLabelAsAnEditUndoTakesBack)
{
    ed.keys.ext(key::Right);
    ed.keys.key(key::CtrlV);  // nothing copied yet
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    EXPECT_EQ(cellAt(2, 1), kEmpty);

    ed.keys.ext(key::Left);
    ed.keys.key(key::CtrlC);
    ed.keys.ext(key::Right);
    press(key::CtrlV);
    EXPECT_EQ(cellAt(2, 1), kept);
    EXPECT_EQ(cellAt(1, 1), kept) << "copy leaves the cell";
    EXPECT_EQ(shownTop(2), labelTop(kKey)) << "drawn at once";
    EXPECT_EQ(Editor::fg(13 + 9 + 7, 10), kRed) << "its Ctrl mark";
    EXPECT_EQ(Editor::text(5, 5, 23), "Col 2, Row 1: P1 Fire 1") << "its label on the label row";

    press(key::CtrlZ);
    EXPECT_EQ(cellAt(2, 1), kEmpty);
    EXPECT_EQ(shownTop(2), labelTop(0));
    press(key::CtrlY);
    EXPECT_EQ(cellAt(2, 1), kept);
}

TEST_F(CellCopy, CutClearsTheCellAndPastesElsewhereEachUndoneInTurn)
{
    ed.keys.key(key::CtrlX);
    ed.keys.ext(key::Right);
    ed.keys.ext(key::Right);
    ed.keys.key(key::CtrlV);
    ed.keys.ext(key::Down);
    ed.keys.key(key::CtrlV);  // pasted twice: it stays kept
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    EXPECT_EQ(cellAt(1, 1), kEmpty);
    EXPECT_EQ(shownTop(1), labelTop(0));
    EXPECT_EQ(cellAt(3, 1), kept);
    EXPECT_EQ(cellAt(3, 2), kept);

    press(key::CtrlZ);
    press(key::CtrlZ);
    EXPECT_EQ(cellAt(3, 1), kEmpty);
    press(key::CtrlZ);
    EXPECT_EQ(cellAt(1, 1), kept) << "the cut undone last";
    EXPECT_EQ(gcusx, 2);
    EXPECT_EQ(gcusy, 3);
}

TEST_F(CellCopy, OffTheCellsTheyDoNothing)
{
    ed.keys.key(key::CtrlC);
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    const ConfigState before = captureConfig();
    const struct {
        const char* name;
        int x, y;
    } places[] = {{"rows field", 1, 1}, {"typematic", 3, 1}, {"column pin", 2, 2}, {"row pin", 1, 3}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        placeCursor(p.x, p.y);
        press(key::CtrlV);
        press(key::CtrlX);
        EXPECT_TRUE(captureConfig() == before);
    }
}

TEST_F(CellCopy, ARefusedThirdModifierRingsTheBell)
{
    ed.keys.key('a');  // Ctrl and Shift already
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    EXPECT_EQ(ed.keys.beeps(), 1);
    EXPECT_EQ(cellAt(1, 1), kept);
    press('s');  // taking one off is no refusal
    press('c');
    press(key::Delete);
    press('a');  // no key: nothing to refuse a third for
    EXPECT_EQ(ed.keys.beeps(), 1);
}
