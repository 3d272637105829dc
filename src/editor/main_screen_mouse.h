// What the mouse does on the main screen, and where it counts elsewhere.
//
// The policy: only a press of the left button with no Shift, Alt or Ctrl held
// is a click; other buttons (the middle one pastes in X) and modified presses
// are dropped before any reader sees them, everywhere, and are no part of a
// double click. Every click and wheel step reaches the console's input queue as
// a mouse event, in its place among the keys: a reader of keystrokes takes it
// as the extended keystroke 0, key::Mouse, so that every wait for any key
// takes a click as a key, and the screens that understand the mouse read the
// whole input (con::readInput()). Where a screen reads with readKeystroke(),
// readInput() or getch(), the wheel and the second press of a double click
// (and every further press of a quick series) are dropped: they are not
// clicks of their own. Only a reader of con::readInputWithWheel() (the main
// screen) gets them, and a double click only when it took the first press
// the same way; to it a third press is a first one again, while elsewhere it
// is dropped, so that a double click that opened the picture cannot pick a key
// with its third press. While the encoder is asked (from the probe to the
// outcome's wait for a key), con::setMouseIgnored drops every click as it
// comes, so that none is taken for one of the encoder's answers. The console
// applies the policy (con::MousePolicy) from the program's start, wherever
// the editor is linked in.
#pragma once
#include "platform/console/key_input.h"

// Acts on a mouse keystroke of the main screen. A click on a top field, a
// column or row pin or a visible cell moves the cursor there and gives 0;
// otherwise the result is the keystroke that the mouse stands for, to be
// dispatched as if typed: Enter for a click on the cell under the cursor,
// Esc or F1 to F5 for a click on a menu item, F7 or ? for one on the banner's
// "<F7> Key test" or "<?> Keys", Up or Down for the wheel; 0
// for anything else.
int mainScreenMouse(const con::MouseEvent& e);
