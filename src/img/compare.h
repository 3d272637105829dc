// What differs between two configurations (vex8img diff).
#pragma once
#include "config/config_model.h"
#include "config/device_image.h"

#include <cstdint>
#include <string>
#include <vector>

// A loaded configuration kept aside while the next one is loaded.
struct Configuration {
    int rows, cols;
    bool typematic;
    int8_t colPins[kPins], rowPins[kPins];
    int8_t cells[2 * kCells];
    uint8_t image[kImageSize];
};

// The configuration and image in memory.
Configuration currentConfiguration();

// One line per difference: the counts, typematic, the pins of the columns and
// rows that both have, then the cells position by position ("column 3 (pin C),
// row 2 (pin N): F1 -> Shift+F1"). Empty when they are the same configuration;
// bytes outside the configuration in use are not looked at.
std::vector<std::string> configurationDifferences(const Configuration& a, const Configuration& b);
// One line per byte that differs between the two whole images.
std::vector<std::string> byteDifferences(const uint8_t* a, const uint8_t* b);
