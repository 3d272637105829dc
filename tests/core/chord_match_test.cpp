/*
 * Checks chordAnswer, which compares a cell's modifiers and key with a pressed key, the modifiers
 * down with it and those of them held by buttons of their own. Equal modifiers give Exact. When
 * the cell has fewer, the ones left over must all be in `ownFlags` to give WithHeld.
 */
#include "core/chord_match.h"

#include "core/config_model.h"

#include <gtest/gtest.h>

namespace {

constexpr int C = kModCtrl, S = kModShift, A = kModAlt;
constexpr int kUp = 83, kLeftAlt = 60, kZ = 46;
using R = ChordAnswer;

}  // namespace

TEST(ChordMatch, AKeyAnswersItsExactCellAndThoseWithFewerModifiersHeldBySwitchesOfTheirOwn)
{
    struct Case {
        const char* name;
        int cellFlags, cellKey;
        // Example: a cell without modifiers, `flags` C | S and `ownFlags` S leave both over, but C
        // is not in `ownFlags`, so the answer is None.
        int keyNumber, flags, ownFlags;
        ChordAnswer answer;
    };
    const Case cases[] = {
        {"the exact chord", C, kUp, kUp, C, 0, R::Exact},
        {"the exact chord, its Ctrl a button too", C, kUp, kUp, C, C, R::Exact},
        {"Up with the Left Ctrl button held", 0, kUp, kUp, C, C, R::WithHeld},
        {"Up with the encoder's own Ctrl", 0, kUp, kUp, C, 0, R::None},
        {"Left Alt with the Left Shift button held", 0, kLeftAlt, kLeftAlt, S, S, R::WithHeld},
        {"one modifier left over held by a button, the other not", 0, kZ, kZ, C | S, S, R::None},
        {"a cell with Shift, Ctrl held by a button", S, kZ, kZ, C | S, C, R::WithHeld},
        {"a cell with a modifier that was not held", S | A, kZ, kZ, S, S, R::None},
        {"another key", 0, kZ, kUp, C, C, R::None},
        {"a key the catalogue lacks", 0, 0, 0, 0, 0, R::None},
        {"only the three modifier bits count", 0x40 | C, kUp, kUp, C, 0, R::Exact},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chordAnswer(c.cellFlags, c.cellKey, c.keyNumber, c.flags, c.ownFlags), c.answer) << c.name;
}
