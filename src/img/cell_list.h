// A configuration as a list, one line a cell in use (vex8img show --format
// list): for git's textconv, where one edited cell is one changed line.
#pragma once
#include "core/config_state.h"
#include "core/labels.h"

#include <string>
#include <vector>

// The counts and typematic (as the chart's first line), then every cell in
// use that holds a key, a modifier or a label, column by column and row by
// row: "column 1 (pin A), row 1 (pin M): Ctrl+Alt+F1", and its label after
// it in quotes where it has one ("... : Ctrl+Alt+F1 "P1 Fire 1"", "... : no
// key "Coin"").
std::vector<std::string> cellList(const ConfigState& config, const Labels& labels = Labels());
