/*
 * Gives term::DeviceCopies made-up times in microseconds, so no test has to wait: copies holds
 * while a device key is down and for kCopyWindowUs after the release, the last moment excluded.
 */
#include "platform/terminal/device_copies.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

TEST(DeviceCopies, WhatTheTerminalTypesWhileADeviceKeyIsDownOrJustWasIsACopy)
{
    term::DeviceCopies c;
    EXPECT_FALSE(c.copies(0)) << "no device key yet: the terminal's keys are its own";
    c.deviceKey(KEY_F7, true, 1000000);
    EXPECT_TRUE(c.copies(1000000));
    EXPECT_TRUE(c.copies(9000000)) << "held down, however long";
    c.deviceKey(KEY_F7, false, 9100000);
    EXPECT_TRUE(c.copies(9100000 + term::kCopyWindowUs - 1));
    EXPECT_FALSE(c.copies(9100000 + term::kCopyWindowUs)) << "quiet: keys typed now come from elsewhere";

    c.deviceKey(KEY_LEFTCTRL, true, 10000000);
    c.deviceKey(KEY_A, true, 10000001);
    c.deviceKey(KEY_A, false, 10000002);
    EXPECT_TRUE(c.copies(20000000)) << "Ctrl is still down";
    // Ctrl was never let go, so reset itself has to forget it.
    c.reset();
    EXPECT_FALSE(c.copies(20000000));
}
