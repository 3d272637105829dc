/*
 * Runs RealController on a scratch file in which the port number is the offset: status is read at
 * 0x64 and data written at 0x60. PortFile opens the file anew for each put and byteAt, so a test
 * can play the hardware's side independently of the controller. The failure tests expect a status
 * with bit 0x02 set, and the cause in diagnostic, when the file can't be opened or is too short.
 */
#include "platform/os/kbc_real.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A stand-in for the port device: a scratch file of 256 bytes.
struct PortFile {
    std::string path;
    PortFile()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vex8-port-XXXXXX").string();
        const int fd = mkstemp(tmpl.data());
        // Copied only now, since mkstemp writes the real name over the X's in tmpl.
        path = tmpl;
        unsigned char zero[256] = {};
        EXPECT_EQ(write(fd, zero, sizeof zero), ssize_t(sizeof zero));
        close(fd);
    }
    ~PortFile() { unlink(path.c_str()); }
    int byteAt(off_t offset) const
    {
        unsigned char b = 0;
        const int fd = open(path.c_str(), O_RDONLY);
        const bool ok = pread(fd, &b, 1, offset) == 1;
        close(fd);
        // A byte is 0 to 255, so -1 can't match an expected value when the read fails.
        return ok ? b : -1;
    }
    void put(off_t offset, unsigned char b) const
    {
        const int fd = open(path.c_str(), O_WRONLY);
        EXPECT_EQ(pwrite(fd, &b, 1, offset), 1);
        close(fd);
    }
};

}  // namespace

TEST(RealController, StatusAndDataPorts)
{
    PortFile port;
    RealController kbc(port.path);
    EXPECT_FALSE(kbc.opened()) << "nothing is opened before the first port access";
    port.put(0x64, 0x02);
    EXPECT_EQ(kbc.readStatus(), 0x02);
    EXPECT_TRUE(kbc.opened());
    port.put(0x64, 0x1C);
    EXPECT_EQ(kbc.readStatus(), 0x1C) << "read afresh each time";
    kbc.writeData(0xD8);
    EXPECT_EQ(port.byteAt(0x60), 0xD8);
    EXPECT_EQ(port.byteAt(0x64), 0x1C) << "the status port is never written";
    kbc.writeData(0x01);
    EXPECT_EQ(port.byteAt(0x60), 0x01);
    EXPECT_EQ(kbc.diagnostic(), "");
}

TEST(RealController, UnreachableControllerIsNeverReady)
{
    const struct {
        const char* name;
        mode_t mode;  // of an existing file, or 0 for a missing one
        const char* reason;
    } cases[] = {
        {"missing", 0, "No such file or directory"},
        {"not writable", 0444, "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mode != 0 && geteuid() == 0) continue;  // root opens anything
        PortFile port;
        if (c.mode == 0)
            unlink(port.path.c_str());
        else
            chmod(port.path.c_str(), c.mode);
        RealController kbc(port.path);
        EXPECT_EQ(kbc.diagnostic(), "") << "nothing to say before the first probe";
        // Asked twice, because the answer must hold after the first failed open as well.
        EXPECT_EQ(kbc.readStatus() & 0x02, 0x02);
        EXPECT_EQ(kbc.readStatus() & 0x02, 0x02);
        // With no port to reach, the write must neither open anything nor change the reason
        // reported below.
        kbc.writeData(0xD8);
        EXPECT_FALSE(kbc.opened());
        EXPECT_EQ(kbc.diagnostic(), "could not open " + port.path + ": " + c.reason);
    }
}

TEST(RealController, ShortFileReportsTheFailedRead)
{
    PortFile port;
    // Leaves 16 bytes. Offset 0x64 is 100, past the end, so the open succeeds but the read gets no
    // byte.
    truncate(port.path.c_str(), 0x10);
    RealController kbc(port.path);
    EXPECT_EQ(kbc.readStatus(), 0x02);
    EXPECT_NE(kbc.diagnostic().find("could not read"), std::string::npos) << kbc.diagnostic();
}
