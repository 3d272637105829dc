/*
 * Tests the in-memory set of cell labels: fitting typed text to 24 characters, storing it by
 * column and row, comparing two sets and restricting one to a matrix size. setLabel stores the
 * fitted text and returns whether anything changed. An empty label is never kept, so setting one
 * removes the entry.
 */
#include "core/labels.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Labels, ALabelIsTrimmedAndCutToTwentyFourCharacters)
{
    // Blanks at the start go before the cut, so they use up none of the 24 characters. Blanks at
    // the end go after it too: 23 digits, a blank and X are cut to 24 characters, then lose the
    // blank. The string with a zero byte needs its length given, or it would end at Ge.
    const struct {
        std::string typed, kept;
    } cases[] = {
        {"P1 Fire 1", "P1 Fire 1"},
        {"   Coin  2   ", "Coin  2"},
        {std::string("Ge\0ar", 5), "Gear"},
        {"123456789012345678901234", "123456789012345678901234"},
        {"123456789012345678901234X", "123456789012345678901234"},
        // The cut leaves no blank at the end.
        {"12345678901234567890123 X", "12345678901234567890123"},
        {"  12345678901234567890123456", "123456789012345678901234"},
        {"\x82\x01\xCD", "\x82\x01\xCD"},  // é ☺ ═: one character each
        {"    ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(fitLabel(c.typed), c.kept);
    }
}

TEST(Labels, SetReadAndRemoveByCell)
{
    Labels labels;
    EXPECT_TRUE(labels.setLabel({3, 2}, " P1 Fire 1 "));
    EXPECT_EQ(labels.label({3, 2}), "P1 Fire 1");
    EXPECT_EQ(labels.label({2, 3}), "") << "column and row are not swapped";
    EXPECT_FALSE(labels.setLabel({3, 2}, "P1 Fire 1")) << "the same label is no change";
    EXPECT_TRUE(labels.setLabel({23, 23}, "Far corner"));
    // The map is ordered by cell, so its first and last keys are the two set here.
    EXPECT_EQ((std::vector<CellPlace>{{3, 2}, {23, 23}}),
              (std::vector<CellPlace>{labels.all().begin()->first, labels.all().rbegin()->first}));

    // Columns and rows run from 1 to 23; these four cells are each one step outside on one side.
    for (CellPlace outside : {CellPlace{0, 1}, CellPlace{1, 0}, CellPlace{24, 1}, CellPlace{1, 24}}) {
        SCOPED_TRACE(std::to_string(outside.column) + "," + std::to_string(outside.row));
        EXPECT_FALSE(labels.setLabel(outside, "x"));
    }
    EXPECT_EQ(labels.all().size(), 2u);

    EXPECT_TRUE(labels.setLabel({3, 2}, "   ")) << "an empty label takes the label away";
    EXPECT_FALSE(labels.setLabel({3, 2}, ""));
    EXPECT_TRUE(labels.setLabel({23, 23}, ""));
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(labels, Labels());
}

TEST(Labels, ChangesCellByCellAndTheCellsOfAMatrix)
{
    Labels before, after;
    before.setLabel({1, 1}, "Same");
    after.setLabel({1, 1}, "Same");
    before.setLabel({2, 1}, "Gone");
    before.setLabel({2, 3}, "Old");
    after.setLabel({2, 3}, "New");
    after.setLabel({23, 1}, "Added");
    // Changes come in cell order with the old and new text. An empty string marks the side without
    // a label, and the unchanged cell 1,1 is left out.
    EXPECT_EQ(
        labelChanges(before, after),
        (std::vector<LabelChange>{{{2, 1}, "Gone", ""}, {{2, 3}, "Old", "New"}, {{23, 1}, "", "Added"}}));
    EXPECT_TRUE(labelChanges(after, after).empty());

    // Of the three labels in after, 2,3 and 23,1 lie outside a 2 by 1 matrix.
    const Labels inside = after.within(2, 1);
    EXPECT_EQ(inside.all().size(), 1u);
    EXPECT_EQ(inside.label({1, 1}), "Same");
}
