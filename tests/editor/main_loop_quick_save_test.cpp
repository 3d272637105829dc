// Ctrl-S on the main screen: a save to the current file that asks nothing
// while the file is on disk as this run left it.
#include "core/config_model.h"
#include "core/device_image.h"
#include "editor/cursor.h"
#include "editor/main_loop.h"
#include "support/file_bytes.h"
#include "support/harness.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kQuitSaved = " QUIT - Are you Sure? (Y) ";
const std::string kQuitUnsaved = " Quit WITHOUT SAVING? (Y) ";
const std::string kExists = "File Exists, Overwrite ? (Y/N) >> ";

// A valid image of 2 rows and 3 columns, a key in its first cell.
Bytes smallImage()
{
    Bytes img(kImageSize, 0);
    for (int i = 0; i < 5; ++i) img[size_t(kPinListAt + i)] = uint8_t(i + 1);
    img[kRowsAt] = 2;
    img[kColsAt] = 3;
    img[1] = 30;
    return img;
}

// The modification time moved on by a few seconds, the bytes left alone.
void touch(const char* name)
{
    struct stat st {};
    ASSERT_EQ(::stat(name, &st), 0);
    const struct timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec + 5, st.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, name, times, 0), 0);
}

class QuickSave : public ::testing::Test {
protected:
    Editor ed;
    RecordingBackend& user = ed.keys;
    ScratchDirectory scratch{"vex8-quick", ScratchDirectory::Enter};

    void SetUp() override { user.recording = true; }

    void ctrlS() { user.key(key::CtrlS); }
    void saveAs(const std::string& name)
    {
        user.ext(key::F2);
        user.text(name);
        user.key(key::Enter);
    }
    // The editor from its defaults, or started on `file`, until the script runs out.
    void run(const char* file = nullptr)
    {
        if (untilKeysRunOut([file] { return editorMain(file); })) ADD_FAILURE() << "the editor ended";
    }
    void loop() { ASSERT_FALSE(ed.loop().has_value()) << "the editor ended"; }

    // Whether the program ever waited for a key with `text` at (col, row).
    bool waitedWith(int col, int row, const std::string& text) const
    {
        return std::any_of(user.waits.begin(), user.waits.end(),
                           [&](const Screen& s) { return textIn(s, col, row, int(text.size())) == text; });
    }
    // The quick save's confirmation, as the screen shows it now.
    static bool confirms(const std::string& name)
    {
        return Editor::text(37, 17, 15) == "<< SAVE FILE >>" && Editor::text(23, 18, 9) == "Saved to "
            && Editor::colours(23, 18, 9, kYellow, kBlack)
            && Editor::text(32, 18, int(name.size()) + 1) == name + " "
            && Editor::colours(32, 18, int(name.size()), kLightGrey, kBlack);
    }
    static void expectNoBox()
    {
        for (int row = 17; row <= 20; ++row) EXPECT_EQ(Editor::bg(71, row), kBlue) << "row " << row;
        EXPECT_EQ(Editor::text(13, 17, 9), "\xCC\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD") << "the grid under it";
    }
};

}  // namespace

TEST_F(QuickSave, WritesWhatF2WritesAskingNothingAndTheNextKeyActs)
{
    saveAs("a.cfg");
    user.key('+');  // 13 rows: something to save
    std::optional<Screen> confirmed;  // the screen when the confirmation showed
    user.onShow = [&] {
        if (!confirmed && confirms("a.cfg")) confirmed = snapshot();
    };
    ctrlS();
    user.ext(key::Right);  // takes the confirmation away and does what it does
    run();
    EXPECT_EQ(readBytes("a.cfg").at(kRowsAt), 13);
    ASSERT_TRUE(confirmed.has_value());
    ASSERT_GE(user.waits.size(), 2u);
    EXPECT_TRUE(user.waits[user.waits.size() - 2] == *confirmed) << "it showed until the next key";
    EXPECT_EQ(gcusx, 2);
    expectNoBox();
    EXPECT_EQ(std::set<fs::path>(fs::directory_iterator("."), {}), (std::set<fs::path>{"./a.cfg"}))
        << "no temporary file left";

    user.key(key::Esc);
    loop();
    EXPECT_EQ(Editor::text(32, 16, 26), kQuitSaved);
    user.key('n');
    saveAs("b.cfg");
    loop();
    EXPECT_EQ(readBytes("a.cfg"), readBytes("b.cfg")) << "the bytes F2 writes";
    EXPECT_FALSE(waitedWith(28, 18, kExists));
}

TEST_F(QuickSave, TheFileLoadedWithF4IsSavedBackWithoutAQuestion)
{
    writeBytes("in.cfg", smallImage());
    user.ext(key::F4);
    user.text("in.cfg");
    user.key(key::Enter);
    user.key('+');
    ctrlS();
    run();
    EXPECT_TRUE(confirms("in.cfg"));
    EXPECT_EQ(readBytes("in.cfg").at(kRowsAt), 3);
}

TEST(QuickSaveAsks, F2WithTheNameOfferedWhenTheFileChangedOnDiskOrThereIsNone)
{
    struct Case {
        const char* name;
        bool saveFirst;  // F2 to a.cfg before the change
        std::function<void()> change;
        std::string offered;  // the field's text when F2 opens
        bool exists;  // F2 then asks before replacing a file
        std::string why = "changed on disk since it was read";  // on the box's bottom row
    };
    const Bytes other(kImageSize, 0x11);
    const Case cases[] = {
        {"no current file", false, [] {}, "", false, "no file yet"},
        {"rewritten in place, as long as before", true,
         [&] {
             writeBytes("a.cfg", other);
             touch("a.cfg");
         },
         "a.cfg", true},
        {"only its time changed", true, [] { touch("a.cfg"); }, "a.cfg", true},
        {"rewritten in place, its modification time put back (touch -r)", true,
         [&] {
             struct stat st {};
             ASSERT_EQ(::stat("a.cfg", &st), 0);
             // Past the next tick of the clock that the file system stamps times by.
             std::this_thread::sleep_for(std::chrono::milliseconds(20));
             writeBytes("a.cfg", other);
             const struct timespec times[2] = {st.st_atim, st.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, "a.cfg", times, 0), 0);
         },
         "a.cfg", true},
        {"replaced by another file", true,
         [&] {
             writeBytes("new", other);
             fs::rename("new", "a.cfg");
         },
         "a.cfg", true},
        {"removed", true, [] { fs::remove("a.cfg"); }, "a.cfg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        ScratchDirectory scratch{"vex8-quick", ScratchDirectory::Enter};
        ed.keys.recording = true;
        if (c.saveFirst) {
            ed.keys.ext(key::F2);
            ed.keys.text("a.cfg");
            ed.keys.key(key::Enter);
        }
        ed.keys.key('+');
        ASSERT_FALSE(ed.run().has_value());
        c.change();
        const Bytes before = readBytes("a.cfg");

        // Then as F2: the name taken, the question where a file is there.
        const std::string field = "File Name : " + c.offered + std::string(22 - c.offered.size(), ' ');
        std::optional<Bytes> atPrompt;  // what the file held when F2 opened
        std::string why;
        ed.keys.onShow = [&] {
            if (atPrompt || Editor::text(23, 18, 34) != field) return;
            atPrompt = readBytes("a.cfg");
            why = Editor::text(23, 19, int(c.why.size()) + 1);
            EXPECT_TRUE(Editor::colours(23, 19, int(c.why.size()), kRed, kCyan));
        };
        ed.keys.key(key::CtrlS);
        if (c.offered.empty()) ed.keys.text("a.cfg");
        ed.keys.key(key::Enter);
        if (c.exists) ed.keys.key('y');
        ASSERT_FALSE(ed.loop().has_value());
        ASSERT_TRUE(atPrompt.has_value()) << "F2 never opened with that name";
        EXPECT_EQ(*atPrompt, before) << "nothing written before F2 had its answer";
        EXPECT_EQ(why, c.why + " ") << "why it asks";
        EXPECT_EQ(
            std::any_of(ed.keys.waits.begin(), ed.keys.waits.end(),
                        [&](const Screen& s) { return textIn(s, 28, 18, int(kExists.size())) == kExists; }),
            c.exists);
        EXPECT_EQ(Editor::text(23, 18, 14), "Saved to a.cfg");
        EXPECT_EQ(readBytes("a.cfg").at(kRowsAt), 13);
        // Now it is the file this run wrote: the next Ctrl-S asks nothing.
        ed.keys.key('+');
        ed.keys.key(key::CtrlS);
        ASSERT_FALSE(ed.loop().has_value());
        EXPECT_EQ(Editor::text(23, 18, 14), "Saved to a.cfg");
        EXPECT_EQ(readBytes("a.cfg").at(kRowsAt), 14);
    }
}

TEST_F(QuickSave, TheCommandLinesFileEvenOneTooLongForTheField)
{
    const std::string dir = "a_directory_with_a_long_name";
    const std::string file = dir + "/and_a_file_name_longer_than_the_field.cfg";
    fs::create_directory(dir);
    writeBytes(file, smallImage());
    user.key('+');
    ctrlS();
    run(file.c_str());
    EXPECT_EQ(readBytes(file).at(kRowsAt), 3);
    EXPECT_EQ(Editor::text(23, 18, 47), "Saved to ..." + file.substr(file.size() - 35))
        << "the name's end, where the line is too short";
    user.key(key::Esc);
    loop();
    EXPECT_EQ(Editor::text(32, 16, 26), kQuitSaved);
}

TEST_F(QuickSave, ACommandLineFileStillToBeMadeIsMadeUnlessOneCameMeanwhile)
{
    user.key('+');
    ctrlS();
    run("new.cfg");
    EXPECT_TRUE(confirms("new.cfg"));
    EXPECT_EQ(readBytes("new.cfg").at(kRowsAt), 13);

    Editor again;
    again.keys.key('+');
    ASSERT_FALSE(untilKeysRunOut([] { return editorMain("late.cfg"); }).has_value());
    writeBytes("late.cfg", smallImage());
    again.keys.key(key::CtrlS);
    ASSERT_FALSE(again.loop().has_value());
    EXPECT_EQ(Editor::text(23, 18, 20), "File Name : late.cfg");
    EXPECT_EQ(Editor::text(23, 19, 33), "changed on disk since it was read");
    EXPECT_EQ(readBytes("late.cfg"), smallImage());
}

TEST_F(QuickSave, ThePinCheckAndFailuresSaveNothing)
{
    // Two columns on one pin: the check's message, then the matrix again.
    saveAs("a.cfg");
    user.key('+');
    run();
    ColDefines[1] = ColDefines[0];
    ctrlS();
    user.key('x');
    loop();
    EXPECT_TRUE(waitedWith(15, 8, " ERROR - Same Pin Defined to more than one Column! "));
    EXPECT_EQ(readBytes("a.cfg").at(kRowsAt), 12);
    expectNoBox();

    // A FILE that cannot be made: F2's message in F2's box, until a key.
    Editor other;
    other.keys.recording = true;
    other.keys.key('+');
    other.keys.key(key::CtrlS);
    other.keys.key(' ');
    other.keys.key(key::Esc);
    ASSERT_FALSE(untilKeysRunOut([] { return editorMain("no/such/dir.cfg"); }).has_value());
    EXPECT_TRUE(std::any_of(other.keys.waits.begin(), other.keys.waits.end(), [](const Screen& s) {
        return textIn(s, 28, 18, 36) == "Error opening file!  (press any key)"
            && textIn(s, 37, 17, 15) == "<< SAVE FILE >>";
    }));
    EXPECT_EQ(Editor::text(32, 16, 26), kQuitUnsaved);
}
