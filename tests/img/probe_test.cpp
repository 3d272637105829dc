/*
 * Checks that the keys of the probe cannot be taken for one another, even where only a terminal's
 * keystrokes tell them apart, and that probeConfig turns a shape given as text into a matrix with
 * a different key in each cell. probeConfig returns an empty string on success and otherwise the
 * message that says what is wrong, so good and bad shapes are judged by the same return value. A
 * good configuration must also come through encodeImage and decodeImage unchanged.
 */
#include "img/probe.h"

#include "core/config_model.h"
#include "core/device_image.h"
#include "core/held_keys.h"
#include "core/key_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace {

// A key number, to be compared with KeyCandidate::keyNumber, not a keystroke code.
constexpr int kF7 = 118;

// The pins in use as letters: "AB" for columns on A and B.
std::string letters(const int8_t* pins, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) text += char(pinLetter(pins[i]));
    return text;
}

}  // namespace

TEST(Probe, EveryKeyIsToldApartByEveryKeySourceTheTerminalsToo)
{
    const std::vector<KeyCandidate>& keys = probeKeys();
    ASSERT_GE(keys.size(), size_t(kCells)) << "enough for the largest matrix";
    // Modifiers are part of the identity: the same key number may come again with other flags.
    std::set<std::pair<int, int>> seen;
    for (const KeyCandidate& k : keys) {
        SCOPED_TRACE(keyWithModifiers(k.flags, k.keyNumber));
        EXPECT_TRUE(seen.insert({k.flags, k.keyNumber}).second) << "twice";
        EXPECT_EQ(modifierOf(k.keyNumber), 0) << "a lone Ctrl, Alt or Shift would stand for a held button";
        EXPECT_FALSE(k.keyNumber == kF7 && k.flags == 0) << "F7 ends the key test";
        // Through a terminal: every keystroke it arrives as comes from no
        // other key of the probe, by the map from keystrokes back to keys.
        int sent[2];
        const int n = keystrokesOf(k.flags, k.keyNumber, sent);
        EXPECT_GT(n, 0) << "reaches a terminal";
        for (int i = 0; i < n; ++i) {
            KeyCandidate from[kMaxCandidates];
            // The way back may also name keys outside the probe, which do no harm; only a second
            // key of the probe would make the answer ambiguous.
            const int m = keystrokeCandidates(sent[i], from);
            for (int j = 0; j < m; ++j) {
                const bool inProbe = std::find(keys.begin(), keys.end(), from[j]) != keys.end();
                EXPECT_TRUE(!inProbe || from[j] == k)
                    << "alike: " << keyWithModifiers(from[j].flags, from[j].keyNumber);
            }
        }
    }
}

TEST(Probe, TheShapeAskedForGetsAKeyInEveryCellOnPinsThatCheck)
{
    struct Case {
        ProbeShape shape;
        int cols, rows;
        const char *colPins, *rowPins;
    };
    // A shape is rows, columns, row pins, column pins. Columns take pins from A up and rows from M
    // up; a side that needs more than 12 goes on from the far end of the other half, downwards. So
    // 23 columns use A to L, then X down to N, and leave M for the row. Letters given without a
    // count set the count, in either case.
    const Case cases[] = {
        {{}, 12, 12, "ABCDEFGHIJKL", "MNOPQRSTUVWX"},
        {{"3", "4", "", ""}, 4, 3, "ABCD", "MNO"},
        {{"2", "", "", "abc"}, 3, 2, "ABC", "MN"},
        {{"", "", "qp", "XWV"}, 3, 2, "XWV", "QP"},
        {{"1", "23", "", ""}, 23, 1, "ABCDEFGHIJKLXWVUTSRQPON", "M"},
        {{"20", "4", "", ""}, 4, 20, "ABCD", "MNOPQRSTUVWXLKJIHGFE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.colPins) + " x " + c.rowPins);
        ConfigState config;
        ASSERT_EQ(probeConfig(c.shape, config), "");
        EXPECT_EQ(config.cols, c.cols);
        EXPECT_EQ(config.rows, c.rows);
        EXPECT_EQ(letters(config.colPins, config.cols), c.colPins);
        EXPECT_EQ(letters(config.rowPins, config.rows), c.rowPins);
        EXPECT_EQ(pinCheck(config), 1);
        EXPECT_EQ(config.typematic, 0);
        std::set<std::pair<int, int>> cells;
        for (int col = 1; col <= config.cols; ++col)
            for (int row = 1; row <= config.rows; ++row) {
                const int cell = cellIndex(config, col, row);
                const int key = cellKeyIn(config.cells, cell), flags = cellFlagsIn(config.cells, cell);
                EXPECT_TRUE(isCatalogueKey(key)) << col << ", " << row;
                EXPECT_TRUE(cells.insert({flags, key}).second) << col << ", " << row;
            }
        // What is written is what the encoder and the editor read back.
        uint8_t image[kImageSize] = {};
        encodeImage(config, image);
        EXPECT_TRUE(imageFaults(image).empty());
        // Decoding starts from the defaults, not from a copy of config, so that a value missing
        // from the image cannot pass unnoticed.
        ConfigState back = defaultConfigState();
        ASSERT_TRUE(decodeImage(image, back));
        EXPECT_TRUE(sameInUse(back, config));
    }
}

TEST(Probe, AShapeThatCannotBeIsNamed)
{
    struct Case {
        ProbeShape shape;
        const char* wrong;
    };
    // Both limits matter: 13 and 12 are each within 1 to 23, but together need 25 pins.
    const Case cases[] = {
        {{"0", "", "", ""}, "--rows is 1 to 23, not 0"},
        {{"", "24", "", ""}, "--columns is 1 to 23, not 24"},
        {{"x", "", "", ""}, "--rows is 1 to 23, not x"},
        {{"12", "13", "", ""}, "13 columns and 12 rows are more than the header's 24 pins"},
        {{"", "", "", "ABY"}, "pin letters are A to X, not Y"},
        {{"", "3", "", "AB"}, "--columns 3 takes 3 pin letters, not AB"},
        {{"", "", "BC", "AB"}, "pin B is given twice"},
        {{"", "", "", "ABCDEFGHIJKLMNOPQRSTUVWX"}, "more than 23 columns"},
    };
    for (const Case& c : cases) {
        ConfigState config;
        EXPECT_EQ(probeConfig(c.shape, config), c.wrong);
    }
}
