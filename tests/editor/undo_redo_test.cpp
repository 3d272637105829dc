// Ctrl-Z and Ctrl-Y on the main screen, and the quit box that tells unsaved
// changes.
#include "core/config_model.h"
#include "core/config_state.h"
#include "core/device_image.h"
#include "core/saved_state.h"
#include "editor/cursor.h"
#include "support/harness.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Writes only the second byte of the cell's pair, the key. The first byte, its modifier flags,
// stays as it was.
void setKey(int col, int row, int key)
{
    const int cell = cellIndex(col, row);
    chMatrix[2 * cell + 1] = int8_t(key);
}

// The highlight stands where the cursor is.
void expectHighlightAtCursor()
{
    // The top line has to be tested first, since gcusx counts fields there and not columns. Below
    // it the steps are 9 across and 3 down: a cursor at 8, 7 is expected at 14 + 9 * 6 = 68, 9 + 3
    // * 4 = 21.
    if (gcusy == 1) {
        const int at[] = {18, 45, 66}, len[] = {6, 6, 12};
        EXPECT_TRUE(Editor::colours(at[gcusx - 1], 3, len[gcusx - 1], 0, 7)) << "top field " << gcusx;
    } else if (gcusy == 2) {
        EXPECT_TRUE(Editor::colours(20 + 9 * (gcusx - 2), 7, 1, 0, 7)) << "column pin";
    } else if (gcusx == 1) {
        EXPECT_TRUE(Editor::colours(10, 10 + 3 * (gcusy - 3), 1, 0, 7)) << "row pin";
    } else {
        EXPECT_EQ(Editor::bg(14 + 9 * (gcusx - 2), 9 + 3 * (gcusy - 3)), 7) << "cell";
    }
}

// Always six characters for the counts used here, as wide as the field: 2 gives "<  2 >" and 12
// gives "< 12 >".
std::string countText(int n)
{
    char s[8];
    std::snprintf(s, sizeof s, n < 10 ? "<  %d >" : "< %d >", n);
    return s;
}

// A scratch directory as the working directory, for the file dialogs.
class InScratchDirectory : public ::testing::Test {
protected:
    ScratchDirectory scratch{"vex8-undo", ScratchDirectory::Enter};
};

using Image = std::array<uint8_t, kImageSize>;

// 2 rows on pins C, D and 3 columns on A, B, E, a key in every slot, typematic
// on, and marks in bytes the codec does not use.
Image sampleImage()
{
    Image img{};
    // Each cell is a pair of flags and key, so only odd bytes are set: keys 30, 32 and so on to 40
    // for the 2 * 3 = 6 cells, all without modifiers.
    for (int i = 0; i < 12; i += 2) img[size_t(i + 1)] = uint8_t(30 + i);
    // Pin numbers count from 1 for A, the columns' pins first and the rows' after them: 1, 2, 5
    // are A, B, E and 3, 4 are C, D.
    const uint8_t pins[] = {1, 2, 5, 3, 4};
    std::memcpy(&img[kPinListAt], pins, sizeof pins);
    img[300] = 0x5A;
    img[kRowsAt] = 2;
    img[kColsAt] = 3;
    img[kOptionAt] = 0x40;
    return img;
}

void writeImageFile(const char* name, const Image& img)
{
    // The stream closes on return, so the file is complete before a dialog opens it.
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(img.data()), kImageSize);
}

// A copy of the raw bytes, so that a comparison also covers those which the decoded configuration
// does not show.
Image currentImage()
{
    Image img;
    std::memcpy(img.data(), gEEPROM, kImageSize);
    return img;
}

// Both texts below are 26 characters long, so one read at one place fits either. It works after
// the keys have run out because the box is then still on the screen.
std::string quitText() { return Editor::text(32, 16, 26); }
const char* const kQuitSaved = " QUIT - Are you Sure? (Y) ";
const char* const kQuitUnsaved = " Quit WITHOUT SAVING? (Y) ";

}  // namespace

// Each case makes one change, moves away from it, undoes it, moves away again and redoes it. After
// both steps the configuration, the cursor, the view and the drawn highlight must be those of the
// change, so that the user sees what was undone or redone.
TEST(UndoRedo, EachKindOfChangeWithTheCursorBackOnIt)
{
    struct Case {
        const char* name;
        void (*setup)();
        void (*change)(HeadlessBackend&);
        void (*away)(HeadlessBackend&);  // moves the cursor off the change
        int x, y, col, row;  // cursor and view after undo and after redo
    };
    // Opening the load dialog and leaving it with Esc must add nothing to the history, or the undo
    // that follows would not take back the case's own change.
    auto cancelledLoad = [](HeadlessBackend& k) {
        k.ext(key::F4);
        k.key(key::Esc);
    };
    const Case cases[] = {
        {"+ on rows", [] {}, [](HeadlessBackend& k) { k.key('+'); }, cancelledLoad, 1, 1, 1, 1},
        {"- on columns", [] { placeCursor(2, 1); }, [](HeadlessBackend& k) { k.key('-'); }, cancelledLoad, 2,
         1, 1, 1},
        {"typematic", [] { placeCursor(3, 1, 4); }, [](HeadlessBackend& k) { k.key('-'); },
         [](HeadlessBackend& k) { k.ext(key::Down); }, 3, 1, 4, 1},
        {"column pin", [] { placeCursor(3, 2); }, [](HeadlessBackend& k) { k.key('q'); }, cancelledLoad, 3, 2,
         1, 1},
        {"row pin, view's column kept", [] { placeCursor(1, 7, 3, 5); },
         [](HeadlessBackend& k) { k.key('a'); },
         [](HeadlessBackend& k) {
             // The cursor stands on matrix row 5 + 7 - 3 = 9. Eight rows up is row 1, which a view
             // from row 5 does not show, so the view's row has to come back as well as the cursor.
             for (int i = 0; i < 8; ++i) k.ext(key::Up);
         },
         1, 7, 3, 5},
        {"key picker", [] { placeCursor(2, 3); },
         [](HeadlessBackend& k) {
             k.key(key::Enter);
             k.ext(key::Right);
             k.key(key::Enter);
         },
         cancelledLoad, 2, 3, 1, 1},
        {"modifier", [] { placeCursor(2, 3), setKey(1, 1, 30); }, [](HeadlessBackend& k) { k.key('c'); },
         cancelledLoad, 2, 3, 1, 1},
        {"Delete, the view scrolled to the cell", [] { placeCursor(8, 7, 4, 8), setKey(10, 12, 30); },
         [](HeadlessBackend& k) { k.ext(key::Delete); }, cancelledLoad, 8, 7, 4, 8},
        {"a cell already shown moves nothing", [] { placeCursor(3, 4, 2, 2), setKey(3, 3, 30); },
         [](HeadlessBackend& k) { k.ext(key::Delete); },
         [](HeadlessBackend& k) {
             // The changed cell is column 2 + 3 - 2 = 3, row 2 + 4 - 3 = 3, and one step down and
             // right leaves it in view. The undo then has to move only the cursor and keep the
             // view at 2, 2.
             k.ext(key::Down);
             k.ext(key::Right);
         },
         3, 4, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        c.setup();
        // Must come after setup and before the run. The change below only queues keys, which take
        // effect when the loop reads them.
        const ConfigState before = captureConfig();
        c.change(ed.keys);
        // No value means that the loop was still waiting for a key when the queue ran out, so the
        // editor has not quit.
        ASSERT_FALSE(ed.runFromCurrentState().has_value());
        const ConfigState after = captureConfig();
        // Guards the case itself: with keys that do nothing, the comparisons of the configuration
        // below would hold without any undo.
        ASSERT_FALSE(after == before) << "the keys changed nothing";

        // Undo, then redo, each from away from the change.
        const struct {
            const char* name;
            int key;
            const ConfigState& config;
        } steps[] = {{"undo", key::CtrlZ, before}, {"redo", key::CtrlY, after}};
        // The redo needs the undo before it in the same editor, so the steps share one history and
        // cannot be run alone or in another order.
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            c.away(ed.keys);
            ed.keys.key(step.key);
            ASSERT_FALSE(ed.loop().has_value());
            EXPECT_TRUE(captureConfig() == step.config);
            EXPECT_EQ(gcusx, c.x);
            EXPECT_EQ(gcusy, c.y);
            EXPECT_EQ(gcurcol, c.col);
            EXPECT_EQ(gcurrow, c.row);
            EXPECT_EQ(Editor::text(18, 3, 6), countText(grows)) << "redrawn";
            expectHighlightAtCursor();
        }
    }
}

TEST(UndoRedo, ANewChangeDropsTheRedoAndAnEmptyHistoryDoesNothing)
{
    Editor ed;
    ed.keys.key('+');  // 13 rows
    ed.keys.key(key::CtrlZ);  // 12
    ed.keys.key('-');  // 11
    ed.keys.key(key::CtrlY);  // nothing to redo
    ASSERT_FALSE(ed.run().has_value());
    EXPECT_EQ(grows, 11);
    EXPECT_EQ(gcols, 12);
    // The history holds only the change from 12 to 11 rows, as the undone + is gone from it. The
    // first undo gives 12 and the second must leave it there.
    ed.keys.key(key::CtrlZ);
    ed.keys.key(key::CtrlZ);  // nothing left to undo
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(grows, 12);
    EXPECT_EQ(gcols, 12);
}

// One undo at the end proves the whole sequence: had a key that changed nothing been recorded,
// that undo would take back the empty step and leave typematic on.
TEST(UndoRedo, KeysThatChangeNothingAreNoChange)
{
    Editor ed;
    // 23 rows and 1 column use up the 24 pins, so there is no room for another row.
    grows = 23;
    gcols = 1;
    setKey(1, 1, 110);  // Esc, the key the picker opens on
    ed.keys.ext(key::Right);
    ed.keys.ext(key::Right);
    ed.keys.key('+');  // typematic on: the one change
    ed.keys.ext(key::Left);
    ed.keys.ext(key::Left);
    ed.keys.key('+');  // refused: 23 rows
    ed.keys.ext(key::Down);
    ed.keys.key('A');  // column 1 is on pin A already
    ed.keys.ext(key::Down);
    ed.keys.key(key::Enter);
    ed.keys.key(key::Enter);  // the cell's own key again
    ed.keys.ext(key::Down);
    ed.keys.ext(key::Delete);  // an empty cell
    ed.keys.key(key::CtrlZ);
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    EXPECT_EQ(gtypematic, 0) << "the first undo takes typematic back";
    // The undo also brings the cursor back to the typematic field, from the empty cell where the
    // last key left it.
    EXPECT_EQ(gcusx, 3);
    EXPECT_EQ(gcusy, 1);
}

TEST_F(InScratchDirectory, UndoOfALoadPutsTheImageBack)
{
    Editor ed;
    const Image file = sampleImage();
    writeImageFile("a.cfg", file);
    // Set before both copies are taken, so the raw image to be restored has a mark of its own and
    // is not only a decoded configuration written out again.
    gEEPROM[400] = 0x77;  // the image before the load
    const Image imageBefore = currentImage();
    const ConfigState before = captureConfig();
    placeCursor(2, 4, 1, 1);
    ed.keys.ext(key::F4);
    ed.keys.text("a.cfg");
    ed.keys.key(key::Enter);
    // Esc opens the quit box and the queue ends there, which leaves the box on the screen for
    // quitText().
    ed.keys.key(key::Esc);
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    ASSERT_EQ(grows, 2);
    ASSERT_TRUE(currentImage() == file);
    EXPECT_EQ(quitText(), kQuitSaved) << "what was loaded counts as saved";
    const ConfigState loaded = captureConfig();

    ed.keys.key('x');  // leaves the quit box
    ed.keys.ext(key::Down);
    ed.keys.ext(key::Down);
    ed.keys.key(key::CtrlZ);
    ed.keys.key(key::Esc);
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_TRUE(captureConfig() == before);
    EXPECT_TRUE(currentImage() == imageBefore);
    // The load made the file's configuration the saved one, so going back to the one before it
    // counts as an unsaved change.
    EXPECT_EQ(quitText(), kQuitUnsaved);

    ed.keys.key('x');
    ed.keys.key(key::CtrlY);
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_TRUE(captureConfig() == loaded);
    EXPECT_TRUE(currentImage() == file);
    // Redoing a load puts the cursor on the first field, not on 2, 4 where it stood when the file
    // was loaded.
    EXPECT_EQ(gcusx, 1);
    EXPECT_EQ(gcusy, 1);
    EXPECT_EQ(Editor::text(18, 3, 6), "<  2 >");
}

TEST_F(InScratchDirectory, QuitBoxTellsUnsavedChanges)
{
    struct Case {
        const char* name;
        void (*keys)(HeadlessBackend&);
        const char* text;
    };
    // The box compares the configuration with the one last saved. Undoing or typing the way back
    // therefore counts as saved, however many changes were made, and a successful save moves the
    // point of comparison.
    const Case cases[] = {
        {"nothing changed", [](HeadlessBackend&) {}, kQuitSaved},
        {"a count changed", [](HeadlessBackend& k) { k.key('+'); }, kQuitUnsaved},
        {"undone back to the defaults",
         [](HeadlessBackend& k) { k.text("+-"), k.key(key::CtrlZ), k.key(key::CtrlZ); }, kQuitSaved},
        {"changed back by hand", [](HeadlessBackend& k) { k.text("-+"); }, kQuitSaved},
        {"saved to a file",
         [](HeadlessBackend& k) {
             k.key('+');
             k.ext(key::F2);
             k.text("b.cfg");
             k.key(key::Enter);
         },
         kQuitSaved},
        {"a change after the save",
         [](HeadlessBackend& k) {
             k.key('+');
             k.ext(key::F2);
             k.text("c.cfg");
             k.key(key::Enter);
             k.key('+');
         },
         kQuitUnsaved},
        {"a failed save",
         [](HeadlessBackend& k) {
             k.key('+');
             k.ext(key::F2);
             // The scratch directory starts without such a path, so the file cannot be created and
             // the earlier + stays unsaved.
             k.text("no/such/dir");
             k.key(key::Enter);
             // This key is read before the Esc added below, which has to be left over to open the
             // quit box.
             k.key(' ');
         },
         kQuitUnsaved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        c.keys(ed.keys);
        ed.keys.key(key::Esc);
        ASSERT_FALSE(ed.run().has_value());
        EXPECT_EQ(quitText(), c.text);
        EXPECT_TRUE(Editor::colours(32, 16, 26, 14, 0));
    }
}

TEST(UndoRedo, TypematicCountsOnlyAsOnOrOff)
{
    Editor ed;
    gEEPROM[kRowsAt] = 12;
    gEEPROM[kColsAt] = 12;
    // Pins 1 to 24, each used once, for the 12 columns and 12 rows.
    for (int i = 0; i < 24; ++i) gEEPROM[kPinListAt + i] = uint8_t(i + 1);
    gEEPROM[kOptionAt] = 0x40;
    readEEPROMarray();  // as a load leaves it: typematic 64, and saved
    // The saved state has to hold the raw 64 for this test: after the keys the value is 1, and
    // both mean on, so the box must not report a change.
    markSaved();
    ASSERT_EQ(gtypematic, 64);
    placeCursor(3, 1);
    ed.keys.text("++");  // 64 -> 0 -> 1
    ed.keys.key(key::Esc);
    ASSERT_FALSE(ed.runFromCurrentState().has_value());
    EXPECT_EQ(gtypematic, 1);
    EXPECT_EQ(quitText(), kQuitSaved);
}
