// The view fitted to the terminal: at start-up and whenever the terminal is
// resized, the view takes the size the terminal has room for (view_size.h)
// and the console's screen that size.
#pragma once

// Fits the view to the terminal's size. True when the view's size changed:
// the cursor then stands on what it stood on (the same cell, pin or field),
// the view scrolled as little as it takes to show it, and the whole screen is
// to be drawn again.
bool fitViewToTerminal();
