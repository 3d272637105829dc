#include "img/chart.h"
#include "img_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the newline, so the lengths checked against 80 count only the printed
    // characters.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(Chart, SmallMatrixOneLinePerRow)
{
    loadImage(smallFixture());
    EXPECT_EQ(chartText(fixture().config),
              "3 rows, 4 columns, typematic off\n"
              "\n"
              "    1 A          2 B         3 C      4 D\n"
              "1 M Ctrl+Alt+F1\n"
              "2 N              Left Shift  Shift+A\n"
              "3 O                                   Ctrl+Keypad Enter\n");
}

// Twelve columns of long names: two blocks of columns, every line within 80,
// cells broken over lines at "+" or a blank, and every name still there.
TEST(Chart, TwelveByTwelveWrapsWithinEightyColumns)
{
    setUp("ABCDEFGHIJKL", "MNOPQRSTUVWX", {}, true);
    for (int c = 1; c <= 12; ++c)
        for (int r = 1; r <= 12; ++r)
            putCell(c, r, kModCtrl | kModShift, c == r ? 124 : 108);  // Print Screen, Keypad Enter
    const std::string chart = chartText(fixture().config);
    const auto lines = linesOf(chart);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "12 rows, 12 columns, typematic on");
    int headers = 0, prints = 0;
    for (const auto& line : lines) {
        EXPECT_LE(line.size(), 80u) << line;
        if (line.find("1 A") != std::string::npos || line.find("8 H") != std::string::npos) {
            ++headers;
            EXPECT_EQ(line.find("8 H") != std::string::npos, line.find("1 A") == std::string::npos) << line;
        }
        for (size_t at = line.find("Print"); at != std::string::npos; at = line.find("Print", at + 1))
            ++prints;
    }
    EXPECT_EQ(headers, 2) << "a block of columns 1 to 7 and one of 8 to 12\n" << chart;
    EXPECT_EQ(prints, 12) << chart;
    EXPECT_NE(chart.find("Ctrl+\n"), std::string::npos) << "broken after a +";
    EXPECT_EQ(chart.find("Keypa\n"), std::string::npos) << "never inside a word";
    EXPECT_NE(chart.find("12 X Ctrl+"), std::string::npos) << chart;
}

// Only a row whose own names wrap is set apart by blank lines: the rows
// around it stay line by line, so that one long name moves no other row.
TEST(Chart, BlankLinesOnlyAroundARowThatWraps)
{
    setUp("ABCDEFG", "MNOPQ", {});
    for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 5; ++r) putCell(c, r, 0, 30 + c);
    putCell(3, 2, kModCtrl | kModShift, 108);  // Ctrl+Shift+Keypad Enter: wider than its column
    const auto lines = linesOf(chartText(fixture().config));
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[3].rfind("1 M", 0), 0u);
    EXPECT_EQ(lines[4], "") << "before the wrapped row";
    EXPECT_EQ(lines[5].rfind("2 N", 0), 0u);
    size_t r3 = 6;
    while (r3 < lines.size() && !lines[r3].empty()) ++r3;  // the wrapped row's further lines
    ASSERT_LT(r3 + 3, lines.size());
    EXPECT_GT(r3, 6u) << "row 2 took more than one line";
    EXPECT_EQ(lines[r3 + 1].rfind("3 O", 0), 0u) << "one blank line after it";
    EXPECT_EQ(lines[r3 + 2].rfind("4 P", 0), 0u) << "no blank between rows that do not wrap";
    EXPECT_EQ(lines[r3 + 3].rfind("5 Q", 0), 0u);
}
