/*
 * Moves the configuration between the globals and a self-contained ConfigState value, which can be
 * kept, compared and put back. The hidden cells travel with the rest, so a capture followed by a
 * restore loses nothing.
 */
#include "core/config_state.h"

#include "core/matrix_layout.h"

#include <cstring>

ConfigState defaultConfigState()
{
    // The empty braces zero typematic, the cells and the hidden cells, leaving only the counts and
    // pins to fill in.
    ConfigState s{};
    s.rows = kDefaultRows;
    s.cols = kDefaultCols;
    defaultPins(s.colPins, s.rowPins);
    return s;
}

ConfigState captureConfig()
{
    ConfigState s;
    s.rows = grows;
    s.cols = gcols;
    s.typematic = gtypematic;
    std::memcpy(s.colPins, ColDefines, sizeof s.colPins);
    std::memcpy(s.rowPins, RowDefines, sizeof s.rowPins);
    std::memcpy(s.cells, chMatrix, sizeof s.cells);
    std::memcpy(s.hidden, gHiddenCells, sizeof s.hidden);
    return s;
}

void restoreConfig(const ConfigState& s)
{
    grows = s.rows;
    gcols = s.cols;
    gtypematic = s.typematic;
    std::memcpy(ColDefines, s.colPins, sizeof s.colPins);
    std::memcpy(RowDefines, s.rowPins, sizeof s.rowPins);
    std::memcpy(chMatrix, s.cells, sizeof s.cells);
    std::memcpy(gHiddenCells, s.hidden, sizeof s.hidden);
}

bool sameInUse(const ConfigState& a, const ConfigState& b)
{
    // Typematic is compared as on or off because decodeImage stores 64 for on where
    // switchTypematic stores 1.
    if (a.rows != b.rows || a.cols != b.cols || (a.typematic != 0) != (b.typematic != 0)) return false;
    const int cols = withinPinTables(a.cols), rows = withinPinTables(a.rows);
    if (std::memcmp(a.colPins, b.colPins, size_t(cols)) != 0) return false;
    if (std::memcmp(a.rowPins, b.rowPins, size_t(rows)) != 0) return false;
    // The same row count: the same cell numbers stand for the same places.
    const int cells = rows * cols < kCells ? rows * cols : kCells;
    // Each cell takes two bytes, so 10 rows by 5 columns compare the first 100 bytes and ignore
    // the rest.
    return std::memcmp(a.cells, b.cells, size_t(2 * cells)) == 0;
}
