// The labels of the configuration being edited, beside the configuration's
// globals: what the editor shows, edits, writes beside a file and reads back.
// A label stays with its cell when the counts change, as a key does.
#pragma once
#include "core/labels.h"

#include <string>
#include <string_view>

extern Labels gLabels;

// The label of the cell at matrix column col and row row (both from 1), code
// page 437; empty when it has none.
std::string cellLabel(int col, int row);
// Gives that cell the label, made fit (fitLabel); an empty one takes its label
// away. True when the cell's label changed.
bool setCellLabel(int col, int row, std::string_view cp437);
// The labels of the cells in use (within gcols and grows): what a file save
// writes beside the file.
Labels labelsInUse();
