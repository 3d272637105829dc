// The labels of a configuration as text (vex8img show): one line a labelled
// cell in use, its place, its label and its key, lined up.
#pragma once
#include "core/config_state.h"
#include "core/labels.h"

#include <string>

// "labels:" and under it, cell by cell (column by column), "column 3, row 2",
// the label and the cell's key with its modifiers, in UTF-8; empty when no
// cell in use has a label.
std::string labelList(const ConfigState& config, const Labels& labels);
