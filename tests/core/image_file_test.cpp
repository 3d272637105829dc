#include "core/image_file.h"
#include "img/img_fixture.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ImageFile : public ::testing::Test {
protected:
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
        while (dirent* e = readdir(d))
            n += std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
        closedir(d);
        return n;
    }
};

}  // namespace

TEST_F(ImageFile, WritesRefusesAndReplaces)
{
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
    ASSERT_EQ(mkdir(path("a.cfg").c_str(), 0700), 0);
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
    ASSERT_EQ(truncate(path("huge").c_str(), off_t(3) << 30), 0);
    load = loadImageFile(path("huge").c_str());
    EXPECT_EQ(load.read.status, ImageRead::WrongLength);
    EXPECT_EQ(load.read.length, int64_t(3) << 30);

    Image img = smallFixture();
    img[kColsAt] = 0;
    img[kRowsAt] = 30;
    put("counts", std::string(img.begin(), img.end()));
    resetProgramState();
    load = loadImageFile(path("counts").c_str());
    EXPECT_FALSE(load.loaded());
    EXPECT_EQ(load.read.status, ImageRead::Read);
    EXPECT_EQ(load.faults,
              (std::vector<ImageFault>{{ImageFault::ColumnCount, kColsAt, 0},
                                       {ImageFault::RowCount, kRowsAt, 30}}));
    EXPECT_EQ(gcols, 12) << "the configuration is kept";

    img = smallFixture();
    put("good", std::string(img.begin(), img.end()));
    resetProgramState();
    ASSERT_TRUE(loadImageFile(path("good").c_str()).loaded());
    EXPECT_EQ(gcols, 4);
    EXPECT_EQ(chMatrix[2 * cellIndex(4, 3) + 1], 108);
}
