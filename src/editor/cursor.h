// The editing cursor: where it may stand, how the arrows move it and how the
// position under it is shown highlighted.
#pragma once
#include <cstdint>

// Where the cursor and the view stand (see screen_geometry.h for the lines and
// positions). Only this module changes them.
extern int16_t gcurrow;  // first matrix row in the view
extern int16_t gcurcol;  // first matrix column in the view
extern int16_t gcusx;  // cursor position along its line
extern int16_t gcusy;  // cursor line

// The cursor on the rows field, the view at column 1, row 1: the start of a
// run, and after every load.
void cursorToStart();
// Puts the cursor at position pos of line `line`.
void setCursor(int line, int pos);
// Puts the view's first column and row at col and row.
void setView(int col, int row);

void highlightSelection(int onoff);
// keyst: second code of an arrow key, or of Home, End, PgUp or PgDn. Returns 1
// when the view scrolled.
int moveCursor(int keyst);
