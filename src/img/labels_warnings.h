// What vex8img says of a labels file: its warnings, one a line, each naming
// the line it is about.
#pragma once
#include "core/labels_text.h"

#include <string>

// "line 3: not a column,row and a label" and the like.
std::string labelsWarningText(const LabelsWarning& warning);
