/*
 * Plays scripted presses and releases, with times in microseconds, into a BounceWatch and checks
 * which presses it calls a bounce. A release arms its own key only; a press of that key less than
 * kBounceUs later is a bounce and uses the release up. Each script gets a new watch, so no case
 * depends on another.
 */
#include "core/bounce_watch.h"

#include <gtest/gtest.h>

namespace {

constexpr int kA = 31, kB = 48;

}  // namespace

TEST(BounceWatch, APressSoonAfterTheSameKeysReleaseIsABounce)
{
    struct Step {
        bool press;
        int keyNumber;
        int64_t atUs;
        // Compared only when `press` is true; a release returns nothing to check.
        bool bounce;  // for a press
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"within the bounce time", {{true, kA, 0, false}, {false, kA, 1000, false}, {true, kA, 4000, true}}},
        {"just inside", {{false, kA, 0, false}, {true, kA, kBounceUs - 1, true}}},
        {"at the bounce time a new press", {{false, kA, 0, false}, {true, kA, kBounceUs, false}}},
        {"another key released just before", {{false, kB, 0, false}, {true, kA, 1000, false}}},
        {"a key held on repeat is never let go", {{true, kA, 0, false}, {true, kA, 500, false}}},
        {"one release makes one bounce",
         {{false, kA, 0, false}, {true, kA, 1000, true}, {true, kA, 2000, false}}},
        {"every release counts again",
         {{false, kA, 0, false}, {true, kA, 1000, true}, {false, kA, 2000, false}, {true, kA, 3000, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BounceWatch watch;
        int i = 0;
        for (const Step& s : c.steps) {
            if (s.press)
                EXPECT_EQ(watch.pressed(s.keyNumber, s.atUs), s.bounce) << "step " << i;
            else
                watch.released(s.keyNumber, s.atUs);
            ++i;
        }
    }
}

TEST(BounceWatch, ClearForgetsTheReleases)
{
    BounceWatch watch;
    // Without the clear, this release at 0 would make the press at 1000 a bounce, as the table
    // above shows with the same times.
    watch.released(kA, 0);
    watch.clear();
    EXPECT_FALSE(watch.pressed(kA, 1000));
}
