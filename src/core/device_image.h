// The 512-byte device image (the encoder's memory, and a configuration file's
// content) and its conversion to and from the configuration.
#pragma once
#include <cstdint>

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

int colpos(int cpos);
int rowpos(int rpos);
// Builds the image from the configuration: the cells into the data area, the
// counts, pins and typematic into the configuration block.
void loadEEPROMarray();
// The image of the default configuration, marked "OK": what a new encoder
// holds. Leaves the program's configuration and gEEPROM alone.
void defaultImage(uint8_t (&image)[kImageSize]);
// Leaves the configuration untouched when the image's counts are out of limits.
void readEEPROMarray();
// How many images readEEPROMarray has decoded in this run: a load that changed
// it replaced the configuration.
unsigned imageDecodes();

// Where the counts of an image break the limits (each 1 to 23, together at
// most 24): 0 when they do not, kColsAt when the columns byte is out of range,
// otherwise kRowsAt.
int imageCountsFault(const uint8_t* image);
// Where an image with counts within limits puts a column or row in use on a
// pin off the header (a byte of 0 or above 24): the address of the first such
// pin byte, or 0 when every pin in use is on the header.
int imagePinsFault(const uint8_t* image);

// The bits of an image that carry the configuration in memory, byte by byte:
// every bit of the slots and pins in use and of the two counts, and the
// typematic bit of the option byte. The codec neither reads nor needs any
// other bit (it may still overwrite some, such as the constant).
void imageUsedBits(uint8_t* mask);
