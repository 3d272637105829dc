/*
 * Tests the byte-level link to the encoder through the keyboard controller: waiting until the
 * controller is ready, writing and reading one EEPROM byte, probing and settling. Commands go out
 * as 0xD9 with address and data, 0xDA with address, or 0xD8 alone, and answers come back as typed
 * keys. The tests run on a simulated clock, so elapsed times are compared exactly. Most use a
 * simulated encoder whose options inject one fault at a time; CountingController replaces it where
 * the number of status reads matters. Answers and real keystrokes share one key buffer, which is
 * why stale keys appear in several tests.
 */
#include "core/kbc_link.h"
#include "support/encoder_rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Options = SimulatedEncoder::Options;
using Device = EncoderOn<CoreRig>;

// A controller whose input buffer reads full for the first `busyReads` reads,
// and again from read number `busyFrom` on.
struct CountingController : KeyboardController {
    // Reads are counted from 1: busyReads = 100 makes reads 1 to 100 show a full buffer and read
    // 101 a clear one. The default busyFrom is too high for a test to reach.
    int busyReads = 0;
    int busyFrom = 1 << 30;
    int reads = 0;
    Bytes written;
    uint8_t readStatus() override
    {
        ++reads;
        // Bit 1 of the controller's status byte means its input buffer is still full, so a byte
        // must not be written yet.
        return reads <= busyReads || reads >= busyFrom ? 0x02 : 0x00;
    }
    void writeData(uint8_t b) override { written.push_back(b); }
};

}  // namespace

TEST(KbcLink, WaitControllerBudget)
{
    struct Case {
        int busyReads;  // reads that show the buffer full
        // The budget left over on success, or -1. One busy read leaves 99 of 100, and 100 busy
        // reads leave 0, which still counts as ready.
        int result;
        int64_t ms;
    };
    // The first read is free; each re-read costs a 2 ms pause and one unit of budget.
    const Case cases[] = {
        {0, 100, 0},       {1, 99, 2},  // clear at the first re-read
        {100, 0, 200},  // clear at the 100th re-read: still ready
        {101, -1, 202},  // clear only at the 101st: too late
        {100000, -1, 202},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.busyReads);
        CoreRig ed;
        CountingController kbd;
        kbd.busyReads = c.busyReads;
        attachController(&kbd);
        EXPECT_EQ(wait_controller(100), c.result);
        EXPECT_EQ(ed.clock.nowUs(), c.ms * 1000);
        // The first read plus at most 101 re-reads, one for each 2 ms pause in the 202 ms of a
        // timeout.
        EXPECT_LE(kbd.reads, 102);
    }
}

TEST(KbcLink, AddressesTravelHighByteFirst)
{
    struct Case {
        uint16_t addr;
        uint8_t hi, lo;
    };
    // The values lie around the byte boundary: 255 still has high byte 0, 256 is the first with 1,
    // and 480 is 1 * 256 + 224, hence 0x01, 0xE0.
    const Case cases[] = {{0, 0x00, 0x00},   {17, 0x00, 0x11},  {255, 0x00, 0xFF},
                          {256, 0x01, 0x00}, {480, 0x01, 0xE0}, {511, 0x01, 0xFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.addr);
        Device d;
        ASSERT_EQ(write_eeprom(c.addr, 0xA5), 0);
        EXPECT_EQ(d.sim.received(), (Bytes{0xD9, c.hi, c.lo, 0xA5}));
        EXPECT_EQ(d.sim.memory()[c.addr], 0xA5);
        EXPECT_EQ(d.ms(), 50) << "four bytes of 10 ms and 10 ms more";

        const int64_t before = d.ms();
        ASSERT_EQ(read_eeprom(c.addr), 0);
        EXPECT_EQ(d.ms() - before, 50) << "three bytes and the 20 ms pause";
        // received() goes on growing across calls, so the four bytes of the write before are
        // skipped.
        EXPECT_EQ(Bytes(d.sim.received().begin() + 4, d.sim.received().end()), (Bytes{0xDA, c.hi, c.lo}));
    }
}

TEST(KbcLink, ControllerNeverReady)
{
    {
        Device d(Options{.stuckBusy = true});
        EXPECT_EQ(write_eeprom(3, 1), -1);
        EXPECT_EQ(d.ms(), 202);
        EXPECT_TRUE(d.sim.received().empty()) << "0xD9 must not go out";
        // kbstoredat reports failure as 1 and success as 0, unlike write_eeprom, which fails with
        // -1.
        EXPECT_EQ(kbstoredat(3, 1), 1);
        EXPECT_EQ(read_eeprom(3), -1);
        EXPECT_EQ(kbreaddat(3), kReadFailed);
        // The failure value is -1 once narrowed to int16_t, which a stored byte of 0 to 255 can
        // never be.
        EXPECT_EQ(int16_t(kbreaddat(3)), -1);
        EXPECT_TRUE(d.sim.received().empty());
    }
    {
        CoreRig ed;  // no controller at all
        EXPECT_EQ(write_eeprom(3, 1), -1);
        EXPECT_EQ(probeVEX8(), 0);
    }
}

TEST(KbcLink, WriteFailsWhenTheLastByteIsNotTaken)
{
    // All four bytes go out, but the controller never takes the data byte.
    CoreRig ed;
    CountingController kbd;
    // One status read precedes each of the four bytes, so the fifth is the wait after the data
    // byte. It times out: 4 * 10 ms for the bytes, then 202 ms.
    kbd.busyFrom = 5;
    attachController(&kbd);
    EXPECT_EQ(write_eeprom(0x1E0, 0x33), -1);
    EXPECT_EQ(kbd.written, (Bytes{0xD9, 0x01, 0xE0, 0x33}));
    EXPECT_EQ(ed.clock.nowUs(), (40 + 202) * 1000);
}

TEST(KbcLink, WriteStallingAfterTheAddress)
{
    // Only address 7 fails, so the write to 6 shows the link working first and its four bytes lead
    // the received list.
    Device d(Options{.failWriteAt = 7});
    EXPECT_EQ(kbstoredat(6, 0x42), 0);
    EXPECT_EQ(kbstoredat(7, 0x43), 1);
    EXPECT_EQ(d.sim.received(), (Bytes{0xD9, 0, 6, 0x42, 0xD9, 0, 7})) << "the data byte is never sent";
    EXPECT_EQ(d.sim.memory()[7], 0);
}

TEST(KbcLink, HexDigits)
{
    // Every character code: the digits in both forms, all else 0.
    const char* forms[16] = {"0)", "1!", "2@", "3#", "4$", "5%", "6^", "7&",
                             "8*", "9(", "Aa", "Bb", "Cc", "Dd", "Ee", "Ff"};
    unsigned expected[256] = {};
    for (unsigned v = 0; v < 16; ++v)
        for (const char* f = forms[v]; *f; ++f) expected[uint8_t(*f)] = v;
    // Where char is signed, codes from 128 up reach hexcnv as negative values, and these too must
    // give 0.
    for (int c = 0; c < 256; ++c) EXPECT_EQ(hexcnv(char(c)), expected[c]) << "code " << c;
}

TEST(KbcLink, ReadAnswers)
{
    struct Case {
        const char* name;
        Options options;
        uint8_t stored;
        uint16_t result;
    };
    // An answer is two hex digits, high one first: $ is a shifted 4 and f is 15, giving 0x4F. A
    // character that is no digit counts as 0 instead of failing, so 4G reads as 0x40. A digit has
    // 400 ms to come: a delay of 300 ms passes and one of 500 ms fails.
    const Case cases[] = {
        {"plain", {}, 0x4F, 0x4F},
        {"shifted and lower case", {.shiftedDigits = true, .lowerCase = true}, 0x4F, 0x4F},
        {"shifted zero", {.shiftedDigits = true}, 0x09, 0x09},
        {"typed $ f", {.answer = "$f"}, 0, 0x4F},
        {"typed 4 F", {.answer = "4F"}, 0, 0x4F},
        {"garbled second digit", {.answer = "4G"}, 0, 0x40},
        {"late first digit, in time", {.answerDelayUs = 300000}, 0x12, 0x12},
        {"first digit missing", {.dropFirstDigit = true}, 0x12, kReadFailed},
        {"second digit missing", {.dropSecondDigit = true}, 0x12, kReadFailed},
        {"first digit too late", {.answerDelayUs = 500000}, 0x12, kReadFailed},
        {"second digit too late", {.secondDigitDelayUs = 500000}, 0x12, kReadFailed},
        {"no encoder", {.absent = true}, 0x12, kReadFailed},
        {"read not answered", {.failReadAt = 300}, 0x12, kReadFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device d(c.options);
        d.sim.memory()[300] = c.stored;
        EXPECT_EQ(kbreaddat(300), c.result);
    }
}

TEST(KbcLink, DigitTimeouts)
{
    // 50 ms for the command, then 200 polls of 2 ms for the digit that does not come.
    {
        Device d(Options{.dropFirstDigit = true});
        EXPECT_EQ(kbreaddat(1), kReadFailed);
        EXPECT_EQ(d.ms(), 50 + 400);
    }
    {
        Device d(Options{.dropSecondDigit = true});
        EXPECT_EQ(kbreaddat(1), kReadFailed);
        // The same total as above: the first digit arrives without adding time, and the second has
        // a full 400 ms of its own.
        EXPECT_EQ(d.ms(), 50 + 400);
    }
    {
        // A digit after the limit stays in the buffer; the next read empties it first.
        Device d(Options{.secondDigitDelayUs = 450000});
        d.sim.memory()[1] = 0x3C;
        d.sim.memory()[2] = 0x5A;
        EXPECT_EQ(kbreaddat(1), kReadFailed);
        d.sim.options().secondDigitDelayUs = 5000;
        // Moves the clock on until the late digit has landed in the key buffer, as the next check
        // confirms.
        d.ed.clock.advanceUs(100000);
        EXPECT_TRUE(kbhit());
        EXPECT_EQ(kbreaddat(2), 0x5A);
        EXPECT_FALSE(kbhit());
    }
}

TEST(KbcLink, ReadDiscardsKeysTypedAhead)
{
    Device d;
    d.sim.memory()[2] = 0xB7;
    // A 9 is itself a valid digit, so two of them left in the buffer would be taken for the answer
    // 0x99.
    con::pushKey('9');
    con::pushKey('9');
    EXPECT_EQ(kbreaddat(2), 0xB7);
}

TEST(KbcLink, Probe)
{
    struct Case {
        const char* name;
        Options options;
        int typedAhead;  // a key already waiting, or -1
        int found;
        bool sent;  // whether 0xD8 went out
    };
    // The probe takes 210 ms even when the answer comes early. An answer delayed by 205 ms
    // therefore still counts and one delayed by 215 ms does not. With the controller busy it gives
    // up after the 202 ms wait and sends nothing.
    const Case cases[] = {
        {"answered", {}, -1, 1, true},
        {"answered late", {.answerDelayUs = 205000}, -1, 1, true},
        {"answered too late", {.answerDelayUs = 215000}, -1, 0, true},
        {"no encoder", {.absent = true}, -1, 0, true},
        {"wrong answer", {.probeAnswer = '+'}, -1, 0, true},
        {"controller busy", {.stuckBusy = true}, -1, 0, false},
        {"a key typed ahead is dropped", {}, 'q', 1, true},
        {"a typed-ahead star does not answer for a missing encoder", {.absent = true}, '*', 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device d(c.options);
        if (c.typedAhead >= 0) con::pushKey(uint8_t(c.typedAhead));
        EXPECT_EQ(probeVEX8(), c.found);
        EXPECT_EQ(d.sim.received(), c.sent ? Bytes{0xD8} : Bytes{});
        EXPECT_EQ(d.ms(), c.sent ? 210 : 202);
    }
}

TEST(KbcLink, SettleDropsKeysUntilTheLinkIsQuiet)
{
    struct Case {
        const char* name;
        std::vector<int> waiting;  // keys already in the buffer
        std::vector<int64_t> arrivals;  // ms at which more keys come
        int64_t ms;  // when the link counts as quiet
    };
    std::vector<int64_t> repeating;  // a key held down: one every 30 ms for 5 s
    // Gaps of 30 ms never leave the link quiet for 210 ms, so only the overall limit of 1000 ms
    // can end the wait.
    for (int64_t t = 30; t < 5000; t += 30) repeating.push_back(t);
    // Quiet means 210 ms since the last key: one at 100 ms ends the wait at 310, and one at 300 ms
    // ends it at 510.
    const Case cases[] = {
        {"nothing comes", {}, {}, 210},
        {"keys waiting are dropped at once", {'a', 0, 72}, {}, 210},
        {"a late answer restarts the window", {}, {100}, 310},
        {"answers within the window", {'*'}, {5, 150, 300}, 510},
        {"a key that repeats for ever is cut off", {}, repeating, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device d;
        for (int k : c.waiting) con::pushKey(uint8_t(k));
        for (int64_t t : c.arrivals) con::scheduleKey(t * 1000, 'x');
        settleLink();
        EXPECT_EQ(d.ms(), c.ms);
        EXPECT_FALSE(kbhit()) << "every key that came is dropped";
    }
}
