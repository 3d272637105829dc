/*
 * Tests the text form of labels, one line for each cell, in both directions. formatLabels turns
 * code page 437 labels into aligned UTF-8 lines, and parseLabels reads such lines back, including
 * those written by hand with loose spacing or quotes. A line that cannot be used gives a warning
 * with its number and does not stop the lines after it. Most tests compare whole results, warnings
 * included, so an unexpected warning fails them as well.
 */
#include "core/labels_text.h"

#include <gtest/gtest.h>

namespace {

// Labels pass through setLabel, so what is stored is the fitted text. Blanks inside quotes survive
// because the quotes are part of the label.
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
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(back.warnings.empty()) << "line " << back.warnings.front().line;
    EXPECT_EQ(back.labels, labels) << text;
}

TEST(LabelsText, OneLineACellByColumnThenRowLinedUp)
{
    // Cells are given out of order and sorted by number, not as text: 3,2 comes before 3,10, and
    // column 3 before 12. Labels start two blanks after the widest place. A label with quotes at
    // both ends gets another pair, because reading takes one pair off.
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
    // A place may have blanks around its numbers and leading zeros. A tab within a label becomes a
    // blank. One pair of quotes comes off only if it encloses the whole label, so a lone quote and
    // "Big" red stay as they are; blanks just inside the removed pair are trimmed too.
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
        EXPECT_TRUE(read.warnings.empty()) << "kind " << read.warnings.front().kind;
        // Stops this test if the count is wrong, since begin() of an empty map must not be
        // dereferenced below.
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
    using W = LabelsWarning;
    // The number is kept as the text typed, so 024 keeps its zero and a number too large for an
    // integer type can still be shown. Kinds that concern no number leave it empty.
    const struct {
        const char* line;
        W::Kind kind;
        const char* number = "";
    } cases[] = {
        {"P1 Fire 1", W::NotAPlace},
        {"3 2 x", W::NotAPlace},
        {"3,x y", W::NotAPlace},
        {",2 x", W::NotAPlace},
        {"3,2x", W::NotAPlace},
        {"3;2 x", W::NotAPlace},
        {"0,2 x", W::ColumnOutside, "0"},
        {"24,2 x", W::ColumnOutside, "24"},
        {"99999999999999999999,2 x", W::ColumnOutside, "99999999999999999999"},
        {"3,024 x", W::RowOutside, "024"},
        {"3,2", W::NoLabel},
        {"3,2    ", W::NoLabel},
        {"3,2 \"  \"", W::NoLabel},
        {"3,2 a\x01"
         "b",
         W::ControlCharacter},
        {"3,2 a\x7F", W::ControlCharacter},
        {"3,2 \xC5\xA7", W::NotCodePage437},  // ŧ
        {"3,2 \xFF", W::NotCodePage437},
        {"3,2 caf\xC3", W::NotCodePage437},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The line under test is always the third, since the comment before it counts as a line.
        // The last line has no line end and must still be read.
        const LabelsText read = parseLabels(std::string("1,1 First\n# note\n") + c.line + "\n4,4 Last");
        EXPECT_EQ(read.warnings, (std::vector<W>{{c.kind, 3, c.number}}));
        EXPECT_EQ(read.labels, labelsOf({{{1, 1}, "First"}, {{4, 4}, "Last"}}));
    }
}

TEST(LabelsText, ALongLabelIsCutWithAWarning)
{
    // The limit counts characters of the label, not bytes of the line: 24 times é takes 48 bytes
    // in UTF-8 and fits, and enclosing quotes are not counted. Only the fourth line is too long;
    // its cut falls after a blank, which is then trimmed, leaving 23 digits.
    const LabelsText read = parseLabels(
        "1,1 123456789012345678901234\n"
        "1,2 \"123456789012345678901234\"\n"
        "1,3 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\n"
        "1,4 12345678901234567890123 and more\n");
    EXPECT_EQ(read.warnings, (std::vector<LabelsWarning>{{LabelsWarning::Cut, 4}}))
        << "24 characters fit, however many bytes they take";
    EXPECT_EQ(read.labels.label({1, 1}), "123456789012345678901234");
    EXPECT_EQ(read.labels.label({1, 2}), "123456789012345678901234");
    EXPECT_EQ(read.labels.label({1, 3}), std::string(24, '\x82'));
    EXPECT_EQ(read.labels.label({1, 4}), "12345678901234567890123");
}

TEST(LabelsText, OfTwoLinesForACellTheLaterCounts)
{
    // 3,2 and 03,2 are the same cell, so the third line replaces the first.
    const LabelsText read = parseLabels("3,2 Old\n1,1 Other\n03,2 New\n");
    EXPECT_EQ(read.labels.label({3, 2}), "New");
    EXPECT_EQ(read.lines, (std::map<CellPlace, int>{{{3, 2}, 3}, {{1, 1}, 2}}))
        << "where each label was read";
    // The warning stands at the later line, 3, and also names the cell and the earlier line, 1,
    // whose label was lost.
    EXPECT_EQ(read.warnings, (std::vector<LabelsWarning>{{LabelsWarning::SecondLabel, 3, {}, {3, 2}, 1}}));
}
