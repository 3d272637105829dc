/*
 * Feeds ghostOf an arrived cell and the cells held, expecting a ghost only when the held cells
 * include the other three corners of a rectangle.
 */
#include "core/ghost_keys.h"

#include <gtest/gtest.h>

TEST(GhostKeys, AKeyIsAGhostOfThreeHeldCornersOfARectangle)
{
    using P = MatrixPlace;
    struct Case {
        const char* name;
        P arrived;
        std::vector<P> held;
        Ghost ghost;
    };
    // An expected ghost lists the corner sharing the arrived cell's first number, then the one
    // sharing its second, then the one across. With 3,3 arrived, both 1,1 and 2,2 complete a
    // rectangle; 1,1 wins though 2,2 is held first.
    const Case cases[] = {
        {"three corners", {2, 2}, {{1, 1}, {1, 2}, {2, 1}}, {true, {2, 1}, {1, 2}, {1, 1}}},
        {"a wide rectangle, held in any order",
         {5, 1},
         {{5, 4}, {2, 1}, {2, 4}},
         {true, {5, 4}, {2, 1}, {2, 4}}},
        {"the arrived cell among the held",
         {2, 2},
         {{2, 2}, {1, 1}, {1, 2}, {2, 1}},
         {true, {2, 1}, {1, 2}, {1, 1}}},
        {"two corners only", {2, 2}, {{1, 1}, {1, 2}}, {}},
        {"three in one row", {4, 1}, {{1, 1}, {2, 1}, {3, 1}}, {}},
        {"three corners of another rectangle", {3, 3}, {{1, 1}, {1, 2}, {2, 1}}, {}},
        {"the first of two rectangles by the across corner",
         {3, 3},
         {{2, 2}, {2, 3}, {3, 2}, {1, 1}, {1, 3}, {3, 1}},
         {true, {3, 1}, {1, 3}, {1, 1}}},
        {"nothing held", {1, 1}, {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ghostOf(c.arrived, c.held), c.ghost) << c.name;
}
