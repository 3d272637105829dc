// Labels on the main screen: the L box, the label row, undo and redo, the
// quit box, the labels file beside F2's and F4's file, count changes.
#include "core/cell_labels.h"
#include "core/config_model.h"
#include "core/labels_text.h"
#include "editor/main_loop.h"
#include "editor/screen_geometry.h"
#include "support/harness.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* const kQuitSaved = " QUIT - Are you Sure? (Y) ";
const char* const kQuitUnsaved = " Quit WITHOUT SAVING? (Y) ";

class Labelling : public ::testing::Test {
protected:
    Editor ed;
    RecordingBackend& user = ed.keys;
    ScratchDirectory scratch{"vex8-labelling", ScratchDirectory::Enter};

    void SetUp() override
    {
        user.recording = true;
        toCell(3, 2);
    }
    // The cursor on the cell of column col and row row, the view at 1, 1.
    static void toCell(int col, int row) { placeCursor(kFirstCellX + col - 1, kFirstMatrixLine + row - 1); }
    // The whole program from the state set up, to the end of the script.
    void runOut() { ASSERT_FALSE(ed.runFromCurrentState().has_value()) << "the editor ended"; }
    // The screen before keystroke n of the script arrived.
    const Screen& before(size_t n) const { return user.waits.at(n); }
    static std::string labelRow(const Screen& s) { return textIn(s, 1, 5, 80); }
    static std::string rowWith(const std::string& text) { return text + std::string(80 - text.size(), ' '); }
    static std::string content(const char* name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

TEST_F(Labelling, TypedInTheBoxShownOnTheLabelRowAndEscLeavesIt)
{
    user.key('L');
    user.text("P1 Fire 1");
    user.key(key::Enter);
    user.key('l');
    user.text("Gone");
    user.key(key::Esc);
    runOut();

    const Screen& box = before(1);
    EXPECT_EQ(textIn(box, 37, 17, 16), "<< CELL LABEL >>");
    EXPECT_EQ(textIn(box, 23, 18, 15), "Col 3, Row 2 : ");
    EXPECT_TRUE(coloursIn(box, 38, 18, 24, 7, 0)) << "the field, light grey on black";
    EXPECT_EQ(labelRow(box), rowWith("")) << "no label yet";
    EXPECT_EQ(textIn(before(10), 38, 18, 24), "P1 Fire 1               ");

    const Screen& entered = before(11);
    EXPECT_EQ(cellLabel(3, 2), "P1 Fire 1");
    EXPECT_EQ(labelRow(entered), rowWith("    Col 3, Row 2: P1 Fire 1"));
    EXPECT_TRUE(coloursIn(entered, 5, 5, 14, 3, 1)) << "cyan on blue";
    EXPECT_TRUE(coloursIn(entered, 19, 5, 9, 15, 1)) << "the label white on blue";
    EXPECT_EQ(textIn(before(12), 38, 18, 24), "P1 Fire 1               ") << "offered again";

    EXPECT_EQ(cellLabel(3, 2), "P1 Fire 1") << "Esc keeps the label";
    EXPECT_EQ(snapshot(), entered) << "and the screen as it was";
}

// The row follows the cursor: blank, as the classic screen has it, off a
// labelled cell, and at once again on one.
TEST_F(Labelling, TheLabelRowFollowsTheCursor)
{
    setCellLabel(3, 2, "Coin");
    user.ext(key::Right);
    user.ext(key::Left);
    user.ext(key::Up);
    runOut();
    EXPECT_EQ(labelRow(before(0)), rowWith("    Col 3, Row 2: Coin"));
    EXPECT_EQ(labelRow(before(1)), rowWith(""));
    EXPECT_TRUE(coloursIn(before(1), 1, 5, 80, 3, 1));
    EXPECT_EQ(labelRow(before(2)), rowWith("    Col 3, Row 2: Coin"));
    EXPECT_EQ(labelRow(snapshot()), rowWith("")) << "on the row's pin";
}

// The name field's keys: a character typed over the offered label starts a
// new one (a blank alone takes the label away); Backspace edits it instead.
TEST_F(Labelling, TypingOverOrEditingTheOfferedLabel)
{
    const struct {
        std::string keys;
        const char* label;
    } cases[] = {
        {"L \r", ""},
        {"LGear up\r", "Gear up"},
        {"L\bs\r", "Cois"},
        {"L\b\b\b\b \r", " oin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        user.clearScript();
        gLabels = Labels();
        setCellLabel(3, 2, "Coin");
        user.text(c.keys);
        runOut();
        EXPECT_EQ(cellLabel(3, 2), fitLabel(c.label));
        EXPECT_EQ(Editor::row(5), rowWith(*c.label ? "    Col 3, Row 2: " + fitLabel(c.label) : ""));
    }
}

TEST_F(Labelling, UndoRedoAndTheQuitBoxCoverLabelEdits)
{
    user.text("LCoin\r");
    user.ext(key::Right);
    user.key(key::Esc);  // 7: the quit box
    user.key('n');
    user.key(key::CtrlZ);  // 9
    user.key(key::Esc);  // 10
    user.key('n');
    user.key(key::CtrlY);  // 12
    runOut();
    EXPECT_EQ(textIn(before(8), 32, 16, 26), kQuitUnsaved);
    EXPECT_EQ(labelRow(before(10)), rowWith("")) << "undone";
    EXPECT_EQ(textIn(before(11), 32, 16, 26), kQuitSaved) << "as it was saved";
    EXPECT_EQ(cellLabel(3, 2), "Coin") << "redone";
    EXPECT_TRUE(::onCell() && columnUnderCursor() == 3 && rowUnderCursor() == 2)
        << "the cursor back on the cell";
    EXPECT_EQ(labelRow(snapshot()), rowWith("    Col 3, Row 2: Coin"));
}

// F2 writes the labels beside the file, F4 reads them back (an edit since
// is gone, and the configuration counts as saved); with none left, Ctrl-S
// takes the labels file away. A file saved without labels has none beside it.
TEST_F(Labelling, F2ThenF4BringsTheLabelsBack)
{
    setCellLabel(3, 2, "P1 Fire 1");
    setCellLabel(1, 1, "Coin \x82");
    user.ext(key::F2);
    user.text("a.cfg\r");
    user.text("LOther\r");
    user.ext(key::F4);
    user.key(key::Enter);  // the name offered
    user.key(key::Esc);
    runOut();
    Labels saved;
    saved.setLabel({3, 2}, "P1 Fire 1");
    saved.setLabel({1, 1}, "Coin \x82");
    EXPECT_EQ(content("a.cfg.labels"), formatLabels(saved));
    EXPECT_EQ(gLabels, saved);
    EXPECT_EQ(Editor::text(32, 16, 26), kQuitSaved);

    user.clearScript();
    user.text("n");
    for (const CellPlace cell : {CellPlace{3, 2}, CellPlace{1, 1}}) setCellLabel(cell.column, cell.row, "");
    user.key(key::CtrlS);
    runOut();
    EXPECT_FALSE(fs::exists("a.cfg.labels"));
    EXPECT_TRUE(fs::exists("a.cfg"));

    user.clearScript();
    user.ext(key::F2);
    user.text("b.cfg\r");
    runOut();
    EXPECT_EQ(fs::file_size("b.cfg"), 512u);
    EXPECT_FALSE(fs::exists("b.cfg.labels")) << "no labels, no labels file";
}

TEST_F(Labelling, ABadLabelsLineIsToldAndTheRestLoads)
{
    user.ext(key::F2);
    user.text("a.cfg\r");
    runOut();
    std::ofstream("a.cfg.labels") << "3,2 Coin\nno place here\n";
    user.clearScript();
    user.ext(key::F4);
    user.key(key::Enter);
    user.key('x');
    runOut();
    EXPECT_EQ(textIn(before(user.waits.size() - 2), 28, 18, 37), " Bad label on line 2  (press any key)");
    EXPECT_EQ(cellLabel(3, 2), "Coin");
}

TEST_F(Labelling, ACountChangeKeepsThem)
{
    setCellLabel(3, 12, "Bottom");
    placeCursor(1, kTopFieldsLine);
    user.key('-');
    user.key('+');
    runOut();
    EXPECT_EQ(grows, 12);
    EXPECT_EQ(cellLabel(3, 12), "Bottom");
    EXPECT_EQ(labelsInUse(), gLabels);
}

// A labels file that cannot be written (a directory stands in its way): the
// configuration is saved all the same, and the dialog says that its labels
// are not; after Ctrl-S no "Saved to" box claims more.
TEST_F(Labelling, LabelsThatCannotBeWrittenAreTold)
{
    auto shown = [](const std::string& text) {
        for (int row = 1; row <= con::kRows; ++row)
            if (Editor::row(row).find(text) != std::string::npos) return true;
        return false;
    };
    setCellLabel(3, 2, "P1 Fire 1");
    fs::create_directory("f2.cfg.labels");
    user.ext(key::F2);
    user.text("f2.cfg\r");
    runOut();
    EXPECT_TRUE(shown("Error writing labels (press any key)"));
    EXPECT_EQ(fs::file_size("f2.cfg"), 512u);

    user.clearScript();
    user.ext(key::F2);
    user.text("quick.cfg\r");
    runOut();
    ASSERT_TRUE(fs::is_regular_file("quick.cfg.labels"));
    fs::remove("quick.cfg.labels");
    fs::create_directory("quick.cfg.labels");
    user.clearScript();
    setCellLabel(3, 2, "P1 Fire 2");
    user.key(key::CtrlS);
    runOut();
    EXPECT_TRUE(shown("Error writing labels (press any key)"));
    EXPECT_FALSE(shown("Saved to"));
    EXPECT_EQ(fs::file_size("quick.cfg"), 512u);
}

// The key test leads with the label of the one cell that answers; where
// several do, the line says what it said before.
TEST_F(Labelling, TheKeyTestLeadsWithTheLabel)
{
    const struct {
        const char* name;
        bool secondCell;
        const char* label;
        std::string message;
    } cases[] = {
        {"no label", false, "", " Ctrl+A \x1A col 1 pin A, row 1 pin M    1/1 tested"},
        {"a label", false, "Go",
         "Go: Ctrl+A\x1A"
         "col 1 pin A, row 1 pin M   1/1 tested"},
        {"a label of glyphs that are control codes elsewhere", false, "\x0D\x0A",
         "\x0D\x0A: Ctrl+A\x1A"
         "col 1 pin A, row 1 pin M   1/1 tested"},
        {"two cells, no label", true, "", ""},
        {"two cells, one labelled", true, "Go", ""},
    };
    std::string twoCells;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        user.clearScript();
        for (int col = 1; col <= (c.secondCell ? 2 : 1); ++col) {
            setCellFlags(cellIndex(col, 1), kModCtrl);
            setCellKey(cellIndex(col, 1), 31);  // A
        }
        setCellLabel(1, 1, c.label);
        user.ext(key::F7);
        user.key(1);  // Ctrl+A as a terminal types it
        runOut();
        const std::string line = Editor::text(22, 18, 48);
        if (!c.secondCell)
            EXPECT_EQ(line, c.message);
        else if (twoCells.empty())
            twoCells = line;
        else
            EXPECT_EQ(line, twoCells);
    }
}

// A labels file that cannot be read is told at the load and left alone by a
// save without labels, which still saves the configuration.
TEST_F(Labelling, AnUnreadableLabelsFileIsToldAndKept)
{
    user.ext(key::F2);
    user.text("a.cfg\r");
    runOut();
    fs::create_directory("a.cfg.labels");
    user.clearScript();
    user.ext(key::F4);
    user.key(key::Enter);
    user.key('x');  // takes the message away
    user.key(key::CtrlS);
    runOut();
    EXPECT_EQ(textIn(before(user.waits.size() - 3), 28, 18, 37), " Error reading labels (press any key)");
    EXPECT_EQ(Editor::text(23, 18, 14), "Saved to a.cfg") << "the configuration saved, nothing to tell";
    EXPECT_TRUE(fs::is_directory("a.cfg.labels"));
}

TEST_F(Labelling, TheFileAtStartBringsItsLabels)
{
    user.ext(key::F2);
    user.text("a.cfg\r");
    runOut();
    std::ofstream("a.cfg.labels") << "3,2 Start\n";
    resetProgramState();
    user.clearScript();
    user.key(key::Esc);
    EXPECT_FALSE(untilKeysRunOut([] { return editorMain("a.cfg"); }).has_value());
    EXPECT_EQ(cellLabel(3, 2), "Start");
    EXPECT_EQ(Editor::text(32, 16, 26), kQuitSaved) << "the labels read count as saved";
}
