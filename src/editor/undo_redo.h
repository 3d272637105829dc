// Ctrl-Z and Ctrl-Y on the main screen: undo and redo of the changes to the
// configuration, with the cursor put on what changed.
#pragma once
#include "core/edit_history.h"

// What a keystroke (as readKeystroke gives it) pressed now would change: the
// place under the cursor, or a load for F4 and F5.
EditPlace editPlaceFor(int keystroke);
// Puts the cursor on the place, scrolling the view as little as possible.
void showEditPlace(const EditPlace& place);
// Undoes (or redoes) one change, puts the cursor on it and redraws the whole
// screen; does nothing when there is nothing to undo (redo).
void undoKey(bool redo);
