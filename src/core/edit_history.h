// Undo and redo of the changes to the configuration, without a limit but
// memory. A change is one key on the main screen that changed something; it
// keeps only the bytes of the configuration it changed (a load, the image
// before and after it too), some 30 bytes for a key on a cell, and the labels
// it changed (gLabels, cell_labels.h), before and after.
#pragma once

enum class EditKind { Count, Typematic, ColumnPin, RowPin, Cell, Load };

// What a change touched, for putting the cursor on it afterwards.
struct EditPlace {
    EditKind kind;
    int field;  // Count: 1 rows, 2 columns
    int col, row;  // from 1: ColumnPin col, RowPin row, Cell both
};

// Forgets every change (the start of a run).
void clearHistory();
// Around one key: beginEdit keeps the configuration and the image as they are;
// endEdit records a change when the key changed the configuration (or, for a
// load, the image too; the caller ends a load edit only for a load that took).
// True when it recorded one.
void beginEdit();
bool endEdit(const EditPlace& place);
// Put back the state before the last change (undo) or after the next one
// (redo), the image too for a load; false when there is none. `place` tells
// what the change touched.
bool undoEdit(EditPlace& place);
bool redoEdit(EditPlace& place);
