// Configurations for the vex8img tests, described as they are read: counts,
// pin letters and the cells that hold something.
#pragma once
#include "core/config_model.h"
#include "core/config_state.h"
#include "core/device_image.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <string>

using Image = std::array<uint8_t, kImageSize>;

struct CellSpec {
    int col, row, flags, key;
};

// The configuration a test shows, checks or exports, with the image it was
// loaded from or built into.
struct Fixture {
    ConfigState config = defaultConfigState();
    Image image{};
};
inline Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Gives the cell at column c, row r of the fixture's configuration its bytes.
inline void putCell(int col, int row, int flags, int key)
{
    ConfigState& config = fixture().config;
    config.cells[2 * cellIndex(config, col, row)] = int8_t(flags);
    config.cells[2 * cellIndex(config, col, row) + 1] = int8_t(key);
}

// Makes the configuration the fixture's (over the defaults and an empty image)
// and returns the image the editor builds for it.
inline Image setUp(const char* colPins, const char* rowPins, std::initializer_list<CellSpec> cells,
                   bool typematic = false)
{
    Fixture& f = fixture();
    f.config = defaultConfigState();
    f.config.cols = int16_t(std::strlen(colPins));
    f.config.rows = int16_t(std::strlen(rowPins));
    f.config.typematic = typematic ? 1 : 0;
    for (int i = 0; colPins[i]; ++i) f.config.colPins[i] = int8_t(colPins[i] - 'A' + 1);
    for (int j = 0; rowPins[j]; ++j) f.config.rowPins[j] = int8_t(rowPins[j] - 'A' + 1);
    for (const auto& c : cells) putCell(c.col, c.row, c.flags, c.key);
    f.image = {};
    encodeImage(f.config, f.image.data());
    return f.image;
}

// Makes an image the fixture's configuration, as a file load at start-up does.
inline void loadImage(const Image& img)
{
    Fixture& f = fixture();
    f.config = defaultConfigState();
    f.image = img;
    decodeImage(img.data(), f.config);
}

// Makes an image gEEPROM and the configuration in memory, as the editor's
// file load does: what vex8img is to leave alone.
inline void loadIntoMemory(const Image& img)
{
    loadImage(img);
    putImage(img.data());
    restoreConfig(fixture().config);
}

// The small fixture: 4 columns on A to D, 3 rows on M to O, a few keys.
inline Image smallFixture()
{
    return setUp(
        "ABCD", "MNO",
        {{1, 1, kModCtrl | kModAlt, 112}, {2, 2, 0, 44}, {3, 2, kModShift, 31}, {4, 3, kModCtrl, 108}});
}
