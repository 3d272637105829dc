// The 512-byte device image (the encoder's memory, and a configuration file's
// content) and its conversion to and from the configuration.
#pragma once
#include "core/config_state.h"

#include <cstdint>
#include <vector>

constexpr int kImageSize = 512;
constexpr int kDataBytes = 288;  // 144 slots of flags byte + key byte
constexpr int kPinListAt = 480;  // configuration block: 480..511
constexpr int kConstantAt = 504;
constexpr int kOptionAt = 507;
constexpr int kRowsAt = 508;
constexpr int kColsAt = 509;
constexpr int kMarkerAt = 510;  // 'O', then 'K' at 511
constexpr uint8_t kConstant = 76;
constexpr uint8_t kTypematicBit = 0x40;

extern uint8_t gEEPROM[kImageSize];
// Makes the 512 bytes the device image, as they are.
void putImage(const uint8_t* image);

int colpos(int cpos);
int rowpos(int rpos);
// The slot of the data area that holds the cell of column i and row j (from
// 0) of a configuration: by the pin ranks of the column and the row. Columns
// (or rows) on one pin share their slots.
int cellSlot(const ConfigState& config, int i, int j);

// The codec, on any configuration and any 512-byte image. encodeImage writes
// the configuration into the image: the cells into the data area, the counts,
// pins and typematic into the configuration block. decodeImage makes the image
// the configuration (pins beyond the counts keep theirs, no cell stays
// hidden); an image whose counts are out of limits leaves it untouched
// (false).
void encodeImage(const ConfigState& config, uint8_t* image);
bool decodeImage(const uint8_t* image, ConfigState& config);
// The same between gEEPROM and the configuration in memory.
void loadEEPROMarray();
void readEEPROMarray();
// The image of the default configuration, marked "OK": what a new encoder
// holds.
void defaultImage(uint8_t (&image)[kImageSize]);

// Whatever keeps an image from being loaded: counts out of limits (each 1 to
// 23, together at most 24), or a column or row in use on a pin off the header
// (a byte of 0 or above 24). The pins are looked at only when the counts are
// within limits.
struct ImageFault {
    enum Kind { ColumnCount, RowCount, CountsTogether, PinOffHeader } kind;
    int address;  // the byte at fault: kColsAt, kRowsAt, or the pin's byte
    int value;  // that byte: a count as a signed byte, a pin byte as stored
    bool operator==(const ImageFault&) const = default;
};
// Every fault of the image, in order of the bytes as a load reads them: the
// columns' count, the rows' count, then the pins in use. Empty when it loads.
std::vector<ImageFault> imageFaults(const uint8_t* image);

// The bits of an image that carry a configuration, byte by byte: every bit of
// the slots its cells in use are read from, of the pins in use and of the two
// counts, and the typematic bit of the option byte. The codec neither reads
// nor needs any other bit (it may still overwrite some, such as the constant).
void imageUsedBits(const ConfigState& config, uint8_t* mask);
