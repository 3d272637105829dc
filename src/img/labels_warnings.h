// What vex8img says of a labels file: its warnings, one a line, each naming
// the line it is about.
#pragma once
#include "core/config_state.h"
#include "core/labels_text.h"

#include <string>
#include <vector>

// What is wrong, without the line: "not a column,row and a label" and the like.
std::string labelsWarningWhat(const LabelsWarning& warning);
// "line 3: not a column,row and a label" and the like.
std::string labelsWarningText(const LabelsWarning& warning);

// One line per label of the text for a cell outside the configuration's
// matrix, which no cell in use shows: "line 5: column 13, row 2 is outside
// the matrix of 12 columns and 12 rows".
std::vector<std::string> labelsOutsideMatrix(const LabelsText& text, const ConfigState& config);
