/*
 * Checks a simulated encoder that is driven by command bytes and answers with keystrokes on the
 * virtual clock. Bytes go in through writeData, the status shows busy for a while, and replies are
 * read with kbhit and getch like typed keys, so what a step sees depends on how far the test has
 * moved the clock.
 */
#include "config/config_model.h"
#include "config/device_image.h"
#include "platform/kbc_sim.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(SimulatedEncoder, StartsWithTheDefaultImageMarkedOK)
{
    Editor ed;
    // Odd values go into the program's globals first, so that building the default image would
    // show if it left traces there.
    grows = 3;
    gcols = 2;
    chMatrix[5] = 9;
    gEEPROM[300] = 0x5A;
    SimulatedEncoder sim;
    const uint8_t* m = sim.memory();
    for (int i = 0; i < 24; ++i) EXPECT_EQ(m[480 + i], i + 1);
    EXPECT_EQ(m[504], 76);
    EXPECT_EQ(m[507], 0);
    EXPECT_EQ(m[508], 12);
    EXPECT_EQ(m[509], 12);
    EXPECT_EQ(m[510], 0x4F);
    EXPECT_EQ(m[511], 0x4B);
    for (int i = 0; i < 480; ++i) ASSERT_EQ(m[i], 0) << i;
    EXPECT_EQ(grows, 3) << "the program's configuration is left as it was";
    EXPECT_EQ(gcols, 2);
    EXPECT_EQ(chMatrix[5], 9);
    EXPECT_EQ(gEEPROM[300], 0x5A);
    EXPECT_EQ(gEEPROM[480], 0);
}

TEST(SimulatedEncoder, BusyAfterEachByteAndAnswersOnTheClock)
{
    Editor ed;
    SimulatedEncoder sim;
    EXPECT_EQ(sim.readStatus(), 0);
    sim.writeData(0xD8);
    EXPECT_EQ(sim.readStatus(), 0x02);
    ed.clock.advanceUs(999);
    EXPECT_EQ(sim.readStatus(), 0x02);
    ed.clock.advanceUs(1);
    EXPECT_EQ(sim.readStatus(), 0);
    EXPECT_FALSE(kbhit());
    // With the 1000 us above this makes 5000 us from the command byte to its answer.
    ed.clock.advanceUs(4000);
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(getch(), '*');

    // A read: the digits 5 and 10 ms after the address's low byte.
    sim.memory()[0x1AB] = 0x9E;
    for (uint8_t b : {0xDA, 0x01, 0xAB}) sim.writeData(b);
    ed.clock.advanceUs(4999);
    EXPECT_FALSE(kbhit());
    ed.clock.advanceUs(1);
    EXPECT_EQ(getch(), '9');
    ed.clock.advanceUs(4999);
    EXPECT_FALSE(kbhit());
    ed.clock.advanceUs(1);
    EXPECT_EQ(getch(), 'E');
}

TEST(SimulatedEncoder, UnfinishedCommandIsDropped)
{
    // A write that stopped after its address does not swallow the next command.
    Editor ed;
    SimulatedEncoder sim;
    for (uint8_t b : {0xD9, 0x00, 0x05}) sim.writeData(b);
    ed.clock.advanceUs(200000);
    sim.writeData(0xD8);
    // Had 0xD8 been taken as the missing data byte, it would be stored at address 5.
    EXPECT_EQ(sim.memory()[5], 0);
    ed.clock.advanceUs(5000);
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(getch(), '*');
}

TEST(SimulatedEncoder, FactoryGivesAHealthyEncoder)
{
    Editor ed;
    auto kbc = makeSimulatedController();
    ASSERT_NE(kbc, nullptr);
    EXPECT_EQ(kbc->readStatus(), 0);
    EXPECT_EQ(kbc->diagnostic(), "");
}
