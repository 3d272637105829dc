#include "core/labels_text.h"

#include <gtest/gtest.h>

namespace {

Labels labelsOf(std::initializer_list<std::pair<CellPlace, std::string>> cells)
{
    Labels labels;
    for (const auto& [cell, label] : cells) labels.setLabel(cell, label);
    return labels;
}

}  // namespace

// Every kind of label comes back as it went out: inner blanks, quotes at its
// ends and within, a lone quote, the characters above ASCII and the control
// codes' pictures, 24 characters, a line-starting hash.
TEST(LabelsText, WrittenLabelsReadBackTheSame)
{
    const Labels labels = labelsOf({
        {{3, 2}, "P1 Fire 1"},
        {{12, 1}, "Coin   2"},
        {{1, 1}, "\"Start\""},
        {{1, 2}, "\" x \""},
        {{1, 3}, "\""},
        {{1, 4}, "Say \"hi\""},
        {{2, 1}, "caf\x82 \x01 \x7F \xCD\xCD \xFF!"},  // café ☺ ⌂ ══, a no-break space
        {{2, 2}, "123456789012345678901234"},
        {{23, 23}, "# not a comment"},
    });
    const std::string text = formatLabels(labels);
    const LabelsText back = parseLabels(text);
    EXPECT_TRUE(back.warnings.empty()) << describeWarning(back.warnings.front());
    EXPECT_EQ(back.labels, labels) << text;
}

TEST(LabelsText, OneLineACellByColumnThenRowLinedUp)
{
    EXPECT_EQ(formatLabels(labelsOf(
                  {{{12, 1}, "Coin 2"}, {{3, 2}, "P1 Fire 1"}, {{3, 10}, "caf\x82"}, {{3, 1}, "\"Hi\""}})),
              "# column,row  label\n"
              "3,1   \"\"Hi\"\"\n"
              "3,2   P1 Fire 1\n"
              "3,10  café\n"
              "12,1  Coin 2\n");
    EXPECT_EQ(formatLabels(Labels()), "") << "no labels, no text";
}

TEST(LabelsText, HandWrittenLines)
{
    const struct {
        const char* line;
        CellPlace cell;
        const char* label;  // code page 437
    } cases[] = {
        {"3,2 P1 Fire 1", {3, 2}, "P1 Fire 1"},
        {"  3 , 2 \t  P1   Fire 1  \t", {3, 2}, "P1   Fire 1"},
        {"3,2\tGear\tup", {3, 2}, "Gear up"},
        {"03,002 x", {3, 2}, "x"},
        {"3,2 Reset\r", {3, 2}, "Reset"},
        {"3,2 \"P1 Fire 1\"", {3, 2}, "P1 Fire 1"},
        {"3,2 \" Fire \"", {3, 2}, "Fire"},
        {"3,2 \"\"Hi\"\"", {3, 2}, "\"Hi\""},
        {"3,2 Say \"hi\"", {3, 2}, "Say \"hi\""},
        {"3,2 \"Big\" red", {3, 2}, "\"Big\" red"},
        {"3,2 \"", {3, 2}, "\""},
        {"3,2 caf\xC3\xA9 \xE2\x98\xBA", {3, 2}, "caf\x82 \x01"},  // café ☺
        {"\xEF\xBB\xBF"
         "3,2 x",
         {3, 2},
         "x"},  // a byte-order mark
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const LabelsText read = parseLabels(c.line);
        EXPECT_TRUE(read.warnings.empty()) << describeWarning(read.warnings.front());
        ASSERT_EQ(read.labels.all().size(), 1u);
        EXPECT_EQ(read.labels.all().begin()->first, c.cell);
        EXPECT_EQ(read.labels.all().begin()->second, c.label);
    }
    for (const char* silent : {"", "   ", "\t", "# 3,2 x", "   # column,row label", "\r"}) {
        SCOPED_TRACE(silent);
        const LabelsText read = parseLabels(silent);
        EXPECT_TRUE(read.labels.empty());
        EXPECT_TRUE(read.warnings.empty());
    }
}

// A line that cannot be read is left out with a warning naming its line; the
// lines around it still count.
TEST(LabelsText, ABadLineIsAWarningWithItsNumber)
{
    const struct {
        const char* line;
        const char* warning;
    } cases[] = {
        {"P1 Fire 1", "not a column,row and a label"},
        {"3 2 x", "not a column,row and a label"},
        {"3,x y", "not a column,row and a label"},
        {",2 x", "not a column,row and a label"},
        {"3,2x", "not a column,row and a label"},
        {"3;2 x", "not a column,row and a label"},
        {"0,2 x", "column 0 is not one of 1 to 23"},
        {"24,2 x", "column 24 is not one of 1 to 23"},
        {"99999999999999999999,2 x", "column 99999999999999999999 is not one of 1 to 23"},
        {"3,24 x", "row 24 is not one of 1 to 23"},
        {"3,2", "no label after the column and row"},
        {"3,2    ", "no label after the column and row"},
        {"3,2 \"  \"", "no label after the column and row"},
        {"3,2 a\x01"
         "b",
         "a control character in the label"},
        {"3,2 a\x7F", "a control character in the label"},
        {"3,2 \xC5\xA7", "the label is not UTF-8 or has a character that code page 437 lacks"},  // ŧ
        {"3,2 \xFF", "the label is not UTF-8 or has a character that code page 437 lacks"},
        {"3,2 caf\xC3", "the label is not UTF-8 or has a character that code page 437 lacks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const LabelsText read = parseLabels(std::string("1,1 First\n# note\n") + c.line + "\n4,4 Last");
        EXPECT_EQ(read.warnings, (std::vector<LabelsWarning>{{3, c.warning}}));
        EXPECT_EQ(read.labels, labelsOf({{{1, 1}, "First"}, {{4, 4}, "Last"}}));
    }
    EXPECT_EQ(describeWarning({7, "no label after the column and row"}),
              "line 7: no label after the column and row");
}

TEST(LabelsText, ALongLabelIsCutWithAWarning)
{
    const LabelsText read = parseLabels(
        "1,1 123456789012345678901234\n"
        "1,2 \"123456789012345678901234\"\n"
        "1,3 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\n"
        "1,4 12345678901234567890123 and more\n");
    EXPECT_EQ(read.warnings, (std::vector<LabelsWarning>{{4, "the label is longer than 24 characters: cut"}}))
        << "24 characters fit, however many bytes they take";
    EXPECT_EQ(read.labels.label({1, 1}), "123456789012345678901234");
    EXPECT_EQ(read.labels.label({1, 2}), "123456789012345678901234");
    EXPECT_EQ(read.labels.label({1, 3}), std::string(24, '\x82'));
    EXPECT_EQ(read.labels.label({1, 4}), "12345678901234567890123");
}

TEST(LabelsText, OfTwoLinesForACellTheLaterCounts)
{
    const LabelsText read = parseLabels("3,2 Old\n1,1 Other\n03,2 New\n");
    EXPECT_EQ(read.labels.label({3, 2}), "New");
    EXPECT_EQ(read.warnings,
              (std::vector<LabelsWarning>{
                  {3, "a second label for 3,2 (the first is on line 1): this one counts"}}));
}
