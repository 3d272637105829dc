/*
 * Drives the simulated encoder byte by byte and checks its memory, its busy status and the answers
 * it types, which arrive as keystrokes through kbhit() and getch(). Time passes only when a test
 * advances the rig's clock, so each delay is checked to the microsecond.
 */
#include "core/config_model.h"
#include "core/simulated_encoder.h"
#include "support/encoder_rig.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(SimulatedEncoder, StartsWithTheMemoryItIsGiven)
{
    CoreRig ed;
    uint8_t memory[512];
    // The products wrap at 256; byte 0 starts as 0, so the later 0xEE can show only in a shared
    // buffer.
    for (int i = 0; i < 512; ++i) memory[i] = uint8_t(i * 7);
    SimulatedEncoder sim(memory);
    EXPECT_EQ(std::memcmp(sim.memory(), memory, 512), 0);
    memory[0] = 0xEE;
    EXPECT_NE(sim.memory()[0], 0xEE) << "a copy, not the caller's buffer";
}

TEST(SimulatedEncoder, BusyAfterEachByteAndAnswersOnTheClock)
{
    CoreRig ed;
    SimulatedEncoder sim(newEncoderMemory());
    EXPECT_EQ(sim.readStatus(), 0);
    sim.writeData(0xD8);
    EXPECT_EQ(sim.readStatus(), 0x02);
    ed.clock.advanceUs(999);
    EXPECT_EQ(sim.readStatus(), 0x02);
    ed.clock.advanceUs(1);
    EXPECT_EQ(sim.readStatus(), 0);
    EXPECT_FALSE(kbhit());
    // With the 1000 us already passed, this makes 5 ms since the probe byte.
    ed.clock.advanceUs(4000);
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(getch(), '*');

    // A read: the digits 5 and 10 ms after the address's low byte.
    sim.memory()[0x1AB] = 0x9E;
    // The address goes high byte first: 0x01, 0xAB gives 0x1AB.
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
    CoreRig ed;
    SimulatedEncoder sim(newEncoderMemory());
    for (uint8_t b : {0xD9, 0x00, 0x05}) sim.writeData(b);
    ed.clock.advanceUs(200000);
    sim.writeData(0xD8);
    // Had the write still been open, 0xD8 would have been stored here as its data byte.
    EXPECT_EQ(sim.memory()[5], 0);
    ed.clock.advanceUs(5000);
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(getch(), '*');
}

TEST(SimulatedEncoder, ANewEncoderIsHealthy)
{
    CoreRig ed;
    SimulatedEncoder kbc(newEncoderMemory());
    EXPECT_EQ(kbc.readStatus(), 0);
    EXPECT_EQ(kbc.diagnostic(), "");
}
