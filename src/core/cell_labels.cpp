/*
 * Wraps gLabels, passing each cell as column then row; only labelsInUse applies the current
 * counts.
 */
#include "core/cell_labels.h"

#include "core/config_model.h"

Labels gLabels;

std::string cellLabel(int col, int row) { return gLabels.label({col, row}); }

bool setCellLabel(int col, int row, std::string_view cp437) { return gLabels.setLabel({col, row}, cp437); }

Labels labelsInUse() { return gLabels.within(gcols, grows); }
