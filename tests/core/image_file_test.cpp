/*
 * Exercises saving and loading of 512-byte image files against a real scratch directory, pipes and
 * a FIFO. Saves are judged by their result, the system's error number and what the directory holds
 * afterwards. Loads are judged by the read status, the faults found and whether the editor's
 * global configuration changed. That configuration is shared by the tests, so resetCoreState runs
 * before the loads whose effect on it is checked.
 */
#include "core/image_file.h"

#include "core/editing_state.h"
#include "img/img_fixture.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

class ImageFile : public ::testing::Test {
protected:
    // Members are initialised in the order declared, so scratch must stay ahead of dir, which
    // takes its path from it.
    ScratchDirectory scratch{"vex8img-test"};
    const std::string dir = scratch.path().string();
    std::string path(const char* name) const { return dir + "/" + name; }
    std::string content(const char* name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void put(const char* name, const std::string& text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    int entries() const
    {
        int n = 0;
        DIR* d = opendir(dir.c_str());
        // readdir also returns the directory itself and its parent; skipping both makes an empty
        // directory count as 0.
        while (dirent* e = readdir(d))
            n += std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
        closedir(d);
        return n;
    }
};

}  // namespace

TEST_F(ImageFile, WritesRefusesAndReplaces)
{
    // The three saves build on each other: the first creates the file, the second meets it without
    // leave to replace and must keep its bytes, the third replaces it. The texts differ in length,
    // so leftovers of the old one would show.
    EXPECT_EQ(saveFile(path("a.cfg").c_str(), "new", 3, false).result, SaveResult::Saved);
    EXPECT_EQ(content("a.cfg"), "new");
    EXPECT_EQ(saveFile(path("a.cfg").c_str(), "other", 5, false).result, SaveResult::Exists);
    EXPECT_EQ(content("a.cfg"), "new");
    EXPECT_EQ(saveFile(path("a.cfg").c_str(), "other", 5, true).result, SaveResult::Saved);
    EXPECT_EQ(content("a.cfg"), "other");
    EXPECT_EQ(entries(), 1) << "no temporary file left";
}

// A name that cannot be replaced (a directory), a directory that is not there
// and a name too long: a failure with the system's reason, and no temporary
// file left behind.
TEST_F(ImageFile, FailedWriteSaysWhyAndLeavesNothing)
{
    // Renaming a file over a directory cannot succeed, so this gives a replacing save a target it
    // must fail on. It is also the single entry expected at the end.
    ASSERT_EQ(mkdir(path("a.cfg").c_str(), 0700), 0);
    // A 300-character name is past the usual limit of 255 bytes, and it must fail the same way
    // with and without leave to replace.
    const struct {
        std::string name;
        bool replace;
        int error;
    } cases[] = {
        {path("a.cfg"), true, EISDIR},
        {path("no/a.cfg"), false, ENOENT},
        {path(std::string(300, 'n').c_str()), false, ENAMETOOLONG},
        {path(std::string(300, 'n').c_str()), true, ENAMETOOLONG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.substr(dir.size()));
        const FileSave save = saveFile(c.name.c_str(), "new", 3, c.replace);
        EXPECT_EQ(save.result, SaveResult::CannotCreate);
        EXPECT_EQ(save.error, c.error) << std::strerror(save.error);
    }
    EXPECT_EQ(entries(), 1);
}

TEST_F(ImageFile, LoadsOnlyWhatTheEditorLoads)
{
    ImageLoad load = loadImageFile(path("none").c_str());
    EXPECT_FALSE(load.loaded());
    EXPECT_EQ(load.read.status, ImageRead::CannotOpen);
    EXPECT_EQ(load.read.error, ENOENT);
    put("short", std::string(511, '\0'));
    load = loadImageFile(path("short").c_str());
    EXPECT_FALSE(load.loaded());
    EXPECT_EQ(load.read.status, ImageRead::WrongLength);
    EXPECT_EQ(load.read.length, 511);
    // Beyond 32 bits, its real length (sparse: it takes no room).
    put("huge", "");
    // The cast comes before the shift because 3 << 30 is 3221225472, more than a signed 32-bit int
    // holds. A length kept in such an int would not come back as expected below.
    ASSERT_EQ(truncate(path("huge").c_str(), off_t(3) << 30), 0);
    load = loadImageFile(path("huge").c_str());
    EXPECT_EQ(load.read.status, ImageRead::WrongLength);
    EXPECT_EQ(load.read.length, int64_t(3) << 30);

    Image img = smallFixture();
    // The file has the right length but impossible counts, so the read itself succeeds and the
    // refusal shows in the faults. Each fault carries the offset of the byte and the value found
    // there, columns before rows.
    img[kColsAt] = 0;
    img[kRowsAt] = 30;
    put("counts", std::string(img.begin(), img.end()));
    resetCoreState();
    load = loadImageFile(path("counts").c_str());
    EXPECT_FALSE(load.loaded());
    EXPECT_EQ(load.read.status, ImageRead::Read);
    EXPECT_EQ(load.faults,
              (std::vector<ImageFault>{{ImageFault::ColumnCount, kColsAt, 0},
                                       {ImageFault::RowCount, kRowsAt, 30}}));
    EXPECT_EQ(gcols, 12) << "the configuration is kept";

    img = smallFixture();
    put("good", std::string(img.begin(), img.end()));
    resetCoreState();
    ASSERT_TRUE(loadImageFile(path("good").c_str()).loaded());
    EXPECT_EQ(gcols, 4);
    // A cell takes two neighbouring entries in chMatrix, and the + 1 picks the second of them.
    EXPECT_EQ(chMatrix[2 * cellIndex(4, 3) + 1], 108);
}

// vex8img's load: the file decoded over the configuration it is given (the
// pins beyond the file's counts stay that configuration's), and nothing of the
// editor's state touched.
TEST_F(ImageFile, DecodingLeavesTheEditorsStateAlone)
{
    const Image img = smallFixture();
    put("good", std::string(img.begin(), img.end()));
    resetCoreState();
    ConfigState base = defaultConfigState();
    base.colPins[5] = 20;  // beyond the file's 4 columns
    // Taken after the reset and before the decoding, so the comparison below would show a change
    // made by decodeImageFile alone.
    const ConfigState before = captureConfig();
    const ImageLoad load = decodeImageFile(path("good").c_str(), base, Unmeasured::Refuse);
    ASSERT_TRUE(load.loaded());
    EXPECT_EQ(load.config.cols, 4);
    EXPECT_EQ(load.config.cells[2 * cellIndex(load.config, 4, 3) + 1], 108);
    EXPECT_EQ(load.config.colPins[5], 20);
    EXPECT_TRUE(captureConfig() == before);
    for (const uint8_t b : gEEPROM) ASSERT_EQ(b, 0) << "gEEPROM is the editor's";
}

// What has no length to go by (a pipe, a FIFO): the editor refuses it unread;
// vex8img reads it, one byte beyond an image at most.
TEST_F(ImageFile, ReadsPipesOnlyWhenAsked)
{
    const Image img = smallFixture();
    struct Case {
        size_t bytes;
        ImageRead::Status status;
        int64_t length;
        bool moreThan;
    };
    // Reading stops at 513 bytes, enough to know the input is too long. So 513 and 5000 bytes give
    // the same answer, length 513 with moreThan set, while 511 is reported exactly.
    const Case cases[] = {
        {0, ImageRead::WrongLength, 0, false},     {511, ImageRead::WrongLength, 511, false},
        {512, ImageRead::Read, 0, false},          {513, ImageRead::WrongLength, 513, true},
        {5000, ImageRead::WrongLength, 513, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        for (const Unmeasured how : {Unmeasured::Read, Unmeasured::Refuse}) {
            int ends[2];
            ASSERT_EQ(pipe(ends), 0);
            std::string bytes(img.begin(), img.end());
            // Cuts the image for the short cases and pads it with x for the long ones; at 512 it
            // is the whole valid image.
            bytes.resize(c.bytes, 'x');
            // Written in full before anyone reads, from the same thread. That works because even
            // 5000 bytes fit in a Linux pipe's default buffer; a case larger than the buffer would
            // block here for ever.
            ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
            // The reader sees the end of its input only once the write end is closed. With it
            // open, the 0 and 511 byte cases would wait for more.
            close(ends[1]);
            resetCoreState();
            const ImageLoad load = loadImageHandle(ends[0], how);
            close(ends[0]);
            // Refusal does not depend on the content: even the valid 512 bytes give a wrong length
            // of 0.
            if (how == Unmeasured::Refuse) {
                EXPECT_EQ(load.read.status, ImageRead::WrongLength);
                EXPECT_EQ(load.read.length, 0);
                continue;
            }
            EXPECT_EQ(load.read.status, c.status);
            EXPECT_EQ(load.read.length, c.length);
            EXPECT_EQ(load.read.moreThan, c.moreThan);
            EXPECT_EQ(load.loaded(), c.bytes == 512);
            EXPECT_EQ(gcols, c.bytes == 512 ? 4 : 12);
        }
    }
}

// A FIFO whose writer comes late is waited for, not taken as empty.
TEST_F(ImageFile, WaitsForAFifosWriter)
{
    const Image img = smallFixture();
    const std::string fifo = path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // No writer exists yet, and an ordinary blocking open of a FIFO for reading would hang here
    // until one came.
    EXPECT_EQ(loadImageFile(fifo.c_str()).read.status, ImageRead::WrongLength) << "refused unread, no wait";
    std::thread writer([&] {
        // The pause gives the load below time to start first, so that it meets a FIFO without a
        // writer.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int fd = open(fifo.c_str(), O_WRONLY);
        if (fd < 0) return;
        [[maybe_unused]] const ssize_t n = write(fd, img.data(), img.size());
        close(fd);
    });
    resetCoreState();
    const ImageLoad load = loadImageFile(fifo.c_str(), Unmeasured::Read);
    // The thread uses img and fifo by reference, so it must end before they go out of scope.
    writer.join();
    EXPECT_TRUE(load.loaded()) << load.read.status << " " << load.read.length;
}
