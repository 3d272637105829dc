/*
 * Checks the wording and order of the lines that configurationDifferences gives for two
 * configurations and byteDifferences for two images. Every test loads both sides through the one
 * shared fixture, so the first side has to be copied out before the second is set up. Whole lists
 * are compared, so an extra line fails a test as surely as a missing one.
 */
#include "img/compare.h"
#include "img_fixture.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

namespace {

// Returns a copy, since the next setUp or loadImage overwrites the fixture's configuration.
ConfigState loaded(const Image& img)
{
    loadImage(img);
    return fixture().config;
}

}  // namespace

TEST(Compare, CellPinAndTypematic)
{
    const ConfigState a = loaded(smallFixture());
    EXPECT_TRUE(configurationDifferences(a, a).empty());

    // Column 3 moves from C to E, the cell at column 3, row 2 gains Ctrl,
    // typematic goes on.
    const ConfigState b = loaded(setUp("ABED", "MNO",
                                       {{1, 1, kModCtrl | kModAlt, 112},
                                        {2, 2, 0, 44},
                                        {3, 2, kModShift | kModCtrl, 31},
                                        {4, 3, kModCtrl, 108}},
                                       true));
    EXPECT_EQ(configurationDifferences(a, b),
              (Lines{"typematic: off -> on", "column 3: pin C -> E",
                     "column 3 (pin C -> E), row 2 (pin N): Shift+A -> Ctrl+Shift+A"}));
}

TEST(Compare, CountsAndCellsOutsideOneMatrix)
{
    const ConfigState a = loaded(setUp("AB", "M", {{1, 1, 0, 112}}));
    // Column 3, row 1 is new as well, but it is empty on this side and so gets no line.
    const ConfigState b = loaded(setUp("ABC", "MN", {{1, 1, 0, 112}, {3, 2, kModAlt, 14}}));
    EXPECT_EQ(configurationDifferences(a, b),
              (Lines{"rows: 1 -> 2", "columns: 2 -> 3",
                     "column 3 (pin C), row 2 (pin N): outside the matrix -> Alt+key 14"}));
}

// Bytes outside the configuration are not compared, except byte by byte.
TEST(Compare, UnusedBytesOnlyByteByByte)
{
    const Image before = smallFixture();
    const ConfigState a = loaded(before);
    Image img = before;
    img[300] = 9;
    img[kMarkerAt] = 'O';
    // Slots are two bytes each: 4 by 3 cells fill bytes 0 to 23, and slot 20 starts at byte 40.
    img[2 * 20] = 1;  // a slot beyond the 12 in use
    const ConfigState b = loaded(img);
    EXPECT_TRUE(configurationDifferences(a, b).empty());
    EXPECT_EQ(byteDifferences(before.data(), img.data()),
              (Lines{"byte 40: 0x00 -> 0x01", "byte 300: 0x00 -> 0x09", "byte 510: 0x00 -> 0x4F"}));
}

TEST(Compare, FlagBitsNoNameShows)
{
    const ConfigState a = loaded(setUp("A", "M", {{1, 1, kModCtrl, 112}}));
    // Both sides read Ctrl+F1, so the flags byte is added to tell them apart: 1 against 1 | 8 = 9.
    const ConfigState b = loaded(setUp("A", "M", {{1, 1, kModCtrl | 8, 112}}));
    EXPECT_EQ(configurationDifferences(a, b),
              (Lines{"column 1 (pin A), row 1 (pin M): Ctrl+F1 (flags byte 1) -> Ctrl+F1 (flags byte 9)"}));
}
