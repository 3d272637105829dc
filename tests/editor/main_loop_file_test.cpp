// The editor started on a file named on the command line.
#include "core/config_model.h"
#include "core/device_image.h"
#include "editor/main_loop.h"
#include "support/harness.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class StartWithFile : public ::testing::Test {
protected:
    Editor ed;
    RecordingBackend& user = ed.keys;
    // Later code opens files by bare names such as "a.cfg", which resolve in this directory
    // because the fixture enters it.
    ScratchDirectory scratch{"vex8-start", ScratchDirectory::Enter};

    void SetUp() override { user.recording = true; }

    // Builds an image with distinct pins numbered from 1: 2 rows and 3 columns take pins 1 to 5,
    // so no pin is used twice.
    static void writeFile(const char* name, size_t size, int rows = 2, int cols = 3)
    {
        std::vector<char> img(size, 0);
        // Keeps the write at kColsAt inside the vector; a size too small for that offset gives a
        // file of zeros.
        if (size > size_t(kColsAt)) {
            for (int i = 0; i < rows + cols; ++i) img[size_t(kPinListAt + i)] = char(i + 1);
            img[kRowsAt] = char(rows);
            img[kColsAt] = char(cols);
            img[1] = 30;  // column 1, row 1
        }
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the editor opens it.
        std::ofstream(name, std::ios::binary).write(img.data(), std::streamsize(size));
    }

    // Runs the editor on `file` until the script runs out; the quit box
    // (Esc is the last key) tells whether the start counts as saved.
    void start(const char* file)
    {
        // Esc joins the end of the script, so keys a test queued before calling start() are read
        // first.
        user.key(key::Esc);
        if (untilKeysRunOut([file] { return editorMain(file); })) ADD_FAILURE() << "the editor ended";
    }
};

const char* const kQuitSaved = " QUIT - Are you Sure? (Y) ";

}  // namespace

TEST_F(StartWithFile, AnExistingFileIsLoadedAndCountsAsSaved)
{
    writeFile("a.cfg", kImageSize);
    start("a.cfg");
    EXPECT_EQ(grows, 2);
    EXPECT_EQ(gcols, 3);
    EXPECT_EQ(chMatrix[1], 30);
    EXPECT_EQ(Editor::text(18, 3, 6), "<  2 >") << "the screen shows the loaded configuration";
    EXPECT_EQ(Editor::text(32, 16, 26), kQuitSaved);
    EXPECT_EQ(user.waits.size(), 2u) << "no message waited for a key: Esc, then the quit box";
}

TEST_F(StartWithFile, AMissingFileStartsTheDefaults)
{
    start("new.cfg");
    EXPECT_EQ(grows, 12);
    EXPECT_EQ(gcols, 12);
    EXPECT_EQ(user.waits.size(), 2u) << "no message";
    EXPECT_FALSE(fs::exists("new.cfg")) << "nothing created";
    EXPECT_EQ(Editor::text(32, 16, 26), kQuitSaved);
}

TEST_F(StartWithFile, AFileThatCannotBeLoadedShowsF4sMessageThenTheDefaults)
{
    struct Case {
        const char* name;
        const char* file;
        const char* message;
    };
    writeFile("short.cfg", 511);
    // 2 rows and 23 columns need 25 pins, one more than the 24 that the default 12 by 12 uses.
    writeFile("wide.cfg", kImageSize, 2, 23);
    // A regular file used as a directory in "plain/x.cfg" makes the open fail, unlike a merely
    // missing file, which starts the defaults with no message.
    writeFile("plain", kImageSize);
    const Case cases[] = {
        {"wrong length", "short.cfg", " Bad File Format !  (press any key)"},
        {"counts out of limits", "wide.cfg", " Bad File Format !  (press any key)"},
        {"cannot be opened", "plain/x.cfg", " Error opening File (press any key)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three cases share the fixture's editor, so the globals and the recorded waits must
        // start afresh or the count of 3 would include earlier cases.
        resetProgramState();
        user.waits.clear();
        user.key(' ');  // dismisses the message
        start(c.file);
        ASSERT_EQ(user.waits.size(), 3u) << "the message, Esc, the quit box";
        const Screen& atMessage = user.waits[0];
        EXPECT_EQ(textIn(atMessage, 37, 17, 15), "<< READ FILE >>");
        EXPECT_EQ(textIn(atMessage, 28, 18, 35), c.message);
        EXPECT_TRUE(coloursIn(atMessage, 28, 18, 35, 7, 0));
        EXPECT_EQ(grows, 12);
        EXPECT_EQ(gcols, 12);
        // wide.cfg holds 30 in this byte, so a load that copied the matrix before rejecting the
        // counts would show here.
        EXPECT_EQ(chMatrix[1], 0);
        EXPECT_EQ(Editor::text(32, 16, 26), kQuitSaved) << "after the key: the main screen and the quit box";
        EXPECT_NE(Editor::bg(22, 18), 0) << "the dialog is gone";
    }
}
