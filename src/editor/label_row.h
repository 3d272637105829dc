// The label row of the main screen: while the cursor is on a labelled cell,
// its column, its row and its label ("Col 3, Row 2: P1 Fire 1"); blank
// otherwise, as the classic screen has it.
#pragma once

// Draws the row as the cursor and the labels now stand.
void showLabelRow();
