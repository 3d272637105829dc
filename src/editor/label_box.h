// L on a matrix cell: a small box to type the cell's label, with the keys of
// the file dialogs' name field (typing over, Backspace, Enter; Esc cancels).
// An empty label takes the cell's label away.
#pragma once

// Opens the box over the lower middle of the main screen for the cell at
// matrix column col and row row, offering its label, and closes it again.
// True when Enter changed the label (gLabels, cell_labels.h).
bool runLabelBox(int col, int row);
