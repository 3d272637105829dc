#include "core/device_image.h"

#include "core/config_model.h"
#include "core/matrix_layout.h"

#include <cstring>

uint8_t gEEPROM[kImageSize];

namespace {

unsigned decodes = 0;

// Rank of pins[x] among the first n pins, compared as signed bytes.
int pinRank(const int8_t* pins, int n, int x)
{
    if (x < 0 || x >= kPins) return 0;
    int rank = 0;
    for (int i = 0; i < withinPinTables(n); ++i)
        if (pins[i] < pins[x]) ++rank;
    return rank;
}

bool inRange(int count) { return count >= 1 && count <= kMaxCount; }

}  // namespace

unsigned imageDecodes() { return decodes; }

int colpos(int cpos) { return pinRank(ColDefines, gcols, cpos); }
int rowpos(int rpos) { return pinRank(RowDefines, grows, rpos); }

int imageCountsFault(const uint8_t* image)
{
    const int rows = int8_t(image[kRowsAt]), cols = int8_t(image[kColsAt]);
    if (!inRange(cols)) return kColsAt;
    if (!inRange(rows) || rows + cols > kPins) return kRowsAt;
    return 0;
}

int imagePinsFault(const uint8_t* image)
{
    if (imageCountsFault(image) != 0) return 0;
    const int used = int8_t(image[kColsAt]) + int8_t(image[kRowsAt]);
    for (int at = kPinListAt; at < kPinListAt + used; ++at)
        if (image[at] == 0 || image[at] > kPins) return at;
    return 0;
}

void loadEEPROMarray()
{
    std::memset(gEEPROM, 0, kDataBytes);
    const int nc = withinPinTables(gcols), nr = withinPinTables(grows);
    for (int i = 0; i < nc; ++i)
        for (int j = 0; j < nr; ++j) {
            const int cell = i * grows + j;
            const int slot = colpos(i) * grows + rowpos(j);
            if (cell >= kCells || slot >= kCells) continue;
            gEEPROM[2 * slot] = uint8_t(cellFlags(cell));
            gEEPROM[2 * slot + 1] = uint8_t(cellKey(cell));
        }
    gEEPROM[kConstantAt] = kConstant;
    gEEPROM[kColsAt] = uint8_t(gcols);
    gEEPROM[kRowsAt] = uint8_t(grows);
    if (gtypematic != 0)
        gEEPROM[kOptionAt] = kTypematicBit;
    else
        gEEPROM[kOptionAt] &= uint8_t(~kTypematicBit);
    for (int i = 0; i < nc; ++i) gEEPROM[kPinListAt + i] = uint8_t(ColDefines[i]);
    for (int j = 0; j < nr && nc + j < kPins; ++j) gEEPROM[kPinListAt + nc + j] = uint8_t(RowDefines[j]);
}

void defaultImage(uint8_t (&image)[kImageSize])
{
    // No cell of the default configuration has a key: the data area stays empty.
    int8_t cols[kPins], rows[kPins];
    defaultPins(cols, rows);
    std::memset(image, 0, kImageSize);
    image[kConstantAt] = kConstant;
    image[kColsAt] = kDefaultCols;
    image[kRowsAt] = kDefaultRows;
    for (int i = 0; i < kDefaultCols; ++i) image[kPinListAt + i] = uint8_t(cols[i]);
    for (int j = 0; j < kDefaultRows; ++j) image[kPinListAt + kDefaultCols + j] = uint8_t(rows[j]);
    image[kMarkerAt] = 'O';
    image[kMarkerAt + 1] = 'K';
}

void readEEPROMarray()
{
    if (imageCountsFault(gEEPROM) != 0) return;
    ++decodes;
    std::memset(chMatrix, 0, sizeof chMatrix);
    clearHiddenCells();
    gcols = int8_t(gEEPROM[kColsAt]);
    grows = int8_t(gEEPROM[kRowsAt]);
    gtypematic = int16_t(gEEPROM[kOptionAt] & kTypematicBit);
    for (int i = 0; i < gcols; ++i) ColDefines[i] = int8_t(gEEPROM[kPinListAt + i]);
    for (int j = 0; j < grows; ++j) RowDefines[j] = int8_t(gEEPROM[kPinListAt + gcols + j]);
    for (int i = 0; i < gcols; ++i)
        for (int j = 0; j < grows; ++j) {
            const int cell = i * grows + j;
            const int slot = colpos(i) * grows + rowpos(j);
            setCellFlags(cell, gEEPROM[2 * slot]);
            setCellKey(cell, gEEPROM[2 * slot + 1]);
        }
}

void imageUsedBits(uint8_t* mask)
{
    std::memset(mask, 0, kImageSize);
    const int nc = withinPinTables(gcols), nr = withinPinTables(grows);
    const int slots = nc * nr < kCells ? nc * nr : kCells;
    std::memset(mask, 0xFF, size_t(2 * slots));
    const int pins = nc + nr < kPins ? nc + nr : kPins;
    std::memset(mask + kPinListAt, 0xFF, size_t(pins));
    mask[kOptionAt] = kTypematicBit;
    mask[kRowsAt] = mask[kColsAt] = 0xFF;
}
