/*
 * Changes the counts without losing keys: every cell, in use or hidden, is gathered into one grid
 * by column and row, then dealt out again.
 */
#include "core/matrix_layout.h"

#include <cstring>

int8_t gHiddenCells[kPins][kPins][2];

namespace {

// Every cell of the matrix by column and row, in use or hidden.
using Grid = int8_t[kPins][kPins][2];

int bounded(int n, int limit) { return n < 1 ? 1 : (n > limit ? limit : n); }

}  // namespace

void setCounts(ConfigState& config, int rows, int cols)
{
    rows = bounded(rows, kMaxCount);
    cols = bounded(cols, kMaxCount);
    Grid all;
    std::memcpy(all, config.hidden, sizeof all);
    const int oldRows = withinPinTables(config.rows), oldCols = withinPinTables(config.cols);
    for (int c = 0; c < oldCols; ++c)
        for (int r = 0; r < oldRows; ++r) {
            // The index depends on the row count: 0-based column 2, row 1 is cell 9 with 4 rows
            // but 11 with 5, so cells can't stay where they are.
            const int cell = c * oldRows + r;
            if (cell >= kCells) continue;
            all[c][r][0] = config.cells[2 * cell];
            all[c][r][1] = config.cells[2 * cell + 1];
        }
    config.rows = int16_t(rows);
    config.cols = int16_t(cols);
    std::memset(config.cells, 0, sizeof config.cells);
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            const int cell = c * rows + r;
            // A cell with no room in the array is not zeroed in the grid, so its key is kept among
            // the hidden ones.
            if (cell >= kCells) continue;
            config.cells[2 * cell] = all[c][r][0];
            config.cells[2 * cell + 1] = all[c][r][1];
            all[c][r][0] = all[c][r][1] = 0;
        }
    std::memcpy(config.hidden, all, sizeof all);
}

void setCounts(int rows, int cols)
{
    ConfigState config = captureConfig();
    setCounts(config, rows, cols);
    restoreConfig(config);
}

void clearHiddenCells() { std::memset(gHiddenCells, 0, sizeof gHiddenCells); }
