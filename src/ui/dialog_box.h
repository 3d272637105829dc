// The small box that the file and encoder commands draw over the lower middle
// of the main screen: a black shadow, a cyan box (title on row 17) and a black
// message line (row 18).
#pragma once

// Clears the shadow, then the box, then the message line.
void openDialogBox();
// Clears the message line: light grey on black, full-screen window afterwards.
void clearDialogLine();
// Writes a title on the box's top line (row 17) from column x, red on cyan.
void dialogTitle(int x, const char* text);
// Clears the message line and writes a message on it from column x, light grey
// on black.
void dialogMessage(int x, const char* text);
// Clears box and shadow to blue and leaves the full-screen window current.
void closeDialogBox();
