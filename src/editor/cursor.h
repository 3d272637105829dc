// The editing cursor: where it may stand, how the arrows move it and how the
// position under it is shown highlighted.
#pragma once

void highlightSelection(int onoff);
// keyst: second code of an arrow key. Returns 1 when the view scrolled.
int moveCursor(int keyst);
