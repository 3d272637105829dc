// Ctrl-Z and Ctrl-Y on the main screen: undo and redo of the changes to the
// configuration, with the cursor put on what changed.
#pragma once
#include "config/edit_history.h"

// What a key pressed now would change: the place under the cursor, or a load
// for F4 and F5. `second` is the second code of an extended key (`first` 0).
EditPlace editPlaceFor(int first, int second);
// Puts the cursor on the place, scrolling the view as little as possible.
void showEditPlace(const EditPlace& place);
// Undoes (or redoes) one change, puts the cursor on it and redraws the whole
// screen; does nothing when there is nothing to undo (redo).
void undoKey(bool redo);
