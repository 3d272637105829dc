// The small box that the file and encoder commands draw over the lower middle
// of the main screen: a black shadow, a cyan box (title on row 17) and a black
// message line (row 18).
#pragma once

// Clears the shadow, then the box, then the message line.
void openDialogBox();
// Clears the message line: light grey on black, full-screen window afterwards.
void clearDialogLine();
// Clears box and shadow to blue and leaves the full-screen window current.
void closeDialogBox();
