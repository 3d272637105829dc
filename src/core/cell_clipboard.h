// Ctrl-C, Ctrl-X and Ctrl-V of the main screen: one cell kept aside and put
// onto another. What is kept of a cell is all in CopiedCell, so that whatever
// else a cell comes to carry is copied by adding it there.
#pragma once

struct CopiedCell {
    int flags;  // Ctrl, Shift, Alt
    int key;  // key number, 0 for none
};

// Keeps the cell (a cell number; one outside the matrix reads as empty).
void copyCell(int cell);
// Keeps the cell, then clears it; true when that changed it.
bool cutCell(int cell);
// Puts what was kept onto the cell; true when that changed it. Nothing kept
// yet (since the start of the run) changes nothing.
bool pasteCell(int cell);
// Nothing kept, as at the start of a run.
void clearCopiedCell();
