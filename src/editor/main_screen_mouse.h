// What the mouse does on the main screen.
#pragma once
#include "platform/console/console.h"

// Acts on a mouse keystroke of the main screen. A click on a top field, a
// column or row pin or a visible cell moves the cursor there and gives 0;
// otherwise the result is the keystroke that the mouse stands for, to be
// dispatched as if typed: Enter for a click on the cell under the cursor,
// Esc or F1 to F5 for a click on a menu item, Up or Down for the wheel; 0
// for anything else.
int mainScreenMouse(const con::MouseEvent& e);
