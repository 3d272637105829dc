/*
 * Checks the messages about images, configurations and files: problems that stop a load, pins used
 * twice, keys given twice, and failed reads and saves. Load problems are looked for in the raw
 * image bytes, pin problems and key warnings in the configuration decoded or set up from them. So
 * a test asks for load problems first and goes on to the pins only when there are none. Besides
 * fixed cases with their exact text, random images compare the messages with the editor's own
 * checks.
 */
#include "img/image_problems.h"
#include "img_fixture.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <numeric>
#include <random>
#include <vector>

using Lines = std::vector<std::string>;

TEST(ImageProblems, OneMessagePerProblem)
{
    // An image that does not load is never decoded here, so a case with load messages leaves its
    // pins list empty.
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, int>> bytes;  // over the small fixture's image
        Lines load, pins;
    };
    // The pin list holds the columns and then the rows. In the small fixture offsets 0 to 3 are
    // columns 1 to 4 (pins 1 to 4, A to D) and offsets 4 to 6 are rows 1 to 3 (pins 13 to 15, M to
    // O). Writing 4 at offset 4 therefore puts row 1 on D, the pin of column 4. Counts are read as
    // signed bytes, so 0xFF comes out as -1, and 13 + 12 = 25 is too many though each count alone
    // is within its limits.
    const Case cases[] = {
        {"none", {}, {}, {}},
        {"no columns", {{kColsAt, 0}}, {"0 columns, out of limits (1 to 23)"}, {}},
        {"both counts",
         {{kColsAt, 24}, {kRowsAt, 0xFF}},
         {"24 columns, out of limits (1 to 23)", "-1 rows, out of limits (1 to 23)"},
         {}},
        {"together too many",
         {{kColsAt, 12}, {kRowsAt, 13}},
         {"13 rows and 12 columns, more than the 24 pins of the header"},
         {}},
        {"pins off the header",
         {{kPinListAt + 1, 0}, {kPinListAt + 5, 25}},
         {"column 2 is on pin byte 0, off the header (A to X)",
          "row 2 is on pin byte 25, off the header (A to X)"},
         {}},
        {"two columns", {{kPinListAt + 2, 1}}, {}, {"column 1 and column 3 are on the same pin, A"}},
        {"two rows", {{kPinListAt + 6, 13}}, {}, {"row 1 and row 3 are on the same pin, M"}},
        {"a row and a column", {{kPinListAt + 4, 4}}, {}, {"column 4 and row 1 are on the same pin, D"}},
        {"three on one pin, and another pair",
         {{kPinListAt + 1, 3}, {kPinListAt + 5, 3}, {kPinListAt + 6, 13}},
         {},
         {"column 2, column 3 and row 2 are on the same pin, C", "row 1 and row 3 are on the same pin, M"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh image for each case, so that no patched byte carries over to the next.
        Image img = smallFixture();
        for (auto [at, value] : c.bytes) img[size_t(at)] = uint8_t(value);
        EXPECT_EQ(loadProblems(img.data()), c.load);
        if (!c.load.empty()) continue;
        loadImage(img);
        EXPECT_EQ(pinProblems(fixture().config), c.pins);
    }
}

// The listing agrees with the editor: no load problem exactly when the editor's
// load checks pass, no pin problem exactly when its pin check passes.
TEST(ImageProblems, AgreeWithTheEditorsChecks)
{
    // A fixed seed gives the same images on every run, so a failing round number can be looked up
    // again.
    std::mt19937 rng(7);
    auto below = [&](int n) { return int(rng() % unsigned(n)); };
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE(round);
        Image img{};
        // Three times in four the count is 1 to 12, so two such counts never exceed the 24 pins
        // together; otherwise it is any byte, mostly out of limits.
        img[kRowsAt] = uint8_t(below(4) == 0 ? below(256) : 1 + below(12));
        img[kColsAt] = uint8_t(below(4) == 0 ? below(256) : 1 + below(12));
        for (int i = 0; i < 24; ++i)
            img[size_t(kPinListAt + i)] = uint8_t(below(8) == 0 ? below(256) : 1 + below(24));
        const bool loads = imageFaults(img.data()).empty();
        ASSERT_EQ(loadProblems(img.data()).empty(), loads);
        // Pins are compared only for images that load, as the check needs a decoded configuration.
        if (!loads) continue;
        loadImage(img);
        EXPECT_EQ(pinProblems(fixture().config).empty(), pinCheck(fixture().config) == 1);
    }
}

// Two cells with one key and the same modifiers: legal, most often a mistake.
TEST(ImageProblems, SameKeyAndModifiersTwiceIsAWarning)
{
    struct Case {
        const char* name;
        std::initializer_list<CellSpec> cells;
        Lines warnings;
    };
    // Each repeat names the first cell with that key, not the one before it, and the repeats come
    // column by column: column 1, row 3 stands ahead of column 4, row 2. Flag bits such as 0x40 do
    // not count as a difference, and key 0 is never reported, whatever its modifiers.
    const Case cases[] = {
        {"all different", {{1, 1, 0, 31}, {2, 1, 0, 32}, {1, 2, kModCtrl, 31}}, {}},
        {"twice",
         {{1, 1, kModCtrl, 31}, {3, 2, kModCtrl, 31}},
         {"column 3, row 2 has the same key as column 1, row 1: Ctrl+A"}},
        {"three times, and another pair",
         {{1, 1, 0, 112}, {2, 3, 0, 44}, {1, 3, 0, 112}, {4, 2, 0, 112}, {4, 3, 0, 44}},
         {"column 1, row 3 has the same key as column 1, row 1: F1",
          "column 4, row 2 has the same key as column 1, row 1: F1",
          "column 4, row 3 has the same key as column 2, row 3: Left Shift"}},
        {"flag bits no modifier stands for",
         {{1, 1, kModAlt | 0x40, 31}, {2, 1, kModAlt, 31}},
         {"column 2, row 1 has the same key as column 1, row 1: Alt+A"}},
        {"no key", {{1, 1, kModCtrl, 0}, {2, 1, kModCtrl, 0}}, {}},
        {"a number that names no key",
         {{1, 1, 0, 14}, {2, 2, 0, 14}},
         {"column 2, row 2 has the same key as column 1, row 1: key 14"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUp("ABCD", "MNO", c.cells);
        EXPECT_EQ(sameKeyWarnings(fixture().config), c.warnings);
    }
    // Columns 1 and 3 on one pin read the same cells: one switch, no repeat.
    setUp("ABAD", "MNO", {{1, 1, 0, 31}, {3, 1, 0, 31}, {2, 2, 0, 31}});
    // Column 3, row 1 is the same switch as column 1, row 1, so only the cell on pins B and N is a
    // repeat.
    EXPECT_EQ(sameKeyWarnings(fixture().config),
              Lines{"column 2, row 2 has the same key as column 1, row 1: A"});
}

// The reasons vex8img gives for a file that does not load or cannot be written.
TEST(ImageProblems, ReasonsForFilesAndSaves)
{
    ScratchDirectory scratch{"vex8img-test"};
    const std::string dir = scratch.path().string();
    auto put = [&](const char* name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is used.
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
        return dir + "/" + name;
    };
    auto loaded = [](const std::string& path) {
        return decodeImageFile(path.c_str(), defaultConfigState(), Unmeasured::Refuse);
    };
    EXPECT_EQ(loadProblems(loaded(dir + "/none")), Lines{"No such file or directory"});
    EXPECT_EQ(loadProblems(loaded(put("short", std::string(511, '\0')))), Lines{"511 bytes long, not 512"});
    Image img = smallFixture();
    img[kColsAt] = 0;
    img[kRowsAt] = 30;
    EXPECT_EQ(loadProblems(loaded(put("counts", std::string(img.begin(), img.end())))),
              (Lines{"0 columns, out of limits (1 to 23)", "30 rows, out of limits (1 to 23)"}));
    img = smallFixture();
    EXPECT_EQ(loadProblems(loaded(put("good", std::string(img.begin(), img.end())))), Lines{});

    // Built by hand rather than read from a pipe: 513 is one byte past the 512 allowed, and the
    // message gives no exact length.
    ImageRead stream{ImageRead::WrongLength, 0, 513, true};
    EXPECT_EQ(readProblem(stream), "more than 512 bytes long") << "a pipe is not read to its end";

    // The system's reason once, where it gave one.
    EXPECT_EQ(saveProblem({SaveResult::CannotCreate, ENAMETOOLONG}), "cannot be created: File name too long");
    EXPECT_EQ(saveProblem({SaveResult::WriteFailed, EDQUOT}), "cannot be written: Disk quota exceeded");
    // With error number 0 there is no system reason, so the colon goes too.
    EXPECT_EQ(saveProblem({SaveResult::WriteFailed, 0}), "cannot be written");
}
