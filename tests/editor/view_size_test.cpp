/*
 * Checks which view a terminal size gives, then how the screen size and the shifts of the boxes
 * follow from the view set by setViewSize.
 */
#include "editor/view_size.h"

#include <gtest/gtest.h>

// Each further column of cells takes 9 characters, each further row 3 lines,
// from the classic 7 x 5 on 80 x 25 up to 12 x 12 on 122 x 46.
TEST(ViewSize, TheTerminalsSizeGivesTheLargestViewThatFits)
{
    // A view of n columns needs 9n + 14 characters, one of n rows 3n + 10 lines: 100 x 31 holds 9
    // columns (95) but not 10 (104), and exactly 7 rows. Smaller terminals still get 7 x 5.
    struct Case {
        int cols, rows;
        ViewSize view;
    } cases[] = {
        {80, 25, {7, 5}},    {80, 24, {7, 5}},    {60, 20, {7, 5}},    {85, 27, {7, 5}},
        {86, 28, {8, 6}},    {100, 31, {9, 7}},   {103, 33, {9, 7}},   {104, 34, {10, 8}},
        {121, 45, {11, 11}}, {122, 46, {12, 12}}, {130, 50, {12, 12}}, {300, 100, {12, 12}},
        {122, 25, {12, 5}},  {80, 46, {7, 12}},
    };
    for (const Case& c : cases) EXPECT_EQ(viewSizeFor(c.cols, c.rows), c.view) << c.cols << "x" << c.rows;
}

TEST(ViewSize, TheScreenAndItsBoxesFollowTheView)
{
    EXPECT_EQ(screenColsFor(12), 122);
    EXPECT_EQ(screenRowsFor(12), 46);
    EXPECT_EQ(screenColsFor(9), 95);
    EXPECT_EQ(screenRowsFor(7), 31);

    setViewSize(kLargestView);
    EXPECT_EQ(screenCols(), 122);
    EXPECT_EQ(screenRows(), 46);
    // The screen is 42 wider and 21 taller than the classic one: half the width, and none, half
    // (rounded down) or all of the height.
    EXPECT_EQ(boxShift(BoxAnchor::Top), (ScreenPlace{21, 0}));
    EXPECT_EQ(boxShift(BoxAnchor::Middle), (ScreenPlace{21, 10}));
    EXPECT_EQ(boxShift(BoxAnchor::Bottom), (ScreenPlace{21, 21}));

    setViewSize(kClassicView);
    EXPECT_EQ(screenCols(), 80);
    EXPECT_EQ(screenRows(), 25);
    for (BoxAnchor a : {BoxAnchor::Top, BoxAnchor::Middle, BoxAnchor::Bottom})
        EXPECT_EQ(boxShift(a), (ScreenPlace{0, 0}));
}
