/*
 * Feeds one sequence of key events through applyKeyEvent and checks the change reported for each,
 * then asks cellKeyHeld what is still down. The held keys are state shared between the calls, so a
 * step depends on those before it, and releaseAllKeys empties that state before the sequence and
 * again at the end.
 */
#include "core/held_keys.h"

#include "core/config_model.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>
#include <vector>

namespace {

using con::KeyEvent;
using A = KeyEvent::Action;

KeyEvent linuxKey(int code, A action) { return {KeyEvent::Scheme::Linux, code, 'u', action}; }

// These are the key numbers that events are translated to, not Linux codes: KEY_A is 30 in Linux
// and becomes 31 here.
constexpr int kA = 31, kLeftCtrl = 58, kRightCtrl = 64, kLeftAlt = 60, kRightShift = 57;

}  // namespace

TEST(HeldKeys, EachPressCarriesTheModifiersHeldAndItsKeyStaysHeldUntilLetGo)
{
    struct Step {
        KeyEvent event;
        KeyChange change;
    };
    // The flags are the modifiers held when the key went down, without the key itself. A release
    // repeats them: A reports Ctrl and Alt although Ctrl was let go before it. F13 has no key
    // number and gives 0.
    const Step steps[] = {
        {linuxKey(KEY_LEFTCTRL, A::Press), {KeyChange::Pressed, kLeftCtrl, 0}},
        {linuxKey(KEY_LEFTALT, A::Press), {KeyChange::Pressed, kLeftAlt, kModCtrl}},
        {linuxKey(KEY_A, A::Press), {KeyChange::Pressed, kA, kModCtrl | kModAlt}},
        {linuxKey(KEY_A, A::Repeat), {KeyChange::Repeated, kA, kModCtrl | kModAlt}},
        {linuxKey(KEY_A, A::Press), {KeyChange::Repeated, kA, kModCtrl | kModAlt}},  // medium-raw's repeat
        {linuxKey(KEY_LEFTCTRL, A::Release), {KeyChange::Released, kLeftCtrl, 0}},
        {linuxKey(KEY_A, A::Release), {KeyChange::Released, kA, kModCtrl | kModAlt}},
        {linuxKey(KEY_RIGHTSHIFT, A::Press), {KeyChange::Pressed, kRightShift, kModAlt}},
        {linuxKey(KEY_RIGHTCTRL, A::Press), {KeyChange::Pressed, kRightCtrl, kModAlt | kModShift}},
        {linuxKey(KEY_F13, A::Press), {KeyChange::Pressed, 0, kModCtrl | kModAlt | kModShift}},
        {linuxKey(KEY_F7, A::Repeat), {KeyChange::None, 118, 0}},  // held since before
        {linuxKey(KEY_F7, A::Release), {KeyChange::None, 118, 0}},
        {{KeyEvent::Scheme::Kitty, 57442, 'u', A::Press},
         {KeyChange::Pressed, kLeftCtrl, kModCtrl | kModAlt | kModShift}},
    };
    releaseAllKeys();
    int i = 0;
    for (const Step& s : steps) EXPECT_EQ(applyKeyEvent(s.event), s.change) << "step " << i++;

    EXPECT_TRUE(cellKeyHeld(kLeftAlt, kModCtrl));
    EXPECT_FALSE(cellKeyHeld(kLeftAlt, 0)) << "pressed with Ctrl held";
    EXPECT_FALSE(cellKeyHeld(kA, kModCtrl | kModAlt)) << "let go";
    EXPECT_TRUE(cellKeyHeld(kRightCtrl, kModAlt | kModShift | 0x40)) << "only the three modifier bits count";
    releaseAllKeys();
    EXPECT_FALSE(cellKeyHeld(kLeftAlt, kModCtrl));
}
