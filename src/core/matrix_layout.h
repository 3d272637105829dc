// Where every cell's key lives while the counts change: chMatrix holds the
// cells in use (with the row count as the column stride), the hidden grid the
// cells of columns and rows beyond the counts, so that they come back with +.
#pragma once
#include "core/config_model.h"
#include "core/config_state.h"

// Flags byte and key byte of matrix column c, row r (0-based) while that
// column or row lies beyond the counts; 0 for every cell in use.
extern int8_t gHiddenCells[kPins][kPins][2];

// Changes the counts of a configuration to rows and columns (each 1 to 23),
// keeping every cell at its column and row: its cells are laid out anew for
// the new row count, those beyond the counts kept in its hidden grid.
void setCounts(ConfigState& config, int rows, int cols);
// The same on the configuration in memory (chMatrix and gHiddenCells).
void setCounts(int rows, int cols);
// Forgets every hidden cell (a load replaces the whole matrix).
void clearHiddenCells();
