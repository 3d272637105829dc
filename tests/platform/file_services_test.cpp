/*
 * Checks the POSIX file calls against real files in a temporary directory made for each test and
 * removed after it. Descriptors come from the create and open calls and go through write, read and
 * length to close; a failed open gives -1, and an exclusive create reports a taken name with a
 * value of its own. FIFOs and /dev/full serve as targets that could block or refuse a write. The
 * last test swaps the implementation behind the free functions and puts it back.
 */
#include "platform/file_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileServicesTest : public ::testing::Test {
protected:
    PosixFileServices files;
    std::string dir;
    void SetUp() override
    {
        // mkdtemp writes the name it chose over the six X's, so it needs the string's own buffer.
        std::string tmpl = (fs::temp_directory_path() / "vex8-fsvc-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string at(const char* name) const { return dir + "/" + name; }
};

bool closeOnExec(int fd) { return (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0; }

}  // namespace

TEST_F(FileServicesTest, ExclusiveCreateTellsExistsApart)
{
    const int fd = files.createNew(at("A").c_str());
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(closeOnExec(fd));
    EXPECT_EQ(files.write(fd, "abc", 3), 3);
    EXPECT_EQ(files.close(fd), 0);
    EXPECT_EQ(files.createNew(at("A").c_str()), kFileExists);
    EXPECT_EQ(files.createNew(at("none/A").c_str()), -1);
    EXPECT_EQ(files.createNew(""), -1);
    EXPECT_EQ(fs::file_size(at("A")), 3u) << "a refused create leaves the file alone";
}

TEST_F(FileServicesTest, TruncateReadAndLength)
{
    const int w = files.createOrTruncate(at("B").c_str());
    ASSERT_GE(w, 0);
    EXPECT_TRUE(closeOnExec(w));
    const char data[] = "line\r\nend\n";
    // Ten bytes without the terminating zero; the carriage return must survive the round trip.
    EXPECT_EQ(files.write(w, data, 10), 10);
    EXPECT_EQ(files.close(w), 0);

    const int r = files.openRead(at("B").c_str());
    ASSERT_GE(r, 0);
    EXPECT_TRUE(closeOnExec(r));
    EXPECT_EQ(files.length(r), 10);
    char buf[16] = {};
    EXPECT_EQ(files.read(r, buf, 16), 10) << "stops at the end of the file";
    EXPECT_EQ(std::string(buf, 10), std::string(data, 10)) << "no translation of line ends";
    EXPECT_EQ(files.close(r), 0);

    const int again = files.createOrTruncate(at("B").c_str());
    ASSERT_GE(again, 0);
    EXPECT_EQ(files.close(again), 0);
    EXPECT_EQ(fs::file_size(at("B")), 0u);
    EXPECT_EQ(files.openRead(at("missing").c_str()), -1);
}

TEST_F(FileServicesTest, NewFilesAreReadWriteLessTheUmask)
{
    for (mode_t mask : {mode_t(022), mode_t(077), mode_t(0)}) {
        // The umask belongs to the whole process, so it is put back right after the create, before
        // a check can leave the test. Mask 022 gives 0666 & ~022 = 0644.
        const mode_t old = umask(mask);
        std::string leaf = "m";
        leaf += std::to_string(mask);
        const std::string name = at(leaf.c_str());
        const int fd = files.createNew(name.c_str());
        umask(old);
        ASSERT_GE(fd, 0);
        files.close(fd);
        struct stat st {};
        ASSERT_EQ(stat(name.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "umask " << mask;
    }
}

TEST_F(FileServicesTest, AFifoOpensWithoutWaitingAndHasNoLength)
{
    ASSERT_EQ(mkfifo(at("F").c_str(), 0600), 0);
    const int fd = files.openRead(at("F").c_str());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(files.length(fd), 0);
    EXPECT_EQ(files.close(fd), 0);
}

TEST_F(FileServicesTest, AFifoWithoutReaderIsRefusedForWritingWithoutWaiting)
{
    ASSERT_EQ(mkfifo(at("F").c_str(), 0600), 0);
    // Opening a FIFO for writing normally waits for a reader, so the call runs in another thread
    // and gets five seconds. The future's destructor waits for that thread, which is why the
    // branch below must release it before failing.
    auto opening = std::async(std::launch::async, [&] { return files.createOrTruncate(at("F").c_str()); });
    if (opening.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the blocked open go on, so that the test ends.
        const int reader = ::open(at("F").c_str(), O_RDONLY | O_NONBLOCK);
        const int fd = opening.get();
        if (fd >= 0) files.close(fd);
        if (reader >= 0) ::close(reader);
        FAIL() << "opening a FIFO nobody reads waited for a reader";
    }
    EXPECT_EQ(opening.get(), -1);

    // A non-blocking open for reading succeeds even without a writer.
    const int reader = ::open(at("F").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int fd = files.createOrTruncate(at("F").c_str());
    ASSERT_GE(fd, 0) << "with a reader the FIFO opens";
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "writes block as usual";
    EXPECT_EQ(files.write(fd, "abc", 3), 3);
    char got[4] = {};
    EXPECT_EQ(::read(reader, got, 3), 3);
    EXPECT_STREQ(got, "abc");
    EXPECT_EQ(files.close(fd), 0);
    ::close(reader);
}

TEST_F(FileServicesTest, WriteToAFullDeviceFails)
{
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const int fd = files.createOrTruncate("/dev/full");
    ASSERT_GE(fd, 0);
    // On Linux /dev/full opens like a file and refuses every write as if the disk were full.
    char block[512] = {};
    EXPECT_EQ(files.write(fd, block, 512), -1);
    EXPECT_EQ(files.close(fd), 0);
}

TEST_F(FileServicesTest, ServicesCanBeReplacedAndPutBack)
{
    struct Refusing : PosixFileServices {
        int openRead(const char*) override { return -1; }
    } refusing;
    const int w = fileCreate(at("C").c_str());
    ASSERT_GE(w, 0);
    fileClose(w);
    setFileServices(&refusing);
    EXPECT_EQ(fileOpenRead(at("C").c_str()), -1);
    // The null pointer brings the standard services back, and does so before refusing goes out of
    // scope.
    setFileServices(nullptr);
    const int r = fileOpenRead(at("C").c_str());
    EXPECT_GE(r, 0);
    fileClose(r);
}
