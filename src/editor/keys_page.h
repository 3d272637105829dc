// `?` on the main screen: one page of every key of the main screen, the
// keyboard picture and the key test, and what the mouse does, in a box drawn
// and closed as the help boxes are.
#pragma once

// The page's lines, as the box shows them (blanks at their ends aside).
extern const char* const kKeysPage[];
extern const int kKeysPageLines;

// Shows the page until a key is pressed, then puts the screen back; the key
// does nothing else.
void showKeysPage();
