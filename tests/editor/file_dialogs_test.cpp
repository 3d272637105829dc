#include "core/config_model.h"
#include "core/device_image.h"
#include "editor/cursor.h"
#include "editor/file_dialogs.h"
#include "editor/main_loop.h"
#include "editor/name_field.h"
#include "platform/os/file_services.h"
#include "support/file_bytes.h"
#include "support/harness.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The texts are compared cell by cell, so the leading blank in some of them matters: it moves the
// visible text one column to the right.
const std::string kCreateError = "Error opening file!  (press any key)";
const std::string kWriteError = "Error writing file!  (press any key)";
const std::string kOpenError = " Error opening File (press any key)";
const std::string kFormatError = " Bad File Format !  (press any key)";
const std::string kReadError = " Error reading File (press any key)";
const std::string kExists = "File Exists, Overwrite ? (Y/N) >> ";

// The message line (columns 22 to 69 of row 18) holding only `msg` from column 28.
std::string messageLine(const std::string& msg)
{
    std::string line(48, ' ');
    // The replaced range is as long as the message, so the line stays 48 cells wide for messages
    // of up to 42 characters; a longer one would make it grow and no comparison could match.
    line.replace(6, msg.size(), msg);
    return line;
}

// Returns a copy, so a test can hold the image from before a dialog and compare it afterwards.
Bytes imageBytes() { return Bytes(gEEPROM, gEEPROM + kImageSize); }

// A valid image: 3 rows on pins C, Q, J and 4 columns on X, A, M, B, keys on
// the slots in use, typematic on, and something in every byte the codec skips.
Bytes sampleImage()
{
    Bytes img(kImageSize, 0);
    // The values wrap at 256: byte 0 is 3, byte 1 is 10, byte 36 is 255 and byte 37 is 6. As 7 is
    // odd, 256 neighbouring bytes all differ, so data copied to a wrong offset shows up.
    for (int i = 0; i < kImageSize; ++i) img[size_t(i)] = uint8_t(i * 7 + 3);
    // Pin numbers count from A = 1. The four columns come first (X, A, M, B), then the three rows
    // (C, Q, J), neither in ascending order, so pin order and list order can't be mistaken for
    // each other.
    const uint8_t pins[] = {24, 1, 13, 2, 3, 17, 10};
    std::copy(std::begin(pins), std::end(pins), img.begin() + kPinListAt);
    img[kRowsAt] = 3;
    img[kColsAt] = 4;
    // Bit 0x40 is the one that comes back as typematic. The other bits set here must be dropped: a
    // load gives 64, and a later save writes 0x40.
    img[kOptionAt] = 0xC3;
    // Differs from the 76 that a save writes, so the tests can tell a loaded byte from a built
    // one.
    img[kConstantAt] = 0x99;
    return img;
}

// One scripted key press: a plain character code or, with ext set, the second code of an extended
// key such as an arrow.
struct Key {
    int code;
    bool ext = false;
};

class FileDialog : public ::testing::Test {
protected:
    // The declaration order matters: user refers into ed and dir is taken from scratch, so each
    // has to follow the object it depends on.
    Editor ed;
    RecordingBackend& user = ed.keys;
    ScratchDirectory scratch{"vex8-files", ScratchDirectory::Enter};
    const fs::path& dir = scratch.path();

    void SetUp() override
    {
        // Without recording there would be no screens in waits, and lastWait() would have nothing
        // to return.
        user.recording = true;
        editorShow();
    }
    // Tests attach file services that live in their own bodies, so the pointer is cleared here and
    // can't carry over into the next test.
    void TearDown() override { attachFiles(nullptr); }

    void type(const std::string& s) { user.text(s); }
    void ext(int second) { user.ext(second); }
    void enter() { user.key(key::Enter); }

    // Runs one dialog; false when it waited for a key the script lacks.
    bool runs(bool (*dialog)()) { return untilKeysRunOut(dialog).has_value(); }

    // The screen as it stood when the last key was awaited, thus before that key took effect. For
    // a plain save it shows the complete name just before Enter. Needs at least one recorded wait,
    // and the reference holds only until the next one is added.
    const Screen& lastWait() const { return user.waits.back(); }

    // A set, because directory iteration has no fixed order. Comparing the whole set also catches
    // files that a dialog leaves behind besides the expected one.
    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    }

    // Checks that the dialog left nothing behind: rows 17 to 20, shadow included, are grey on blue
    // again, and the cursor shape and text attribute are back. The attribute 0x17 is that same
    // pair, background 1 and foreground 7.
    static void expectClosed()
    {
        for (int row = 17; row <= 20; ++row) EXPECT_TRUE(Editor::colours(20, row, 52, 7, 1)) << "row " << row;
        EXPECT_EQ(Editor::text(20, 17, 52), std::string(52, ' '));
        EXPECT_EQ(con::cursorShape(), 0);
        EXPECT_EQ(con::textAttr(), 0x17);
        // Coordinates count from the current window, so the cursor can reach column 80 only if the
        // dialog has put the full-screen window back. This moves the cursor, so a test must check
        // its position earlier.
        gotoxy(80, 25);
        EXPECT_EQ(con::cursorX(), 80) << "full-screen window";
    }
};

}  // namespace

TEST_F(FileDialog, LayoutOfBothDialogs)
{
    struct Case {
        bool (*dialog)();
        const char* title;
    };
    for (const Case& c :
         {Case{writeCFGtoFile, "<< SAVE FILE >>"}, Case{readCFGfromFile, "<< READ FILE >>"}}) {
        SCOPED_TRACE(c.title);
        editorShow();
        // With no keys queued the dialog stops at its first wait and stays on the screen, which
        // allows the live screen to be inspected here.
        ASSERT_FALSE(runs(c.dialog));
        EXPECT_EQ(Editor::text(37, 17, 15), c.title);
        EXPECT_TRUE(Editor::colours(37, 17, 15, 4, 3));
        EXPECT_EQ(Editor::bg(20, 17), 3);
        EXPECT_EQ(Editor::bg(70, 17), 3);
        for (int col : {20, 21, 70}) EXPECT_EQ(Editor::bg(col, 18), 3) << col;
        EXPECT_EQ(Editor::text(20, 19, 51), std::string(51, ' '));
        EXPECT_EQ(Editor::bg(70, 19), 3);
        // The box covers columns 20 to 70 and rows 17 to 19. Its shadow is shifted by one cell
        // each way, so column 71 is dark from row 18 on and row 20 only from column 21; cell (20,
        // 20) keeps the background.
        EXPECT_EQ(Editor::bg(71, 18), 0) << "shadow to the right";
        EXPECT_EQ(Editor::bg(21, 20), 0) << "shadow below";
        EXPECT_EQ(Editor::bg(71, 20), 0);
        EXPECT_EQ(Editor::bg(20, 20), 1);
        EXPECT_EQ(Editor::bg(72, 18), 1);
        EXPECT_EQ(Editor::text(22, 18, 48), " File Name : " + std::string(35, ' '));
        EXPECT_TRUE(Editor::colours(23, 18, 12, 14, 0));
        EXPECT_TRUE(Editor::colours(22, 18, 1, 7, 0));
        EXPECT_EQ(Editor::bg(35, 18), 0);
        EXPECT_EQ(Editor::bg(69, 18), 0);
        // The prompt takes 13 cells from column 22, so the field starts at 22 + 13 = 35.
        EXPECT_EQ(con::cursorX(), 35);
        EXPECT_EQ(con::cursorY(), 18);
        EXPECT_EQ(con::cursorShape(), 2);
        EXPECT_EQ(con::textAttr(), 0x07);
    }
}

TEST_F(FileDialog, TypingTheName)
{
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::string file;
    };
    std::vector<Key> fortyKeys;
    for (char c : forty) fortyKeys.push_back({c});
    // The field holds 34 characters. Of the 40 typed, the first 33 stay (A to Z, then 0 to 6) and
    // the other seven all land in the last cell, where the final d remains. In the Backspace row
    // the cursor goes back from behind F to D, and X replaces just that letter.
    const std::vector<Case> cases = {
        {"40 characters overtype the last cell", fortyKeys, forty.substr(0, 33) + "d"},
        {"Backspace moves without erasing",
         {{'A'}, {'B'}, {'C'}, {'D'}, {'E'}, {'F'}, {8}, {8}, {8}, {'X'}},
         "ABCXEF"},
        {"Backspace on the first cell", {{8}, {8}, {'Q'}}, "Q"},
        {"arrows and function keys are ignored",
         {{'A'}, {key::Left, true}, {key::F2, true}, {key::Delete, true}, {'B'}},
         "AB"},
        {"trailing blanks are not part of the name",
         {{'A'}, {'.'}, {'C'}, {'F'}, {'G'}, {' '}, {' '}, {' '}},
         "A.CFG"},
        {"a line feed stays on the field", {{'L'}, {10}, {'F'}}, "LF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        offerFileName("");  // a blank field, as in the first dialog of a run
        for (const Key& k : c.keys) k.ext ? ext(k.code) : user.key(k.code);
        enter();
        ASSERT_TRUE(runs(writeCFGtoFile));
        // An empty script and no pending key code show together that every key was consumed,
        // including both codes of the extended ones.
        EXPECT_EQ(user.scriptLeft(), 0u);
        EXPECT_EQ(kbhit(), 0);
        EXPECT_EQ(std::string(g_buf), c.file);
        EXPECT_EQ(textIn(lastWait(), 35, 18, int(c.file.size())), c.file) << "the field as typed";
        EXPECT_EQ(readBytes(c.file), imageBytes());
        // A name longer than the field must not wrap or spill into the row below.
        EXPECT_EQ(textIn(lastWait(), 20, 19, 51), std::string(51, ' ')) << "nothing below the field";
        expectClosed();
        // Each row has to start without the file, or the save would ask the overwrite question and
        // find no key to answer it.
        fs::remove(c.file);
    }
}

TEST_F(FileDialog, BackspaceOnTheFirstCellKeepsTheCursorThere)
{
    user.key(key::Backspace);
    ASSERT_FALSE(runs(readCFGfromFile));
    EXPECT_EQ(con::cursorX(), 35);
    EXPECT_EQ(con::cursorY(), 18);
    EXPECT_EQ(Editor::text(34, 18, 2), "  ");
    // Typed text has foreground 7 and the prompt 14, so the colour shows that the blank before the
    // field wasn't rewritten by the Backspace.
    EXPECT_EQ(Editor::fg(34, 18), 14) << "the prompt is untouched";
}

TEST_F(FileDialog, EscTouchesNothing)
{
    const Bytes old = {1, 2, 3};
    writeBytes("A.CFG", old);
    // The fill differs from anything a save would build, so an image built before Esc was noticed
    // would show.
    std::memset(gEEPROM, 0x5A, sizeof gEEPROM);
    const Bytes image = imageBytes();
    for (bool (*dialog)() : {writeCFGtoFile, readCFGfromFile}) {
        type("A.CFG");
        user.key(key::Esc);
        ASSERT_TRUE(runs(dialog));
        EXPECT_EQ(user.scriptLeft(), 0u);
        EXPECT_EQ(readBytes("A.CFG"), old);
        EXPECT_EQ(files(), std::set<std::string>{"A.CFG"});
        EXPECT_EQ(imageBytes(), image);
        EXPECT_EQ(grows, 12);
        EXPECT_EQ(gcols, 12);
        expectClosed();
    }
}

TEST_F(FileDialog, SaveWritesTheWholeImage)
{
    gcols = 2;
    grows = 3;
    gtypematic = 1;
    // Bytes 10, 13 and 26 are the ones a text-mode file could translate or take as the end of the
    // file; they have to reach the disk as they are.
    chMatrix[1] = 10;  // line ends travel unchanged
    chMatrix[3] = 13;
    chMatrix[4] = 1;
    chMatrix[5] = 26;
    // Covers bytes 288 to 479, up to the pin list at 480. A save doesn't build these, so the fill
    // must survive.
    std::memset(gEEPROM + 288, 0x0D, 192);
    type("T.CFG");
    enter();
    ASSERT_TRUE(runs(writeCFGtoFile));
    const Bytes saved = readBytes("T.CFG");
    ASSERT_EQ(saved.size(), 512u);
    EXPECT_EQ(saved, imageBytes());
    EXPECT_EQ(saved[kColsAt], 2);
    // The flag was set to 1 but is saved as bit 0x40: any value other than zero counts as on, not
    // only the 64 that a load stores.
    EXPECT_EQ(saved[kOptionAt], 0x40);
    EXPECT_EQ(saved[300], 0x0D) << "bytes the codec skips are saved as they are";
    EXPECT_EQ(saved[1], 10);
    EXPECT_EQ(saved[3], 13);
    expectClosed();
}

TEST_F(FileDialog, OverwriteQuestion)
{
    struct Case {
        const char* name;
        Key answer;
        bool overwritten;
    };
    const Case cases[] = {
        {"y", {'y'}, true},
        {"Y", {'Y'}, true},
        {"N", {'N'}, false},
        {"n", {'n'}, false},
        {"Enter", {key::Enter}, false},
        {"an arrow", {key::Up, true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Longer than an image on purpose: a save that overwrote the file without cutting it would
        // leave 88 old bytes at the end.
        const Bytes old(600, 0xAB);
        writeBytes("OLD.CFG", old);
        const auto waitsBefore = user.waits.size();
        type("OLD.CFG");
        enter();
        c.answer.ext ? ext(c.answer.code) : user.key(c.answer.code);
        ASSERT_TRUE(runs(writeCFGtoFile));
        EXPECT_EQ(user.scriptLeft(), 0u);
        EXPECT_EQ(kbhit(), 0) << "the answer is read whole";
        // One wait for each key: seven for the letters of the name, one for Enter and one for the
        // answer. A tenth would mean a further prompt.
        EXPECT_EQ(user.waits.size() - waitsBefore, 9u) << "no wait after the answer";
        EXPECT_EQ(textIn(lastWait(), 22, 18, 48), messageLine(kExists));
        EXPECT_TRUE(coloursIn(lastWait(), 22, 18, 48, 7, 0));
        EXPECT_EQ(readBytes("OLD.CFG"), c.overwritten ? imageBytes() : old);
        // Refused or accepted, the save leaves no second file, such as a temporary one, beside the
        // old file.
        EXPECT_EQ(files(), std::set<std::string>{"OLD.CFG"});
        expectClosed();
    }
}

TEST_F(FileDialog, FailuresAreReportedUntilAnyKey)
{
    struct Case {
        const char* name;
        bool (*dialog)();
        std::string typed;  // the keys after the name's Enter follow in `answer`
        std::string answer;
        std::string message;
    };
    fs::create_directory("SUB");
    writeBytes("E0", {});
    // One byte below and one above the 512 of an image, so the length has to match exactly.
    writeBytes("E511", Bytes(511, 1));
    writeBytes("E513", Bytes(513, 1));
    // Saving over SUB must fail at once. If the overwrite question came first, the single key
    // queued below would answer it, and the last recorded screen would show the question instead
    // of the error. The name of three blanks counts as empty, since trailing blanks are cut.
    const Case cases[] = {
        {"save into a missing directory", writeCFGtoFile, "NODIR/X.CFG", "", kCreateError},
        {"save over a directory, without asking", writeCFGtoFile, "SUB", "", kCreateError},
        {"save with an empty name", writeCFGtoFile, "", "", kCreateError},
        {"load a missing file", readCFGfromFile, "MISSING.CFG", "", kOpenError},
        {"load a directory", readCFGfromFile, "SUB", "", kOpenError},
        {"load with an empty name", readCFGfromFile, "   ", "", kOpenError},
        {"load an empty file", readCFGfromFile, "E0", "", kFormatError},
        {"load 511 bytes", readCFGfromFile, "E511", "", kFormatError},
        {"load 513 bytes", readCFGfromFile, "E513", "", kFormatError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        offerFileName("");  // a blank field, as in the first dialog of a run
        std::memset(gEEPROM, 0x33, sizeof gEEPROM);
        const Bytes image = imageBytes();
        type(c.typed);
        enter();
        type(c.answer);
        ext(key::Up);  // dismisses the message, both codes
        ASSERT_TRUE(runs(c.dialog));
        EXPECT_EQ(user.scriptLeft(), 0u);
        EXPECT_EQ(kbhit(), 0);
        EXPECT_EQ(textIn(lastWait(), 22, 18, 48), messageLine(c.message));
        EXPECT_TRUE(coloursIn(lastWait(), 22, 18, 48, 7, 0));
        // Only loads are held to this: a save builds the image from the configuration, so the fill
        // may be gone even when the file can't be written.
        if (c.dialog == readCFGfromFile) {
            EXPECT_EQ(imageBytes(), image);
        }
        EXPECT_EQ(grows, 12);
        EXPECT_EQ(ColDefines[0], 1);
        EXPECT_EQ(files(), (std::set<std::string>{"E0", "E511", "E513", "SUB"}));
        expectClosed();
    }
}

TEST_F(FileDialog, LoadReplacesImageAndConfiguration)
{
    const Bytes img = sampleImage();
    writeBytes("IN.CFG", img);
    // Moved off its start value, so that a load which reset the view by itself would be noticed.
    gcurcol = 2;
    type("IN.CFG");
    enter();
    ASSERT_TRUE(runs(readCFGfromFile));
    EXPECT_EQ(user.scriptLeft(), 0u) << "no message";
    EXPECT_EQ(imageBytes(), img);
    EXPECT_EQ(grows, 3);
    EXPECT_EQ(gcols, 4);
    // 0xC3 & 0x40 is 64; the masked bit is stored as it is, not reduced to 1.
    EXPECT_EQ(gtypematic, 64);
    EXPECT_EQ(ColDefines[0], 24);
    // The rows follow the four columns in the pin list, so the third row is entry 4 + 2 = 6, pin
    // J, which is 10.
    EXPECT_EQ(RowDefines[2], 10);
    // Column 2 (pin A, rank 0) and row 1 (pin C, rank 0): slot 0.
    const int cell = cellIndex(2, 1);
    // Each cell has two bytes. Slot 0 of the sample holds 3 and 10. The casts keep values above
    // 127 comparable if char is signed.
    EXPECT_EQ(uint8_t(chMatrix[2 * cell]), img[0]);
    EXPECT_EQ(uint8_t(chMatrix[2 * cell + 1]), img[1]);
    EXPECT_EQ(gcurcol, 2) << "the caller resets the view";
    expectClosed();
}

TEST_F(FileDialog, OutOfLimitImagesAreRefused)
{
    struct Case {
        int rows, cols;
    };
    // Zero is refused on either side, and so is a sum above 24: 24 + 1, 1 + 24 and 12 + 13 all
    // give 25. The last two rows have counts that turn negative when read as signed char: 0xFF
    // would be -1, and with 2 columns the sum would be a harmless-looking 1.
    for (const Case c :
         {Case{0, 12}, Case{12, 0}, Case{24, 1}, Case{1, 24}, Case{12, 13}, Case{0xFF, 2}, Case{2, 0x90}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols);
        Bytes img = sampleImage();
        img[kRowsAt] = uint8_t(c.rows);
        img[kColsAt] = uint8_t(c.cols);
        writeBytes("BAD.CFG", img);
        std::memset(gEEPROM, 0x21, sizeof gEEPROM);
        type("BAD.CFG");
        enter();
        ext(key::F4);
        ASSERT_TRUE(runs(readCFGfromFile));
        EXPECT_EQ(textIn(lastWait(), 22, 18, 48), messageLine(kFormatError));
        // A refused file must leave the image and the globals as they were, which is also why the
        // loop needs no reset between its rows.
        EXPECT_EQ(imageBytes(), Bytes(kImageSize, 0x21));
        EXPECT_EQ(grows, 12);
        EXPECT_EQ(gcols, 12);
        EXPECT_EQ(gtypematic, 0);
    }
}

TEST_F(FileDialog, ImagesWithPinsOffTheHeaderAreRefused)
{
    // sampleImage: columns on 480..483, rows on 484..486.
    struct Case {
        int at;
        uint8_t pin;
        bool refused;
    };
    // Pins run from 1 to 24, so 0 and 25 are just outside. With 4 + 3 = 7 pins in use, the list is
    // checked up to byte 486; 487 is the first byte that may hold anything.
    for (const Case c : {Case{480, 0, true}, Case{483, 25, true}, Case{484, 255, true},
                         Case{486, 0xC7, true},  // 0xC7 + 64 would be the bell as a pin letter
                         Case{487, 0, false}, Case{503, 99, false}}) {  // beyond the pins in use
        SCOPED_TRACE(testing::Message() << "byte " << c.at << " = " << int(c.pin));
        // The accepted rows load a new configuration, so the defaults checked in the refused rows
        // have to be set up again each time.
        resetProgramState();
        Bytes img = sampleImage();
        img[size_t(c.at)] = c.pin;
        writeBytes("PINS.CFG", img);
        std::memset(gEEPROM, 0x21, sizeof gEEPROM);
        type("PINS.CFG");
        enter();
        // Only a refusal shows a message. In the accepted rows this key would stay in the script
        // and fail the check for leftovers.
        if (c.refused) ext(key::F4);
        ASSERT_TRUE(runs(readCFGfromFile));
        EXPECT_EQ(user.scriptLeft(), 0u);
        if (c.refused) {
            EXPECT_EQ(textIn(lastWait(), 22, 18, 48), messageLine(kFormatError));
            EXPECT_EQ(imageBytes(), Bytes(kImageSize, 0x21));
            EXPECT_EQ(grows, 12);
            EXPECT_EQ(gcols, 12);
            EXPECT_EQ(ColDefines[0], 1);
            EXPECT_EQ(RowDefines[0], 13);
        } else {
            EXPECT_EQ(imageBytes(), img);
            EXPECT_EQ(gcols, 4);
        }
        expectClosed();
    }
}

TEST_F(FileDialog, LoadThenSaveRewritesOnlyTheBuiltBytes)
{
    const Bytes img = sampleImage();
    writeBytes("IN.CFG", img);
    // Both names are queued at once; the load stops reading after its Enter, and the save goes on
    // with the rest.
    type("IN.CFG");
    enter();
    type("OUT.CFG");
    enter();
    ASSERT_TRUE(runs(readCFGfromFile));
    ASSERT_TRUE(runs(writeCFGtoFile));
    Bytes want = img;
    // The sample has 3 x 4 = 12 keys of two bytes, so the first 24 bytes come back as loaded and
    // the remaining key data is written as zeros. Besides these, only the constant and the option
    // byte change; the pin list, its unused entries and the skipped bytes stay as in the loaded
    // file.
    std::fill(want.begin() + 2 * 12, want.begin() + kDataBytes, 0);
    want[kConstantAt] = 76;
    want[kOptionAt] = 0x40;
    EXPECT_EQ(readBytes("OUT.CFG"), want);
}

TEST_F(FileDialog, NamesAreCodePage437OnScreenAndUtf8OnDisk)
{
    const Bytes img = sampleImage();
    writeBytes("caf\xC3\xA9.cfg", img);
    type("caf");
    user.key(130);  // é in code page 437
    type(".cfg");
    enter();
    ASSERT_TRUE(runs(readCFGfromFile));
    EXPECT_EQ(user.scriptLeft(), 0u) << "no message";
    EXPECT_EQ(gcols, 4);

    // This name is shorter than the eight characters of the one before, so it also shows that
    // nothing of the old name is left in the result.
    type("\x9A");  // Ü
    type("BER");
    enter();
    ASSERT_TRUE(runs(writeCFGtoFile));
    // The literal is split because a hex escape takes in all hex digits that follow, and B and E
    // are such digits.
    EXPECT_EQ(readBytes("\xC3\x9C"
                        "BER")
                  .size(),
              512u);
    // The buffer keeps the name in the screen's code page, one byte for Ü, while the file name on
    // disk has two bytes for it.
    EXPECT_EQ(std::string(g_buf),
              "\x9A"
              "BER");

    // The pictures of the control range are glyphs in the name as well.
    user.key(1);  // ☺
    type(
        "\x7F"
        "A");  // ⌂
    enter();
    ASSERT_TRUE(runs(writeCFGtoFile));
    // Code 1 has to reach the screen cell as a glyph and not be dropped or obeyed as a control
    // code.
    EXPECT_EQ(cellIn(lastWait(), 35, 18).ch, 1);
    EXPECT_EQ(readBytes("\u263A\u2302A"), imageBytes());
    EXPECT_EQ(files(),
              (std::set<std::string>{"caf\u00E9.cfg",
                                     "\u00DC"
                                     "BER",
                                     "\u263A\u2302A"}));
}

namespace {

// File services that fail on demand, otherwise the system's, and count the
// files left open.
struct FailingFiles : PosixFileServices {
    std::optional<SaveResult> saveResult;  // what a save over the name or of a new file comes to
    int readResult = 512;  // what a read of 512 bytes reports
    int open = 0;
    SaveResult save(const char* name, const void* data, int n, bool replace) override
    {
        // A first try on an existing file, with replace false, goes on to the real service, which
        // leads the dialog to ask its question. The forced result comes only with the second call,
        // after the answer.
        if (saveResult && (replace || !fs::exists(name))) return *saveResult;
        return PosixFileServices::save(name, data, n, replace);
    }
    int openRead(const char* name) override
    {
        const int handle = PosixFileServices::openRead(name);
        if (handle >= 0) ++open;
        return handle;
    }
    int close(int handle) override
    {
        --open;
        return PosixFileServices::close(handle);
    }
    int read(int handle, void* buffer, int n) override
    {
        // The real read comes first, so the buffer is filled even when a failure is reported
        // afterwards.
        const int r = PosixFileServices::read(handle, buffer, n);
        return r == 512 ? readResult : r;
    }
};

}  // namespace

TEST_F(FileDialog, FailedSavesAreReported)
{
    struct Case {
        const char* name;
        SaveResult result;
        bool existing;
        std::string message;
    };
    const Case cases[] = {
        {"cannot create", SaveResult::CannotCreate, false, kCreateError},
        {"write fails", SaveResult::WriteFailed, false, kWriteError},
        {"cannot create on overwrite", SaveResult::CannotCreate, true, kCreateError},
        {"write fails on overwrite", SaveResult::WriteFailed, true, kWriteError},
    };
    FailingFiles failing;
    attachFiles(&failing);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        failing.saveResult = c.result;
        // A forced failure on overwrite leaves the old file in place, so it's removed here to give
        // each row its own starting state.
        fs::remove("W.CFG");
        if (c.existing) writeBytes("W.CFG", Bytes(512, 9));
        type("W.CFG");
        enter();
        if (c.existing) type("y");
        ext(key::Right);
        ASSERT_TRUE(runs(writeCFGtoFile));
        EXPECT_EQ(user.scriptLeft(), 0u);
        if (c.existing) {
            // The last two waits are the question and then the error message, so the question is
            // found one screen earlier.
            EXPECT_EQ(textIn(user.waits[user.waits.size() - 2], 22, 18, 48), messageLine(kExists));
        }
        EXPECT_EQ(textIn(lastWait(), 22, 18, 48), messageLine(c.message));
        EXPECT_TRUE(coloursIn(lastWait(), 22, 18, 48, 7, 0));
        expectClosed();
    }
}

TEST_F(FileDialog, FullFileSystemIsReported)
{
    // This Linux device accepts an open but fails writes for lack of space. It already exists, so
    // the overwrite question comes first and needs the y.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    type("/dev/full");
    enter();
    type("y");
    user.key('x');
    ASSERT_TRUE(runs(writeCFGtoFile));
    EXPECT_EQ(textIn(user.waits[user.waits.size() - 2], 22, 18, 48), messageLine(kExists));
    EXPECT_EQ(textIn(lastWait(), 22, 18, 48), messageLine(kWriteError));
}

TEST_F(FileDialog, FailedReadChangesNothing)
{
    FailingFiles failing;
    attachFiles(&failing);
    writeBytes("IN.CFG", sampleImage());
    // A short read, no data and an error. The file itself has the right length, so the dialog must
    // report a read error and not a bad format.
    for (int result : {511, 0, -1}) {
        SCOPED_TRACE(result);
        failing.readResult = result;
        std::memset(gEEPROM, 0x44, sizeof gEEPROM);
        type("IN.CFG");
        enter();
        user.key(' ');
        ASSERT_TRUE(runs(readCFGfromFile));
        EXPECT_EQ(textIn(lastWait(), 22, 18, 48), messageLine(kReadError));
        EXPECT_EQ(imageBytes(), Bytes(kImageSize, 0x44));
        EXPECT_EQ(grows, 12);
        EXPECT_EQ(gtypematic, 0);
    }
}

TEST_F(FileDialog, EveryFileOpenedIsClosed)
{
    FailingFiles counting;
    attachFiles(&counting);
    writeBytes("IN.CFG", sampleImage());
    writeBytes("SHORT", Bytes(100, 0));
    Bytes bad = sampleImage();
    bad[kRowsAt] = 30;
    writeBytes("BAD", bad);
    // Each \r is Enter and each blank dismisses a message. The three loads take different ways
    // out: success, wrong length and, with 30 rows, refused content.
    type(
        "IN.CFG\r"
        "SHORT\r "
        "BAD\r ");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runs(readCFGfromFile));
    // The first save creates the file, the second replaces it after y and the third gives up after
    // n.
    type(
        "OUT\r"
        "OUT\ry"
        "OUT\rn");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runs(writeCFGtoFile));
    // Adds the last way out of a load, a read that falls short after the file was opened.
    counting.readResult = 3;
    type("IN.CFG\r ");
    ASSERT_TRUE(runs(readCFGfromFile));
    EXPECT_EQ(user.scriptLeft(), 0u);
    EXPECT_EQ(counting.open, 0);
}

TEST_F(FileDialog, GetScreenTextCopiesCellsAndStopsAtZero)
{
    gotoxy(1, 25);
    cprintf("HELLO   ");
    getScreenText(1, 25, 8);
    EXPECT_EQ(std::string(g_buf), "HELLO   ");
    // Screen cells are pairs of character and attribute. The middle one holds character 0, which
    // ends the copied string before B.
    const uint8_t cells[] = {'A', 7, 0, 7, 'B', 7};
    puttext(1, 25, 3, 25, cells);
    getScreenText(1, 25, 3);
    EXPECT_EQ(std::string(g_buf), "A");
    // The fill shows that the terminator is really written: without it, strlen would run on past
    // the 79 cells from column 2 to 80.
    std::memset(g_buf, 'z', sizeof g_buf);
    getScreenText(2, 1, 79);
    EXPECT_EQ(std::strlen(g_buf), 79u);
    getScreenText(60, 1, 79);
    // Columns 60 to 80 are 21 cells, although 79 were asked for.
    EXPECT_EQ(std::strlen(g_buf), 21u) << "never past the screen's edge";
}

// Through the main loop: F2 behind the validation gate, F4 then the reset.
TEST_F(FileDialog, F2AndF4FromTheMainScreen)
{
    gcols = 5;
    grows = 2;
    // The first column is on pin 1 by default, so the fifth now clashes with it. The x answers
    // what the check shows instead of the save dialog.
    ColDefines[4] = 1;  // two columns on pin A: nothing is saved
    ext(key::F2);
    user.key('x');
    // The loop has no result here because it's still waiting for keys when the script ends, which
    // is how each step of this test stops.
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_TRUE(files().empty());

    ColDefines[4] = 5;
    ext(key::F2);
    type("MAIN.CFG");
    enter();
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(readBytes("MAIN.CFG"), imageBytes());
    EXPECT_EQ(Editor::ch(13, 8), 201) << "the matrix box is drawn again";
    EXPECT_EQ(Editor::bg(40, 18), 1);

    writeBytes("IN.CFG", sampleImage());
    // All four are moved off 1, so the checks after the load can only pass if the main loop resets
    // them; the dialog itself leaves them alone.
    gcusx = 3;
    gcusy = 5;
    gcurcol = 2;
    gcurrow = 2;
    ext(key::F4);
    type("IN.CFG");
    enter();
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(gcusx, 1);
    EXPECT_EQ(gcusy, 1);
    EXPECT_EQ(gcurcol, 1);
    EXPECT_EQ(gcurrow, 1);
    // The header has to show the loaded values: 3 rows, 4 columns and typematic on.
    EXPECT_EQ(Editor::text(18, 3, 6), "<  3 >");
    EXPECT_EQ(Editor::text(45, 3, 6), "<  4 >");
    EXPECT_EQ(Editor::text(66, 3, 12), "< Enabled  >");

    // A failed load resets them too.
    gcusx = 2;
    gcurcol = 3;
    ext(key::F4);
    type("NONE");
    enter();
    // Dismisses the message about the missing file, so that control returns to the main loop and
    // the reset can take place.
    user.key(' ');
    ASSERT_FALSE(ed.loop().has_value());
    EXPECT_EQ(gcusx, 1);
    EXPECT_EQ(gcurcol, 1);
}
