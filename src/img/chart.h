// A configuration as a chart for people (vex8img show).
#pragma once
#include "core/config_state.h"

#include <string>

constexpr int kChartColumnsPerBlock = 7;

// "3 rows, 4 columns, typematic off": the counts and typematic in words.
std::string countsLine(const ConfigState& config);

// The counts and typematic, then the whole matrix: one column per matrix
// column headed by its number and pin letter, one table row per matrix row led
// by its number and pin letter, each cell its key with its modifiers. Up to 7
// columns side by side, more in further blocks; no line is wider than `width`
// (80 is what the layout is made for), a cell too long for its column going on
// over more lines, broken after a "+" or at a blank.
std::string chartText(const ConfigState& config, int width = 80);
