/*
 * Tests the conversion between the configuration globals and the device image in gEEPROM:
 * loadEEPROMarray builds the image and readEEPROMarray decodes it. Cells lie from byte 0 in order
 * of pin number, the pin list starts at 480, and the option byte and the two counts follow at 507
 * to 509. Most tests set one side, convert, and compare the other, often the whole image so that
 * stray writes show. The last two do this with random data, the final one holding imageUsedBits
 * against what the decode really reads.
 */
#include "core/config_model.h"
#include "core/device_image.h"
#include "core/editing_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

namespace {

using Image = std::array<uint8_t, kImageSize>;

// Returns a copy, so later builds and decodes do not alter what a test compares.
Image current()
{
    Image img;
    std::memcpy(img.data(), gEEPROM, kImageSize);
    return img;
}

void setImage(const Image& img) { std::memcpy(gEEPROM, img.data(), kImageSize); }

// The byte of the image's first fault when it is one of its counts, else 0.
int countsFault(const uint8_t* image)
{
    // Only the first fault is looked at, so a fault in a count has to be listed ahead of any pin
    // fault to be seen here.
    const std::vector<ImageFault> faults = imageFaults(image);
    return faults.empty() || faults[0].kind == ImageFault::PinOffHeader ? 0 : faults[0].address;
}

// An image of `fill` bytes with the given bytes set.
Image imageOf(uint8_t fill, std::initializer_list<std::pair<int, int>> bytes)
{
    Image img;
    img.fill(fill);
    for (auto [at, value] : bytes) img[size_t(at)] = uint8_t(value);
    return img;
}

void expectImage(const Image& want)
{
    const Image got = current();
    // Comparing byte by byte names each offset that differs; the casts to int make the bytes print
    // as numbers.
    for (int i = 0; i < kImageSize; ++i) EXPECT_EQ(int(got[size_t(i)]), int(want[size_t(i)])) << "byte " << i;
}

// cellIndex uses the current row count as its stride, so `grows` must be set before cells are
// placed.
void setCell(int col, int row, int flags, int key)
{
    const int cell = cellIndex(col, row);
    chMatrix[2 * cell] = int8_t(flags);
    chMatrix[2 * cell + 1] = int8_t(key);
}

class DeviceImage : public ::testing::Test {
protected:
    void SetUp() override { resetCoreState(); }
};

}  // namespace

TEST_F(DeviceImage, BuildFromTheDefaults)
{
    loadEEPROMarray();
    // Bytes 510 and 511 stay 0: the build does not write the OK mark, unlike defaultImage below.
    Image want = imageOf(0, {{504, 76}, {508, 12}, {509, 12}});
    // The default columns use pins 1 to 12 and the rows 13 to 24, so the joined list simply counts
    // up.
    for (int i = 0; i < 24; ++i) want[size_t(480 + i)] = uint8_t(i + 1);
    expectImage(want);
}

TEST_F(DeviceImage, DefaultImageIsTheDefaultsMarkedOKAndTouchesNoGlobal)
{
    // From another configuration: the default image must not depend on it.
    grows = 3;
    gcols = 2;
    chMatrix[5] = 9;
    gEEPROM[300] = 0x5A;
    uint8_t image[kImageSize];
    // A byte that defaultImage failed to write would still show 0xEE.
    std::memset(image, 0xEE, sizeof image);
    defaultImage(image);
    EXPECT_EQ(grows, 3);
    EXPECT_EQ(gcols, 2);
    EXPECT_EQ(chMatrix[5], 9);
    EXPECT_EQ(gEEPROM[300], 0x5A);
    // Still 0 from the reset; a default image made by way of gEEPROM would have left pin 1 here.
    EXPECT_EQ(gEEPROM[480], 0);

    Image want = imageOf(0, {{504, 76}, {508, 12}, {509, 12}, {510, 'O'}, {511, 'K'}});
    for (int i = 0; i < 24; ++i) want[size_t(480 + i)] = uint8_t(i + 1);
    for (int i = 0; i < kImageSize; ++i) ASSERT_EQ(int(image[i]), int(want[size_t(i)])) << "byte " << i;
}

TEST_F(DeviceImage, BuildStoresCellsInPinOrderAndKeepsUnusedBytes)
{
    struct Case {
        const char* name;
        int cols, rows;
        std::initializer_list<int> colPins, rowPins;
        std::initializer_list<std::pair<int, int>> want;  // over 0xEE, data area 0
    };
    // Cell (c, r) holds flags c, key 10 * c + r, so every slot shows its origin.
    const Case cases[] = {
        {"columns on D and A, a row on B",
         2,
         1,
         {4, 1},
         {2},
         {{0, 2},
          {1, 21},
          {2, 1},
          {3, 11},
          {480, 4},
          {481, 1},
          {482, 2},
          {504, 76},
          {507, 0xAE},
          {508, 1},
          {509, 2}}},
        {"one column, rows on E, B, H",
         1,
         3,
         {1},
         {5, 2, 8},
         {{0, 1},
          {1, 12},
          {2, 1},
          {3, 11},
          {4, 1},
          {5, 13},
          {480, 1},
          {481, 5},
          {482, 2},
          {483, 8},
          {504, 76},
          {507, 0xAE},
          {508, 3},
          {509, 1}}},
        {"1 x 1 writes two pin bytes",
         1,
         1,
         {7},
         {3},
         {{0, 1}, {1, 11}, {480, 7}, {481, 3}, {504, 76}, {507, 0xAE}, {508, 1}, {509, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetCoreState();
        gcols = int16_t(c.cols);
        grows = int16_t(c.rows);
        std::copy(c.colPins.begin(), c.colPins.end(), ColDefines);
        std::copy(c.rowPins.begin(), c.rowPins.end(), RowDefines);
        for (int col = 1; col <= c.cols; ++col)
            for (int row = 1; row <= c.rows; ++row) setCell(col, row, col, 10 * col + row);
        setImage(imageOf(0xEE, {}));
        loadEEPROMarray();
        Image want = imageOf(0xEE, c.want);
        // The build clears the data area past the cells in use. This fill also wipes the expected
        // cells set by imageOf, so the loop below puts them back.
        std::fill(want.begin(), want.begin() + kDataBytes, 0);
        for (auto [at, value] : c.want) want[size_t(at)] = uint8_t(value);
        expectImage(want);
    }
}

TEST_F(DeviceImage, TwentyThreeRowsWriteTheWholePinList)
{
    // 1 + 23 pins fill all 24 entries, the last row's pin landing in byte 503.
    gcols = 1;
    grows = 23;
    setImage(imageOf(0xEE, {}));
    loadEEPROMarray();
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(gEEPROM[480 + i], i == 0 ? ColDefines[0] : RowDefines[i - 1]) << "pin byte " << i;
}

TEST_F(DeviceImage, OptionByte)
{
    struct Case {
        int typematic;
        uint8_t before, after;
    };
    // Typematic on replaces the whole byte with 0x40, so 0x81 loses its other bits. Off clears bit
    // 6 alone: 0xC1 becomes 0x81, and 0x3F is unchanged.
    const Case cases[] = {
        {1, 0x81, 0x40}, {0, 0xC1, 0x81}, {64, 0x00, 0x40}, {0, 0x40, 0x00}, {0, 0x3F, 0x3F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.before));
        gtypematic = int16_t(c.typematic);
        gEEPROM[kOptionAt] = c.before;
        loadEEPROMarray();
        EXPECT_EQ(int(gEEPROM[kOptionAt]), int(c.after));
    }
}

TEST_F(DeviceImage, DecodeTakesTypematicAsBit6)
{
    loadEEPROMarray();
    gEEPROM[kOptionAt] = 0x40;
    readEEPROMarray();
    EXPECT_EQ(gtypematic, 64);
    // 0xBF has every bit but bit 6 set, so the other bits must not count as enabled.
    gEEPROM[kOptionAt] = 0xBF;
    readEEPROMarray();
    EXPECT_EQ(gtypematic, 0);
    gEEPROM[kOptionAt] = 0xC1;
    readEEPROMarray();
    EXPECT_EQ(gtypematic, 64);
    loadEEPROMarray();
    EXPECT_EQ(gEEPROM[kOptionAt], 0x40) << "saved again as enabled";
}

TEST_F(DeviceImage, DecodeReadsRowPinsAfterTheColumnPins)
{
    Image img = imageOf(0, {{508, 3}, {509, 5}});
    // Each pin byte tells its own offset: with 5 columns, the first row pin comes from byte 480 +
    // 5 and reads 105.
    for (int i = 0; i < 24; ++i) img[size_t(480 + i)] = uint8_t(100 + i);
    setImage(img);
    // Index 5 is the first column and index 3 the first row beyond the counts, so these marks must
    // survive the decode.
    ColDefines[5] = 55;
    RowDefines[3] = 66;
    readEEPROMarray();
    EXPECT_EQ(gcols, 5);
    EXPECT_EQ(grows, 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ColDefines[i], int8_t(100 + i));
    for (int j = 0; j < 3; ++j) EXPECT_EQ(RowDefines[j], int8_t(105 + j)) << "row pins from byte 485";
    EXPECT_EQ(ColDefines[5], 55) << "pins beyond the counts keep their values";
    EXPECT_EQ(RowDefines[3], 66);
}

TEST_F(DeviceImage, EqualPinsShareARank)
{
    gcols = 3;
    grows = 1;
    const int8_t pins[] = {5, 2, 5};
    std::copy(pins, pins + 3, ColDefines);
    // The rank is the number of smaller pins among the columns in use. Of 5, 2, 5 only the 2 is
    // below 5, so both 5s get rank 1. The default pin 4 still in the fourth entry is beyond
    // `gcols` and does not count.
    EXPECT_EQ(colpos(0), 1);
    EXPECT_EQ(colpos(1), 0);
    EXPECT_EQ(colpos(2), 1);

    // Decoding such an image gives columns 1 and 3 the cells of the rank-1 slot.
    Image img = imageOf(0,
                        {{480, 5},
                         {481, 2},
                         {482, 5},
                         {483, 9},
                         {508, 1},
                         {509, 3},
                         {0, 1},
                         {1, 40},
                         {2, 2},
                         {3, 50},
                         {4, 4},
                         {5, 60}});
    setImage(img);
    readEEPROMarray();
    // With one row, rank n reads bytes 2n and 2n + 1. Columns 1 and 3 both get 2 and 50, column 2
    // gets 1 and 40, and the slot with 4 and 60 is read by no column.
    EXPECT_EQ(chMatrix[0], 2);
    EXPECT_EQ(chMatrix[1], 50);
    EXPECT_EQ(chMatrix[2], 1);
    EXPECT_EQ(chMatrix[3], 40);
    EXPECT_EQ(chMatrix[4], 2);
    EXPECT_EQ(chMatrix[5], 50);
    EXPECT_EQ(RowDefines[0], 9);

    // Ranks compare pins as signed bytes.
    ColDefines[0] = int8_t(-3);
    // As an unsigned byte -3 would be 253 and rank 2, above both other pins.
    EXPECT_EQ(colpos(0), 0);
    EXPECT_EQ(colpos(1), 1);
}

TEST_F(DeviceImage, OutOfLimitCountsAreRefusedUnchanged)
{
    struct Case {
        int rows, cols;
        // The address of the count to blame, or 0 when the counts are accepted.
        int fault;
    };
    // Each count must be 1 to 23 and the sum at most 24. A sum too large, such as 12 + 13, is
    // blamed on the rows; when both counts are out of range by themselves, as with 0x7F twice, the
    // columns are named.
    const Case cases[] = {
        {12, 12, 0},       {23, 1, 0},         {1, 23, 0},         {1, 1, 0},
        {0, 12, kRowsAt},  {12, 0, kColsAt},   {24, 1, kRowsAt},   {1, 24, kColsAt},
        {12, 13, kRowsAt}, {0xFF, 5, kRowsAt}, {5, 0x80, kColsAt}, {0x7F, 0x7F, kColsAt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols);
        resetCoreState();
        // A mark for the refused cases: the image is filled with 1, so a decode that went ahead
        // would replace key 30.
        setCell(1, 1, 1, 30);
        // All pins in this image are 1 as well, so the accepted cases also show that colliding
        // pins do not stop a decode.
        Image img = imageOf(0x01, {{508, c.rows}, {509, c.cols}});
        setImage(img);
        EXPECT_EQ(countsFault(gEEPROM), c.fault);
        readEEPROMarray();
        if (c.fault == 0) {
            EXPECT_EQ(grows, c.rows);
            EXPECT_EQ(gcols, c.cols);
        } else {
            EXPECT_EQ(grows, 12);
            EXPECT_EQ(gcols, 12);
            EXPECT_EQ(ColDefines[0], 1);
            EXPECT_EQ(chMatrix[1], 30);
            EXPECT_EQ(gtypematic, 0);
        }
        EXPECT_EQ(current(), img) << "the decode never writes the image";
    }
}

// For random valid configurations: decode after build gives the configuration
// back, and build after decode rewrites only the bytes the build owns.
TEST_F(DeviceImage, RoundTripsOfRandomConfigurations)
{
    // The fixed seed gives the same draws on every run, so a failing round can be repeated.
    std::mt19937 rng(20261222);
    auto below = [&](int n) { return int(rng() % unsigned(n)); };
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE(round);
        resetCoreState();
        const int rows = 1 + below(23);
        // Keeps the sum within 24: 23 rows leave below(1), which is 0, and so one column.
        const int cols = 1 + below(24 - rows);
        const int n = rows * cols;
        std::array<int8_t, 24> pins;
        // Shuffling 1 to 24 gives distinct pins. Equal pins would share a rank and the cells could
        // not all come back.
        std::iota(pins.begin(), pins.end(), int8_t(1));
        std::shuffle(pins.begin(), pins.end(), rng);

        // Decode after build.
        grows = int16_t(rows);
        gcols = int16_t(cols);
        gtypematic = int16_t(below(3));
        // Both lists are filled with random bytes first and then overwritten for the counts in
        // use, so the entries beyond them hold junk that must not matter.
        for (int i = 0; i < 24; ++i) ColDefines[i] = int8_t(below(256));
        for (int i = 0; i < 24; ++i) RowDefines[i] = int8_t(below(256));
        std::copy(pins.begin(), pins.begin() + cols, ColDefines);
        std::copy(pins.begin() + cols, pins.begin() + cols + rows, RowDefines);
        for (auto& b : chMatrix) b = int8_t(below(256));
        for (auto& b : gEEPROM) b = uint8_t(below(256));
        int8_t cells[2 * kCells], colPins[24], rowPins[24];
        std::memcpy(cells, chMatrix, sizeof cells);
        std::memcpy(colPins, ColDefines, sizeof colPins);
        std::memcpy(rowPins, RowDefines, sizeof rowPins);
        const bool typematic = gtypematic != 0;
        loadEEPROMarray();
        // Spoils the globals so that the values checked below can come only from the decode.
        std::memset(chMatrix, 0x55, sizeof chMatrix);
        grows = gcols = 7;
        gtypematic = 0;
        readEEPROMarray();
        ASSERT_EQ(grows, rows);
        ASSERT_EQ(gcols, cols);
        // Only on or off survives the trip: 1 and 2 both come back as 64.
        EXPECT_EQ(gtypematic, typematic ? 64 : 0);
        EXPECT_TRUE(std::equal(colPins, colPins + cols, ColDefines));
        EXPECT_TRUE(std::equal(rowPins, rowPins + rows, RowDefines));
        EXPECT_TRUE(std::equal(cells, cells + 2 * n, chMatrix)) << "cells in use";
        // The decode must clear the cells past rows * cols, which held 0x55 until then.
        EXPECT_TRUE(std::all_of(chMatrix + 2 * n, chMatrix + 2 * kCells, [](int8_t b) { return b == 0; }));

        // Build after decode.
        Image img;
        // Random bytes everywhere, so any byte the build should keep shows up if it is written.
        for (auto& b : img) b = uint8_t(below(256));
        img[kRowsAt] = uint8_t(rows);
        img[kColsAt] = uint8_t(cols);
        std::copy(pins.begin(), pins.begin() + cols + rows, img.begin() + kPinListAt);
        setImage(img);
        readEEPROMarray();
        loadEEPROMarray();
        Image want = img;
        // From here `want` gets the bytes the build owns: zeros after the cells in use, the
        // constant, and the option byte. With bit 6 clear that byte already stays as it is, so
        // only the enabled case needs a change.
        std::fill(want.begin() + 2 * n, want.begin() + kDataBytes, 0);
        want[kConstantAt] = kConstant;
        if (img[kOptionAt] & kTypematicBit) want[kOptionAt] = kTypematicBit;
        EXPECT_EQ(current(), want);
    }
}

// The used bits are exactly those the decode depends on: changing any other bit
// of an image that loads (pins that collide included) decodes to the same
// configuration, changing any used bit to another one (or to counts out of
// limits).
TEST_F(DeviceImage, UsedBitsAreWhatTheDecodeReads)
{
    struct Decoded {
        int rows, cols;
        bool typematic;
        std::array<int8_t, 24> colPins, rowPins;
        std::array<int8_t, 2 * kCells> cells;
        bool operator==(const Decoded&) const = default;
    };
    auto decode = [](const Image& img) {
        setImage(img);
        // Parts beyond the counts stay 0 here, so leftovers in the globals cannot make two equal
        // decodes differ.
        Decoded d{};
        // Refused counts give an all-zero result, which never equals an accepted one because that
        // has at least one row.
        if (countsFault(gEEPROM) != 0) return d;
        readEEPROMarray();
        d.rows = grows;
        d.cols = gcols;
        d.typematic = gtypematic != 0;
        std::copy(ColDefines, ColDefines + gcols, d.colPins.begin());
        std::copy(RowDefines, RowDefines + grows, d.rowPins.begin());
        std::copy(chMatrix, chMatrix + 2 * grows * gcols, d.cells.begin());
        return d;
    };
    std::mt19937 rng(512);
    auto below = [&](int n) { return int(rng() % unsigned(n)); };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        resetCoreState();
        const int rows = 1 + below(23), cols = 1 + below(24 - rows);
        Image img;
        for (auto& b : img) b = uint8_t(below(256));
        img[kRowsAt] = uint8_t(rows);
        img[kColsAt] = uint8_t(cols);
        std::iota(img.begin() + kPinListAt, img.begin() + kPinListAt + 24, uint8_t(1));
        // Only the pins in use are shuffled; they stay distinct until the next step copies some
        // over others.
        std::shuffle(img.begin() + kPinListAt, img.begin() + kPinListAt + rows + cols, rng);
        // Every other round, pins that collide (a file the editor loads but does
        // not save): the decode reads one slot twice and skips the next.
        for (int n = round % 2 ? 1 + below(3) : 0; n > 0; --n)
            img[size_t(kPinListAt + below(rows + cols))] = img[size_t(kPinListAt + below(rows + cols))];
        const Decoded want = decode(img);
        uint8_t mask[kImageSize];
        // Must follow decode(img) directly: captureConfig reads the globals that decode has just
        // filled, and the next decode replaces them.
        imageUsedBits(captureConfig(), mask);

        Image other = img;
        // The inverted mask keeps the random flips to bits not marked as used; used bits are XORed
        // with 0 and stay.
        for (int i = 0; i < kImageSize; ++i) other[size_t(i)] ^= uint8_t(below(256)) & uint8_t(~mask[i]);
        EXPECT_EQ(decode(other), want) << "an unused bit changed the configuration";

        std::vector<std::pair<int, int>> used;
        for (int i = 0; i < kImageSize; ++i)
            for (int bit = 0; bit < 8; ++bit)
                if (mask[i] & (1 << bit)) used.emplace_back(i, bit);
        // Picks one used bit at random. Flipping a bit of a count may push it out of limits; the
        // all-zero result then still differs from `want`.
        const auto [at, bit] = used[size_t(below(int(used.size())))];
        Image flipped = img;
        flipped[size_t(at)] ^= uint8_t(1 << bit);
        EXPECT_NE(decode(flipped), want) << "byte " << at << " bit " << bit << " is not used";
    }
}
