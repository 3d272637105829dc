// Resizes inside the screens that stand over the main screen: each takes the
// new size at once, drawn again over the main screen with its state kept, and
// never takes the resize as a key.
#include "core/cell_labels.h"
#include "core/config_model.h"
#include "editor/screen_geometry.h"
#include "platform/console/key_codes.h"
#include "support/harness.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

namespace {

constexpr int kLargeCols = 122, kLargeRows = 46;
// How far the boxes in the middle of the large screen stand from their classic place.
constexpr int kMiddleX = 21, kMiddleY = 10;

class ResizeInside : public ::testing::Test {
protected:
    Editor ed;
    RecordingBackend& keys = ed.keys;

    void SetUp() override { keys.recording = true; }

    // The program on the large terminal until the script runs out or it ends.
    std::optional<int> run()
    {
        keys.setTerminalSize(kLargeCols, kLargeRows);
        return ed.runFromCurrentState();
    }
    // To the large size, the classic one and back.
    void resizeThereAndBack()
    {
        keys.resize(80, 25);
        keys.resize(kLargeCols, kLargeRows);
    }
    void toFirstCell()
    {
        keys.ext(key::Down);
        keys.ext(key::Down);
    }
};

// A cell that shows its character: not a blank, not in its background's colour.
bool shows(con::Cell c) { return c.ch != ' ' && c.ch != 0 && fgOf(c) != bgOf(c); }

// Whether two screens look the same over the screen of cols x rows: the same
// background everywhere, the same characters in the same colours where they show.
bool sameScreen(const Screen& a, const Screen& b, int cols, int rows)
{
    for (int y = 1; y <= rows; ++y)
        for (int x = 1; x <= cols; ++x) {
            const con::Cell ca = cellIn(a, x, y), cb = cellIn(b, x, y);
            const bool differs = bgOf(ca) != bgOf(cb) || shows(ca) != shows(cb)
                || (shows(ca) && (ca.ch != cb.ch || fgOf(ca) != fgOf(cb)));
            if (differs) {
                ADD_FAILURE() << "first difference at column " << x << ", row " << y;
                return false;
            }
        }
    return true;
}

// The help box on row 2 of a screen: its left and right columns, 0 without one.
std::pair<int, int> helpBoxColumns(const Screen& s, int cols)
{
    const std::string row = textIn(s, 1, 2, cols);
    const size_t left = row.find('\xC9'), right = row.find('\xBB');
    if (left == std::string::npos || right == std::string::npos) return {0, 0};
    return {int(left) + 1, int(right) + 1};
}

}  // namespace

TEST_F(ResizeInside, TheNameFieldKeepsItsTextAndCursorAndEnterSavesIt)
{
    const ScratchDirectory scratch{"vex8-resize", ScratchDirectory::Enter};
    keys.ext(key::F2);
    keys.key('a');
    keys.key('b');
    keys.resize(80, 25);
    keys.key('c');
    keys.resize(kLargeCols, kLargeRows);
    keys.key('d');
    keys.key(key::Enter);
    ASSERT_FALSE(run().has_value());
    ASSERT_EQ(con::cols(), kLargeCols);

    // Waits: the main screen, the empty field, "a", "ab" on the large screen
    // (where the resize came), then "ab" on the classic one.
    const Screen& classic = keys.waits.at(4);
    EXPECT_EQ(textIn(classic, 4, 25, 10), "<F1> HELP ") << "the classic main screen underneath";
    EXPECT_EQ(textIn(classic, 23, 18, 15), "File Name : ab ") << "the dialog in its classic place";
    const Screen& large = keys.waits.at(6);
    EXPECT_EQ(textIn(large, dialogTextX(), dialogLineY(), 16), "File Name : abc ");
    EXPECT_TRUE(coloursIn(large, dialogTextX() + 12, dialogLineY(), 34, kLightGrey, kBlack));
    EXPECT_TRUE(std::filesystem::exists("abcd")) << "typed on both sizes, saved by Enter";
}

TEST_F(ResizeInside, HelpIsDrawnAgainAndClosingItLeavesTheNewMainScreen)
{
    // Help, to 80 x 25 and closed there; the main screen's own resizes, for
    // the references; help again, there and back, closed on the large screen.
    toFirstCell();
    keys.ext(key::F1);
    keys.resize(80, 25);
    keys.key(' ');
    keys.resize(kLargeCols, kLargeRows);
    resizeThereAndBack();
    keys.ext(key::F1);
    resizeThereAndBack();
    keys.key(' ');
    ASSERT_FALSE(run().has_value());
    ASSERT_EQ(keys.waits.size(), 13u);
    const Screen* w = &keys.waits[2];  // from the wait where F1 came
    const Screen& large = w[1];
    const auto [left, right] = helpBoxColumns(large, kLargeCols);
    ASSERT_GT(left, 0);
    const Screen& classic = w[2];
    EXPECT_EQ(helpBoxColumns(classic, 80), std::make_pair(left - kMiddleX, right - kMiddleX))
        << "centred on the classic screen";
    for (int y = 2; y < 25 && cellIn(large, left, y).ch != 0xC8; ++y)
        EXPECT_EQ(textIn(classic, left - kMiddleX, y, right - left + 1),
                  textIn(large, left, y, right - left + 1))
            << "its text as it was, row " << y;
    EXPECT_TRUE(sameScreen(w[3], w[5], 80, 25)) << "closed on the classic screen";
    EXPECT_TRUE(sameScreen(w[9], w[7], kLargeCols, kLargeRows)) << "drawn again on the large one";
    EXPECT_TRUE(sameScreen(w[10], w[6], kLargeCols, kLargeRows)) << "closed on the large one";
}

TEST_F(ResizeInside, ThePickerKeepsItsHighlightAndEnterGivesTheKey)
{
    // The same walk through the picture with and without the resizes: the
    // same key given.
    int given[2] = {};
    for (const bool resized : {false, true}) {
        SCOPED_TRACE(resized ? "resized" : "not resized");
        Editor one;
        RecordingBackend& script = one.keys;
        script.recording = true;
        script.ext(key::Down);
        script.ext(key::Down);
        script.key(key::Enter);
        script.ext(key::Right);
        script.ext(key::Down);
        if (resized) {
            script.resize(80, 25);
            script.resize(kLargeCols, kLargeRows);
        }
        script.key(key::Enter);
        script.setTerminalSize(kLargeCols, kLargeRows);
        ASSERT_FALSE(one.runFromCurrentState().has_value());
        given[resized] = chMatrix[2 * cellIndex(1, 1) + 1];
        if (resized) {
            // The picture on the classic screen, its Esc key in its classic place.
            const Screen& classic = script.waits.at(6);
            EXPECT_EQ(textIn(classic, 26 - kMiddleX, 17 - kMiddleY, 3), "Esc");
            EXPECT_TRUE(sameScreen(script.waits.at(7), script.waits.at(5), kLargeCols, kLargeRows))
                << "the picture and its highlight as they were";
        }
    }
    EXPECT_NE(given[0], 0);
    EXPECT_EQ(given[1], given[0]);
}

TEST_F(ResizeInside, TheQuitBoxFollowsAndYStillQuits)
{
    keys.key(key::Esc);
    keys.resize(80, 25);
    keys.resize(kLargeCols, kLargeRows);
    keys.key('y');
    EXPECT_EQ(run(), 0);
    ASSERT_GE(keys.waits.size(), 3u);
    EXPECT_EQ(textIn(keys.waits[2], 32, 16, 26), " QUIT - Are you Sure? (Y) ");
    EXPECT_EQ(textIn(keys.waits[2], 4, 25, 10), "<F1> HELP ");
    EXPECT_EQ(textIn(keys.waits[3], 32 + kMiddleX, 16 + kMiddleY, 26), " QUIT - Are you Sure? (Y) ");
}

TEST_F(ResizeInside, TheLabelBoxKeepsItsTextAndEnterSetsTheLabel)
{
    toFirstCell();
    keys.key('L');
    keys.key('x');
    keys.resize(80, 25);
    keys.key('y');
    keys.resize(kLargeCols, kLargeRows);
    keys.key(key::Enter);
    ASSERT_FALSE(run().has_value());
    EXPECT_EQ(textIn(keys.waits.at(5), 23, 18, 19), "Col 1, Row 1 : x   ") << "on the classic screen";
    EXPECT_EQ(cellLabel(1, 1), "xy");
}

TEST_F(ResizeInside, TheEncoderDialogFollowsAtItsPromptAndAtItsOutcome)
{
    // No encoder: Enter at the prompt ends in "not found". A resize taken as
    // a key would have left the dialog at its prompt instead.
    keys.ext(key::F3);
    keys.resize(80, 25);
    keys.key(key::Enter);
    keys.resize(kLargeCols, kLargeRows);
    keys.key(' ');
    ASSERT_FALSE(run().has_value());
    ASSERT_EQ(keys.waits.size(), 6u);
    EXPECT_EQ(textIn(keys.waits[2], 23, 18, 14), "  Press <Enter") << "the prompt on the classic screen";
    const std::string notFound = " ERROR - VEX8 NOT FOUND ! (press any key)";
    EXPECT_EQ(textIn(keys.waits[4], dialogTextX(), dialogLineY(), int(notFound.size())), notFound);
    EXPECT_EQ(textIn(keys.waits[5], 1, dialogLineY(), kLargeCols).find("NOT FOUND"), std::string::npos)
        << "closed by the key";
}
