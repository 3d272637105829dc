/*
 * Checks which pair of pins firstClash names when a matrix panel gives one pin to two columns or
 * rows, and that pinInClash answers from the list pinClashes returns. Each case starts from a
 * panel without clashes and overrides a few pins. Two columns on one pin come before two rows,
 * those before a row with a column, and within a kind the lowest pin comes first.
 */
#include "core/first_clash.h"

#include "core/config_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Pin {
    bool row;
    int index;  // 0-based
    int pin;
};

// 6 columns on A..F, 4 rows on G..J, then the pins given.
ConfigState panel(std::vector<Pin> pins)
{
    ConfigState s = defaultConfigState();
    s.cols = 6;
    s.rows = 4;
    for (int i = 0; i < 6; ++i) s.colPins[i] = int8_t(1 + i);
    for (int j = 0; j < 4; ++j) s.rowPins[j] = int8_t(7 + j);
    // The index here is 0-based while the expected PinPair counts from 1: {true, 2, 4} puts row 3
    // on pin 4, which column 4 already has.
    for (const Pin& p : pins) (p.row ? s.rowPins : s.colPins)[p.index] = int8_t(p.pin);
    return s;
}

}  // namespace

TEST(FirstClash, NamesThePairOfTheKindThePinCheckReportsFirst)
{
    struct Case {
        const char* name;
        std::vector<Pin> pins;
        std::optional<PinPair> pair;
    };
    const Case cases[] = {
        {"pins apart", {}, std::nullopt},
        {"a row on a column's pin", {{true, 2, 4}}, PinPair{4, {false, 4}, {true, 3}}},
        // Column 7 beyond the count keeps its pin G: not in use, no clash.
        {"a pin beyond the counts", {{false, 6, 7}}, std::nullopt},
        {"two rows before a row and a column",
         {{true, 0, 2}, {true, 3, 9}},
         PinPair{9, {true, 3}, {true, 4}}},
        {"two columns before anything else, though on a higher pin",
         {{true, 0, 1}, {false, 5, 9}, {false, 4, 9}},
         PinPair{9, {false, 5}, {false, 6}}},
        {"the lowest pin of the kind", {{true, 1, 6}, {true, 0, 3}}, PinPair{3, {false, 3}, {true, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstClash(panel(c.pins)), c.pair);
    }
}

TEST(FirstClash, APinIsInAClashOnlyWhereTwoInUseMeet)
{
    const std::vector<PinClash> clashes = pinClashes(panel({{true, 0, 2}}));  // row 1 on B
    EXPECT_TRUE(pinInClash(clashes, 2));
    EXPECT_FALSE(pinInClash(clashes, 1));
    EXPECT_FALSE(pinInClash(clashes, 7)) << "row 1's old pin G is no one's now";
}
