// The keys a matrix cell can carry, their labels, and how one cell is drawn.
#pragma once

// Draws the cell with index keyPosition at the console cursor: its label in the
// current colours, its modifier marks in red.
void showKeystroke(int keyPosition);
