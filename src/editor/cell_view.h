// How one matrix cell looks on the screen: its key's two label lines and, in
// red beside them, its modifier marks.
#pragma once

// Draws the cell with index keyPosition at the console cursor: its label in the
// current colours, its modifier marks in red on the same background. Leaves the
// text colour red and the cursor just right of the top mark.
void showKeystroke(int keyPosition);
