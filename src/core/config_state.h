// The whole configuration as one value: to keep for undo, and to compare with
// the state last saved.
#pragma once
#include "core/config_model.h"

struct ConfigState {
    int16_t rows, cols, typematic;
    int8_t colPins[kPins], rowPins[kPins];
    int8_t cells[2 * kCells];
    int8_t hidden[kPins][kPins][2];  // the cells beyond the counts
    bool operator==(const ConfigState&) const = default;
};

// The default configuration (see defaultConfiguration) as a value.
ConfigState defaultConfigState();
// The configuration in memory as a value, and a value made the configuration
// in memory.
ConfigState captureConfig();
void restoreConfig(const ConfigState& s);
// Equal in what is in use: the counts, typematic on or off, the pins of the
// columns and rows in use and every cell in use by its column and row.
bool sameInUse(const ConfigState& a, const ConfigState& b);

// Cell number of matrix column c and row r (both from 1) with the value's row
// count as the column stride.
inline int cellIndex(const ConfigState& s, int col, int row) { return (col - 1) * s.rows + (row - 1); }
