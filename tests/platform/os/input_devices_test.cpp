/*
 * Builds input_event records by hand and sends them through a pipe to readInputKeys, then points
 * InputDevices at a scratch directory with no keyboard in it. The first test keeps one carry
 * string and one result vector across its calls, so that the part of a record left over from one
 * read is joined to the rest in the next. The second expects open to return 0 and to leave nothing
 * to poll.
 */
#include "platform/os/input_devices.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <linux/input.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string record(int type, int code, int value)
{
    input_event e{};
    e.type = uint16_t(type);
    e.code = uint16_t(code);
    e.value = value;
    return std::string(reinterpret_cast<const char*>(&e), sizeof e);
}

class Pipe {
public:
    Pipe()
    {
        // Non-blocking, so that reading the empty pipe returns at once instead of hanging the
        // test.
        if (pipe2(fds_, O_NONBLOCK) != 0) fds_[0] = fds_[1] = -1;
    }
    ~Pipe()
    {
        closeWriter();
        if (fds_[0] >= 0) close(fds_[0]);
    }
    int reader() const { return fds_[0]; }
    void write(const std::string& bytes)
    {
        ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    void closeWriter()
    {
        if (fds_[1] >= 0) close(fds_[1]);
        // Marks the end as closed, so the destructor doesn't close the same descriptor number
        // again after a test has called this.
        fds_[1] = -1;
    }

private:
    int fds_[2];
};

}  // namespace

TEST(InputDevices, KeyEventsAreReadFromTheKernelsRecordsWhereverTheReadsCut)
{
    // What a keyboard sends for Left Ctrl held while A is pressed, on repeat
    // and let go, with the scan-code and report records between.
    const std::string stream = record(EV_MSC, MSC_SCAN, 0x1d) + record(EV_KEY, KEY_LEFTCTRL, 1)
        + record(EV_SYN, SYN_REPORT, 0) + record(EV_KEY, KEY_A, 1) + record(EV_KEY, KEY_A, 2)
        + record(EV_KEY, KEY_A, 0) + record(EV_LED, LED_NUML, 1) + record(EV_KEY, KEY_LEFTCTRL, 0)
        + record(EV_SYN, SYN_REPORT, 0);
    const std::vector<InputKey> keys = {
        {KEY_LEFTCTRL, 1}, {KEY_A, 1}, {KEY_A, 2}, {KEY_A, 0}, {KEY_LEFTCTRL, 0},
    };
    // The cuts fall after one whole record, inside the first, 7 bytes into the fourth, and at the
    // very end, where the second write adds nothing.
    for (size_t cut : {sizeof(input_event), size_t(5), sizeof(input_event) * 3 + 7, stream.size()}) {
        SCOPED_TRACE(cut);
        Pipe p;
        std::string carry;
        std::vector<InputKey> got;
        p.write(stream.substr(0, cut));
        EXPECT_TRUE(readInputKeys(p.reader(), carry, got));
        EXPECT_TRUE(readInputKeys(p.reader(), carry, got)) << "nothing more to read is no end";
        p.write(stream.substr(cut));
        EXPECT_TRUE(readInputKeys(p.reader(), carry, got));
        EXPECT_EQ(got, keys);
        EXPECT_TRUE(carry.empty());
        p.closeWriter();
        EXPECT_FALSE(readInputKeys(p.reader(), carry, got)) << "the device has gone";
    }
}

TEST(InputDevices, WhatIsNoKeyboardIsSkipped)
{
    ScratchDirectory dir("vex8-input");
    std::ofstream(dir.path() / "event0") << "not a device";
    // A FIFO with no writer: a plain blocking open for reading would wait here for ever.
    ASSERT_EQ(mkfifo((dir.path() / "event1").c_str(), 0600), 0);
    std::ofstream(dir.path() / "mouse0") << "";
    InputDevices devices;
    EXPECT_EQ(devices.open(dir.path().string()), 0);
    EXPECT_EQ(devices.open((dir.path() / "none").string()), 0);
    std::vector<pollfd> fds;
    devices.addPollFds(fds);
    EXPECT_TRUE(fds.empty());
}
