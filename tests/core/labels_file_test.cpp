/*
 * Tests how labels are kept in a text file beside the configuration file, whose name gets .labels
 * added. The fixture makes a scratch directory and two labels for each test. Writing must replace
 * the old file whole or remove it when there are no labels, and a failure must carry the system's
 * error. Reading is tested on files, a missing file, a directory, a pipe and a file beyond the
 * size limit, with problems in the text returned as warnings that carry line numbers.
 */
#include "core/labels_file.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LabelsFile : public ::testing::Test {
protected:
    // The order of these members matters: path is made from dir, and dir from scratch.
    ScratchDirectory scratch{"vex8-labels"};
    const std::string dir = scratch.path().string();
    const std::string path = labelsPathFor(dir + "/panel.cfg");
    Labels labels;
    void SetUp() override
    {
        labels.setLabel({3, 2}, "P1 Fire 1");
        // Byte 0x82 is é in code page 437, so each round trip through the file also covers a
        // character outside ASCII.
        labels.setLabel({12, 1}, "Coin \x82");
    }
    std::string content() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::set<std::string> listing() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    }
};

}  // namespace

TEST_F(LabelsFile, BesideTheConfigurationFile)
{
    EXPECT_EQ(labelsPathFor("panel.cfg"), "panel.cfg.labels");
    EXPECT_EQ(labelsPathFor("dir.d/x"), "dir.d/x.labels");
}

TEST_F(LabelsFile, WrittenSafelyAndReadBack)
{
    // An older file stands in the way on purpose: writeLabelsFile has no replace flag and must
    // overwrite it.
    std::ofstream(path) << "1,1 Old\n";
    const FileSave save = writeLabelsFile(path.c_str(), labels);
    EXPECT_EQ(save.result, SaveResult::Saved);
    EXPECT_EQ(content(), formatLabels(labels));
    EXPECT_EQ(listing(), std::set<std::string>{"panel.cfg.labels"}) << "no temporary file left";

    const LabelsRead read = readLabelsFile(path.c_str());
    EXPECT_EQ(read.status, LabelsRead::Read);
    EXPECT_EQ(read.text.labels, labels);
    EXPECT_TRUE(read.text.warnings.empty());
}

// Labels that would leave the file empty take it away; with nothing there to
// take, that is no fault either. Reading a file that is not there: no labels.
TEST_F(LabelsFile, NoLabelsNoFile)
{
    ASSERT_EQ(writeLabelsFile(path.c_str(), labels).result, SaveResult::Saved);
    // The first pass removes the file written above; the second finds nothing to remove and must
    // report success all the same.
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(writeLabelsFile(path.c_str(), Labels()).result, SaveResult::Saved);
        EXPECT_TRUE(listing().empty());
    }
    const LabelsRead read = readLabelsFile(path.c_str());
    EXPECT_EQ(read.status, LabelsRead::Missing);
    EXPECT_TRUE(read.text.labels.empty());
    EXPECT_TRUE(read.text.warnings.empty());
}

TEST_F(LabelsFile, AFailureSaysWhyAndChangesNothing)
{
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    // Both ways of changing the file are tried against the directory: replacing it with labels and
    // removing it for an empty set.
    for (const Labels& written : {labels, Labels()}) {
        const FileSave save = writeLabelsFile(path.c_str(), written);
        EXPECT_NE(save.result, SaveResult::Saved);
        EXPECT_EQ(save.error, EISDIR) << std::strerror(save.error);
        EXPECT_TRUE(fs::is_directory(path));
    }
    EXPECT_EQ(readLabelsFile(path.c_str()).status, LabelsRead::CannotOpen);
    const FileSave save = writeLabelsFile((dir + "/no/panel.cfg.labels").c_str(), labels);
    EXPECT_EQ(save.result, SaveResult::CannotCreate);
    EXPECT_EQ(save.error, ENOENT);
}

// A pipe (vex8img --labels with a process's output) is read to its end.
TEST_F(LabelsFile, ReadFromAPipe)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The formatted text has a heading line and one line for each of the two labels, so the bad
    // line is number 4.
    const std::string text = formatLabels(labels) + "bad line\n";
    // A thread of its own lets the text arrive while it is being read. Closing the end there is
    // what tells the reader that the text is complete.
    std::thread writer([&] {
        for (char c : text) ASSERT_EQ(write(ends[1], &c, 1), 1);  // in pieces, as a pipe brings it
        close(ends[1]);
    });
    const LabelsRead read = readLabelsHandle(ends[0]);
    // Joined before the read end is closed, since a write to a pipe without a reader would raise
    // SIGPIPE.
    writer.join();
    close(ends[0]);
    EXPECT_EQ(read.status, LabelsRead::Read);
    EXPECT_EQ(read.text.labels, labels);
    EXPECT_EQ(read.text.warnings, (std::vector<LabelsWarning>{{LabelsWarning::NotAPlace, 4}}));
}

// A file past the limit (a device, a wrong name) is read up to its last whole
// line within it, with a warning where reading stopped.
TEST_F(LabelsFile, ReadingStopsAtTheLimit)
{
    const std::string filler = "# " + std::string(97, '-') + "\n";  // 100 bytes
    std::string text = "3,2 P1 Fire 1\n";
    int lines = 1;
    // The loop stops as soon as the text exceeds the limit, so the last line added is the one that
    // crosses it. Counting starts at 1 for the label line, which leaves lines as the number of
    // that crossing line, where the warning must point.
    for (; text.size() <= size_t(kLabelsFileLimit); ++lines) text += filler;
    text += "4,4 Too far\n";
    std::ofstream(path, std::ios::binary) << text;
    const LabelsRead read = readLabelsFile(path.c_str());
    EXPECT_EQ(read.text.labels.label({3, 2}), "P1 Fire 1");
    EXPECT_EQ(read.text.labels.label({4, 4}), "");
    EXPECT_EQ(read.text.warnings, (std::vector<LabelsWarning>{{LabelsWarning::TooLong, lines}}));
}
