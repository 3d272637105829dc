// The small box that the file and encoder commands draw over the lower middle
// of the main screen (screen_geometry.h has where): a black shadow, a cyan box
// with its title and a black message line. The key test may draw the same box
// higher up: `top` is the box's top line, the title's row.
#pragma once
#include "editor/screen_geometry.h"

#include <string>

// Clears the shadow, then the box, then the message line; with `lines` above
// one, as many message lines one under the other (the box grows downwards).
void openDialogBox(int top = dialogTop(), int lines = 1);
// Clears the message line: light grey on black, full-screen window afterwards.
void clearDialogLine(int top = dialogTop());
// Writes a title on the box's top line from column x, red on cyan.
void dialogTitle(int x, const char* text, int top = dialogTop());
// Clears the message line and writes a message on it from column x, light grey
// on black.
void dialogMessage(int x, const char* text, int top = dialogTop());
// The same for a text that may hold any code page 437 character (a label typed
// by the user): every code is drawn as its glyph, none acts as a control.
void dialogMessageGlyphs(int x, const std::string& text, int top = dialogTop());
// Writes a note on the bottom row of a box of one message line, from the
// dialog's text column, red on cyan as the title, cut to the box: why the
// dialog came up, or the system's words for what failed. The message line
// stays the prompt's and the outcome's.
void dialogNote(const std::string& text, int top = dialogTop());
// Clears box and shadow to blue and leaves the full-screen window current.
void closeDialogBox();
