/*
 * Builds warnings by hand and compares the text made of each with the exact wording expected.
 */
#include "img/labels_warnings.h"

#include <gtest/gtest.h>

// Each text names its line and the details of what is wrong, as written.
TEST(LabelsWarnings, NameTheLineAndWhatIsWrong)
{
    using W = LabelsWarning;
    // Fields left out keep their defaults. SecondLabel also gives a place and an earlier line: {3,
    // 2} reads as column 3, row 2, and 4 as the first label's line.
    const struct {
        W warning;
        const char* text;
    } cases[] = {
        {{W::NotAPlace, 3}, "line 3: not a column,row and a label"},
        {{W::RowOutside, 12, "024"}, "line 12: row 024 is not one of 1 to 23"},
        {{W::Cut, 1}, "line 1: the label is longer than 24 characters: cut"},
        {{W::SecondLabel, 9, {}, {3, 2}, 4},
         "line 9: a second label for column 3, row 2 (the first is on line 4): this one counts"},
        {{W::TooLong, 10001}, "line 10001: the file goes on past 1048576 bytes: not read from here on"},
    };
    for (const auto& c : cases) EXPECT_EQ(labelsWarningText(c.warning), c.text);
}
