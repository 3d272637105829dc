// The undo history on its own: whatever a change touched comes back as it
// was, the image with a load, through any walk back and forth.
#include "core/cell_labels.h"
#include "core/config_model.h"
#include "core/config_state.h"
#include "core/device_image.h"
#include "core/edit_history.h"
#include "core/editing_state.h"
#include "core/matrix_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Image = std::array<uint8_t, kImageSize>;

struct State {
    ConfigState config;
    Image image;
    Labels labels;
    bool operator==(const State&) const = default;
};

State now()
{
    State s{captureConfig(), {}, gLabels};
    std::memcpy(s.image.data(), gEEPROM, kImageSize);
    return s;
}

// One change, as a key would make it: a few bytes anywhere in the
// configuration (the hidden cells too), a cell's label, or a load of a whole
// new state, labels and all.
EditPlace change(std::mt19937& rng)
{
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 9);
    for (;;) {
        beginEdit();
        const int what = pick(rng);
        if (what == 0) {
            uint8_t image[kImageSize];
            for (uint8_t& b : image) b = uint8_t(byte(rng));
            putImage(image);
            grows = int16_t(1 + byte(rng) % 12);
            std::memset(chMatrix, byte(rng), sizeof chMatrix);
            gLabels = Labels();
            for (int n = byte(rng) % 4; n > 0; --n)
                setCellLabel(1 + byte(rng) % kMaxCount, 1 + byte(rng) % kMaxCount,
                             "load " + std::to_string(n));
        }
        for (int n = what == 0 ? 0 : 1 + pick(rng) % 3; n > 0; --n) {
            switch (byte(rng) % 6) {
            case 0: chMatrix[byte(rng) % (2 * kCells)] ^= int8_t(1 + byte(rng) % 127); break;
            case 1: ColDefines[byte(rng) % kPins] ^= int8_t(1 + byte(rng) % 31); break;
            case 2:
                gHiddenCells[byte(rng) % kPins][byte(rng) % kPins][byte(rng) % 2] ^=
                    int8_t(1 + byte(rng) % 127);
                break;
            case 3: gtypematic = int16_t(gtypematic ? 0 : 1); break;
            case 4:  // a label given, changed or taken away
                setCellLabel(1 + byte(rng) % 3, 1 + byte(rng) % 3,
                             byte(rng) % 3 ? std::to_string(byte(rng)) : "");
                break;
            default: gcols = int16_t(gcols ^ (1 + byte(rng) % 255)); break;
            }
        }
        // A change that came to nothing is none.
        const EditPlace place{what == 0 ? EditKind::Load : EditKind::Cell, 0, what, 2};
        if (endEdit(place)) return place;
    }
}

}  // namespace

TEST(EditHistory, EveryWalkBackAndForthComesBackToTheSameStates)
{
    resetCoreState();
    clearHistory();
    std::mt19937 rng(21);
    std::vector<State> states{now()};  // states[i]: after i changes
    std::vector<EditPlace> places;
    auto record = [&](size_t upTo) {
        states.resize(upTo + 1);
        places.resize(upTo);
        for (int i = 0; i < 40; ++i) {
            places.push_back(change(rng));
            states.push_back(now());
        }
    };
    record(0);
    EditPlace place;
    size_t at = states.size() - 1;
    auto walk = [&](int steps) {  // back when negative
        for (; steps < 0; ++steps) {
            ASSERT_TRUE(undoEdit(place));
            --at;
            ASSERT_TRUE(now() == states[at]) << "after an undo to " << at;
            EXPECT_EQ(place.kind, places[at].kind);
            EXPECT_EQ(place.col, places[at].col);
        }
        for (; steps > 0; --steps) {
            ASSERT_TRUE(redoEdit(place));
            ++at;
            ASSERT_TRUE(now() == states[at]) << "after a redo to " << at;
        }
    };
    walk(-40);
    EXPECT_FALSE(undoEdit(place));
    walk(25);
    walk(-10);
    // New changes drop the redo: the rest of the walk is on the new branch.
    record(at);
    at = states.size() - 1;
    EXPECT_FALSE(redoEdit(place));
    walk(-int(at));
    walk(int(states.size()) - 1);
    EXPECT_FALSE(redoEdit(place));
}
