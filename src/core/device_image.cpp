/*
 * Converts a configuration to and from the 512-byte image. Cells are not stored in matrix order:
 * encodeImage and decodeImage both place them through cellSlot, which ranks the pins, so the two
 * directions agree as long as they see the same pins and counts. imageFaults checks an image
 * before decodeImage changes anything, and imageUsedBits walks the same slots to mark which bits
 * matter. loadEEPROMarray and readEEPROMarray apply the codec to the globals and gEEPROM.
 */
#include "core/device_image.h"

#include "core/config_model.h"

#include <cstring>

uint8_t gEEPROM[kImageSize];

namespace {

// Rank of pins[x] among the first n pins, compared as signed bytes.
int pinRank(const int8_t* pins, int n, int x)
{
    if (x < 0 || x >= kPins) return 0;
    // The rank counts strictly smaller pins, so pins 5, 2, 9 rank 1, 0, 2, and equal pins get the
    // same rank.
    int rank = 0;
    for (int i = 0; i < withinPinTables(n); ++i)
        if (pins[i] < pins[x]) ++rank;
    return rank;
}

bool inRange(int count) { return count >= 1 && count <= kMaxCount; }

}  // namespace

void putImage(const uint8_t* image) { std::memcpy(gEEPROM, image, kImageSize); }

int colpos(int cpos) { return pinRank(ColDefines, gcols, cpos); }
int rowpos(int rpos) { return pinRank(RowDefines, grows, rpos); }
// Column rank 2 and row rank 3 with 12 rows give slot 2 * 12 + 3 = 27, which is bytes 54 and 55 of
// the image.
int cellSlot(const ConfigState& config, int i, int j)
{
    return pinRank(config.colPins, config.cols, i) * config.rows + pinRank(config.rowPins, config.rows, j);
}

std::vector<ImageFault> imageFaults(const uint8_t* image)
{
    std::vector<ImageFault> faults;
    // The bytes are read as signed, so a stored 200 becomes -56 and fails the range test.
    const int rows = int8_t(image[kRowsAt]), cols = int8_t(image[kColsAt]);
    if (!inRange(cols)) faults.push_back({ImageFault::ColumnCount, kColsAt, cols});
    if (!inRange(rows)) faults.push_back({ImageFault::RowCount, kRowsAt, rows});
    if (faults.empty() && rows + cols > kPins) faults.push_back({ImageFault::CountsTogether, kRowsAt, rows});
    // The pin list's length comes from the counts, so it can only be walked once they are known to
    // be in range.
    if (!faults.empty()) return faults;
    for (int at = kPinListAt; at < kPinListAt + cols + rows; ++at)
        if (image[at] == 0 || image[at] > kPins) faults.push_back({ImageFault::PinOffHeader, at, image[at]});
    return faults;
}

void encodeImage(const ConfigState& config, uint8_t* image)
{
    // Only the data area is cleared, so slots without a cell read as empty. Bytes after it that
    // are not written below keep what the caller's image held, the marker among them.
    std::memset(image, 0, kDataBytes);
    const int nc = withinPinTables(config.cols), nr = withinPinTables(config.rows);
    for (int i = 0; i < nc; ++i)
        for (int j = 0; j < nr; ++j) {
            const int cell = i * config.rows + j;
            const int slot = cellSlot(config, i, j);
            if (cell >= kCells || slot >= kCells) continue;
            image[2 * slot] = uint8_t(cellFlagsIn(config.cells, cell));
            image[2 * slot + 1] = uint8_t(cellKeyIn(config.cells, cell));
        }
    image[kConstantAt] = kConstant;
    image[kColsAt] = uint8_t(config.cols);
    image[kRowsAt] = uint8_t(config.rows);
    if (config.typematic != 0)
        image[kOptionAt] = kTypematicBit;
    else
        image[kOptionAt] &= uint8_t(~kTypematicBit);
    for (int i = 0; i < nc; ++i) image[kPinListAt + i] = uint8_t(config.colPins[i]);
    // Row pins follow directly after the last column pin: with 12 columns the first is at 492. The
    // bound on nc + j keeps the list from running into the constant at 504.
    for (int j = 0; j < nr && nc + j < kPins; ++j) image[kPinListAt + nc + j] = uint8_t(config.rowPins[j]);
}

void defaultImage(uint8_t (&image)[kImageSize])
{
    std::memset(image, 0, kImageSize);
    encodeImage(defaultConfigState(), image);
    image[kMarkerAt] = 'O';
    image[kMarkerAt + 1] = 'K';
}

bool decodeImage(const uint8_t* image, ConfigState& config)
{
    // Counts out of limits come first among the faults; pins are the loader's business.
    const std::vector<ImageFault> faults = imageFaults(image);
    // Counts that pass add up to at most 24, so there are at most 12 * 12 = 144 cells, and neither
    // cell nor slot can leave the arrays below.
    if (!faults.empty() && faults[0].kind != ImageFault::PinOffHeader) return false;
    std::memset(config.cells, 0, sizeof config.cells);
    std::memset(config.hidden, 0, sizeof config.hidden);
    config.cols = int8_t(image[kColsAt]);
    config.rows = int8_t(image[kRowsAt]);
    config.typematic = int16_t(image[kOptionAt] & kTypematicBit);
    for (int i = 0; i < config.cols; ++i) config.colPins[i] = int8_t(image[kPinListAt + i]);
    for (int j = 0; j < config.rows; ++j) config.rowPins[j] = int8_t(image[kPinListAt + config.cols + j]);
    // The counts and all pins must be in config before this loop, because cellSlot ranks them to
    // find each cell.
    for (int i = 0; i < config.cols; ++i)
        for (int j = 0; j < config.rows; ++j) {
            const int cell = i * config.rows + j, slot = cellSlot(config, i, j);
            config.cells[2 * cell] = int8_t(image[2 * slot]);
            config.cells[2 * cell + 1] = int8_t(image[2 * slot + 1]);
        }
    return true;
}

void loadEEPROMarray() { encodeImage(captureConfig(), gEEPROM); }

void readEEPROMarray()
{
    // Decoding starts from the current configuration so that the pins beyond the image's counts
    // survive; a refused image leaves the globals as they were.
    ConfigState config = captureConfig();
    if (decodeImage(gEEPROM, config)) restoreConfig(config);
}

void imageUsedBits(const ConfigState& config, uint8_t* mask)
{
    std::memset(mask, 0, kImageSize);
    const int nc = withinPinTables(config.cols), nr = withinPinTables(config.rows);
    // The slots the decode reads: with two columns (or rows) on one pin, both
    // read the slot of their rank and the rank after it is skipped.
    for (int i = 0; i < nc; ++i)
        for (int j = 0; j < nr; ++j) {
            const int slot = cellSlot(config, i, j);
            if (slot < kCells) mask[2 * slot] = mask[2 * slot + 1] = 0xFF;
        }
    const int pins = nc + nr < kPins ? nc + nr : kPins;
    std::memset(mask + kPinListAt, 0xFF, size_t(pins));
    // Only the typematic bit of the option byte counts, so two images that differ in its other
    // bits still hold the same configuration.
    mask[kOptionAt] = kTypematicBit;
    mask[kRowsAt] = mask[kColsAt] = 0xFF;
}
