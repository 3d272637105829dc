// Configurations for the vex8img tests, described as they are read: counts,
// pin letters and the cells that hold something.
#pragma once
#include "core/config_model.h"
#include "core/device_image.h"
#include "support/harness.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <string>

using Image = std::array<uint8_t, kImageSize>;

struct CellSpec {
    int col, row, flags, key;
};

// Makes the configuration current (over the defaults and an empty image) and
// returns the image the editor builds for it.
inline Image setUp(const char* colPins, const char* rowPins, std::initializer_list<CellSpec> cells,
                   bool typematic = false)
{
    resetProgramState();
    gcols = int16_t(std::strlen(colPins));
    grows = int16_t(std::strlen(rowPins));
    gtypematic = typematic ? 1 : 0;
    for (int i = 0; colPins[i]; ++i) ColDefines[i] = int8_t(colPins[i] - 'A' + 1);
    for (int j = 0; rowPins[j]; ++j) RowDefines[j] = int8_t(rowPins[j] - 'A' + 1);
    for (const auto& c : cells) {
        chMatrix[2 * cellIndex(c.col, c.row)] = int8_t(c.flags);
        chMatrix[2 * cellIndex(c.col, c.row) + 1] = int8_t(c.key);
    }
    loadEEPROMarray();
    Image img;
    std::memcpy(img.data(), gEEPROM, kImageSize);
    return img;
}

// Makes an image the configuration in memory, as a file load does.
inline void loadImage(const Image& img)
{
    resetProgramState();
    std::memcpy(gEEPROM, img.data(), kImageSize);
    readEEPROMarray();
}

// The small fixture: 4 columns on A to D, 3 rows on M to O, a few keys.
inline Image smallFixture()
{
    return setUp(
        "ABCD", "MNO",
        {{1, 1, kModCtrl | kModAlt, 112}, {2, 2, 0, 44}, {3, 2, kModShift, 31}, {4, 3, kModCtrl, 108}});
}
