// The labels file's text: UTF-8, one labelled cell a line, its column and row
// with a comma between them, then blanks, then the label:
//
//     # column,row  label
//     3,2   P1 Fire 1
//     12,1  Coin 2
//
// Blanks (and tabs) may stand around the comma and around the label, which is
// trimmed; a label in double quotes loses that one pair (`3,2 "P1 Fire 1"` is
// `P1 Fire 1`, and `3,2 ""Hi""` is `"Hi"`). Empty lines and lines that start
// with `#` say nothing. A label holds at most 24 characters of code page 437:
// a longer one is cut there. A line that cannot be read is left out with a
// warning that names it; it never stops the others from being read.
#pragma once
#include "core/labels.h"

#include <string>
#include <string_view>
#include <vector>

// What is wrong with one line of a labels text.
struct LabelsWarning {
    int line = 0;  // from 1
    std::string text;  // UTF-8, without the line number
    bool operator==(const LabelsWarning&) const = default;
};
// "line 3: " and the warning's text.
std::string describeWarning(const LabelsWarning& warning);

struct LabelsText {
    Labels labels;
    std::vector<LabelsWarning> warnings;  // in line order
};
// The labels of a text; of two lines for the same cell the later one counts.
LabelsText parseLabels(std::string_view utf8);

// The text of the labels: a heading comment, then one line a label by column
// and then row, the labels lined up; every line ends in a line feed. Reads
// back as the same labels. Empty when there are none.
std::string formatLabels(const Labels& labels);
