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

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What is wrong with one line of a labels text.
struct LabelsWarning {
    enum Kind {
        NotAPlace,  // no column,row at its start, or no blank after them
        ColumnOutside,  // `number`, as written, is not a column of 1 to 23
        RowOutside,  // `number` is not a row of 1 to 23
        NoLabel,  // nothing after the column and row
        ControlCharacter,  // a control character (other than a tab) in the label
        NotCodePage437,  // not UTF-8, or a character that code page 437 lacks
        Cut,  // longer than a label may be: cut (the label counts)
        SecondLabel,  // `cell` had a label on `firstLine` already: this one counts
        TooLong,  // the file goes on past what is read of it: nothing read from here on
    } kind;
    int line;  // from 1
    std::string number;
    CellPlace cell;
    int firstLine;
    LabelsWarning(Kind kind, int line, std::string number = {}, CellPlace cell = {}, int firstLine = 0)
        : kind(kind), line(line), number(std::move(number)), cell(cell), firstLine(firstLine)
    {
    }
    bool operator==(const LabelsWarning&) const = default;
};

// The code page 437 text of a label written in UTF-8 (in a labels file, in
// vex8img's export), tabs taken as blanks, not yet made fit; false, with
// `why` (ControlCharacter or NotCodePage437), when it cannot be one.
bool labelFromUtf8(std::string_view utf8, std::string& cp437, LabelsWarning::Kind& why);

struct LabelsText {
    Labels labels;
    std::map<CellPlace, int> lines;  // the line each label was read from
    std::vector<LabelsWarning> warnings;  // in line order
};
// The labels of a text; of two lines for the same cell the later one counts.
LabelsText parseLabels(std::string_view utf8);

// The text of the labels: a heading comment, then one line a label by column
// and then row, the labels lined up; every line ends in a line feed. Reads
// back as the same labels. Empty when there are none.
std::string formatLabels(const Labels& labels);
