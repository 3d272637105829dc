#include "core/image_file.h"

#include "img/img_fixture.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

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
        while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
        closedir(d);
        return n;
    }
};

}  // namespace

TEST_F(ImageFile, WritesRefusesAndReplaces)
{
    std::string why;
    EXPECT_EQ(writeFileSafely(path("a.cfg").c_str(), "new", 3, false, why), WriteResult::written);
    EXPECT_EQ(content("a.cfg"), "new");
    EXPECT_EQ(writeFileSafely(path("a.cfg").c_str(), "other", 5, false, why), WriteResult::exists);
    EXPECT_EQ(content("a.cfg"), "new");
    EXPECT_EQ(writeFileSafely(path("a.cfg").c_str(), "other", 5, true, why), WriteResult::written);
    EXPECT_EQ(content("a.cfg"), "other");
    EXPECT_EQ(entries(), 1) << "no temporary file left";
}

// A name that cannot be replaced (a directory) and a directory that is not
// there: a failure, with the reason, and no temporary file left behind.
TEST_F(ImageFile, FailedWriteLeavesNothing)
{
    ASSERT_EQ(mkdir(path("a.cfg").c_str(), 0700), 0);
    std::string why;
    EXPECT_EQ(writeFileSafely(path("a.cfg").c_str(), "new", 3, true, why), WriteResult::failed);
    EXPECT_EQ(why, "cannot be created");
    EXPECT_EQ(writeFileSafely(path("no/a.cfg").c_str(), "new", 3, false, why), WriteResult::failed);
    EXPECT_EQ(why, "cannot be created");
    EXPECT_EQ(entries(), 1);
}

TEST_F(ImageFile, LoadsOnlyWhatTheEditorLoads)
{
    std::string why;
    EXPECT_FALSE(loadConfigurationFile(path("none").c_str(), why));
    EXPECT_EQ(why, "No such file or directory");
    put("short", std::string(511, '\0'));
    EXPECT_FALSE(loadConfigurationFile(path("short").c_str(), why));
    EXPECT_EQ(why, "511 bytes long, not 512");

    Image img = smallFixture();
    img[kColsAt] = 0;
    img[kRowsAt] = 30;
    put("counts", std::string(img.begin(), img.end()));
    resetProgramState();
    EXPECT_FALSE(loadConfigurationFile(path("counts").c_str(), why));
    EXPECT_EQ(why, "0 columns, out of limits (1 to 23); 30 rows, out of limits (1 to 23)");
    EXPECT_EQ(gcols, 12) << "the configuration is kept";

    img = smallFixture();
    put("good", std::string(img.begin(), img.end()));
    resetProgramState();
    ASSERT_TRUE(loadConfigurationFile(path("good").c_str(), why)) << why;
    EXPECT_EQ(gcols, 4);
    EXPECT_EQ(chMatrix[2 * cellIndex(4, 3) + 1], 108);
}
