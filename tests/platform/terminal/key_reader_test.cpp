/*
 * Feeds timed bytes to term::KeyReader and checks which key codes come out and when unsettled
 * input falls due. Time is simulated: play() hands each step's time to arrived() and then to
 * take(), so no test has to sleep. Two waits show in the results, 25 ms for a lone Esc and 250 ms
 * for an unfinished sequence; the last test varies the first of them.
 */
#include "platform/terminal/key_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Bytes arriving at a time (ms), or only a look at that time (no bytes).
struct Step {
    int atMs;
    std::string bytes;
};

struct Outcome {
    std::vector<int> keys;
    int64_t dueUs;  // when what still waits is settled, -1 for nothing waiting
};

// Keys gather over all the steps, but the due time is only the last step's answer, so a final step
// without bytes asks what has been settled by then.
Outcome play(const std::vector<Step>& steps, int64_t escapeWaitUs = term::kEscapeWaitUs)
{
    term::KeyReader reader(true, escapeWaitUs);
    std::deque<uint8_t> keys;
    int64_t due = -1;
    for (const Step& s : steps) {
        reader.arrived(s.bytes, s.atMs * 1000);
        due = reader.take(keys, s.atMs * 1000);
    }
    return {{keys.begin(), keys.end()}, due};
}

}  // namespace

TEST(KeyReader, WhatWaitsIsSettledOnlyOnceItsTimeHasPassedSinceTheLastByte)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Outcome outcome;
    };
    // The deadline itself counts as passed: an Esc at 0 ms still waits at 24 and is a key at 25. A
    // further byte restarts the wait: the "1" at 200 ms moves the due time to 200 + 250 = 450 ms.
    const Case cases[] = {
        {"a lone Esc waits", {{0, "\x1b"}, {24, ""}}, {{}, 25000}},
        {"a lone Esc that waited is the Esc key", {{0, "\x1b"}, {25, ""}}, {{27}, -1}},
        {"Esc and a letter in time are Alt with it", {{0, "\x1b"}, {20, "y"}, {100, ""}}, {{0, 21}, -1}},
        {"a letter after the wait is that letter", {{0, "\x1b"}, {25, ""}, {26, "y"}}, {{27, 'y'}, -1}},
        {"an unfinished sequence waits longer", {{0, "\x1b[1;"}, {200, ""}}, {{}, 250000}},
        {"counted from its last byte", {{0, "\x1b["}, {200, "1"}, {449, ""}}, {{}, 450000}},
        {"then it is dropped, and what follows is typed",
         {{0, "\x1b[1;"}, {250, ""}, {251, "A"}},
         {{'A'}, -1}},
        {"a whole key never waits", {{0, "\x1b[A"}}, {{0, 72}, -1}},
    };
    for (const Case& c : cases) {
        const Outcome got = play(c.steps);
        EXPECT_EQ(got.keys, c.outcome.keys) << c.name;
        EXPECT_EQ(got.dueUs, c.outcome.dueUs) << c.name;
    }
}

TEST(KeyReader, AnOverlongSequenceIsDroppedWholeWhereverTheBytesWereSplit)
{
    const std::string bytes = "\x1b[" + std::string(40, '1') + "A";
    const Outcome whole = play({{0, bytes}, {300, ""}});
    std::vector<Step> split;
    // The 43 bytes make nine pieces, at 0 to 8 ms, the last of three bytes; the look at 300 ms
    // comes after any 250 ms wait has run out.
    for (size_t i = 0; i < bytes.size(); i += 5) split.push_back({int(i / 5), bytes.substr(i, 5)});
    split.push_back({300, ""});
    EXPECT_EQ(play(split).keys, whole.keys);
    // Without this check, two equally wrong results would pass the comparison above.
    EXPECT_EQ(whole.keys, std::vector<int>{}) << "none of its bytes is a key, its final byte neither";
}

TEST(KeyReader, EscdelayGivesTheLoneEscsWaitInMilliseconds)
{
    struct Case {
        const char* escdelay;
        int64_t waitUs;
    };
    // A number with a sign, a unit or a leading space is refused whole, not read in part: "10ms"
    // gives the default 25000, not 10000.
    const Case cases[] = {
        {nullptr, 25000}, {"", 25000},    {"100", 100000},        {"0", 0}, {"7", 7000}, {"-5", 25000},
        {"10ms", 25000},  {" 10", 25000}, {"99999999999", 25000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(term::escapeWaitUs(c.escdelay), c.waitUs) << (c.escdelay ? c.escdelay : "unset");

    EXPECT_EQ(play({{0, "\x1b"}, {99, ""}}, 100000).keys, std::vector<int>{}) << "still waiting";
    EXPECT_EQ(play({{0, "\x1b"}, {100, ""}}, 100000).keys, std::vector<int>{27});
    EXPECT_EQ(play({{0, "\x1b"}}, 0).keys, std::vector<int>{27}) << "no wait at all";
}
