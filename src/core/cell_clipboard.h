// Ctrl-C, Ctrl-X and Ctrl-V of the main screen: one cell kept aside and put
// onto another. What is kept of a cell is all in CopiedCell, so that whatever
// else a cell comes to carry is copied by adding it there.
#pragma once
#include <string>

struct CopiedCell {
    int flags;  // Ctrl, Shift, Alt
    int key;  // key number, 0 for none
    std::string label;  // code page 437, empty for none
};

// Each takes a cell of the configuration being edited by its matrix column
// and row (from 1). Keeps the cell.
void copyCell(int col, int row);
// Keeps the cell, then clears it, its label too; true when that changed it.
bool cutCell(int col, int row);
// Puts what was kept onto the cell, its label too; true when that changed it.
// Nothing kept yet (since the start of the run) changes nothing.
bool pasteCell(int col, int row);
// Nothing kept, as at the start of a run.
void clearCopiedCell();
