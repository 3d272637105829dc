// Help pop-ups for the field under the cursor.
#pragma once

constexpr int kHelpLines = 25;  // title line plus up to 24 body lines
constexpr int kHelpLineSize = 60;  // bytes a line, its terminating 0 included

// Line 0: the title of the text being shown; lines 1 to n: its body lines.
extern char helpBuf[kHelpLines][kHelpLineSize];
// Empties helpBuf, as at the start of a run.
void clearHelpBuffer();

// F1: shows the text for the field under the cursor, if it has one, and
// restores the screen when a key closes the box.
void showHelpMessage();
// Shows a text in a help box, as F1 does: its title, then its body lines
// (those shorter than the longest padded with blanks), the box's top left
// corner at (xp, yp); waits for one keystroke and puts the screen back.
void showHelpText(const char* title, const char* const* body, int lines, int xp, int yp);
// Shows helpBuf in a box whose top left corner is at (xp, yp) with an interior
// of wid x leng cells, waits for one keystroke, puts the screen back. A box
// that does not fit on the screen is not shown and no key is read.
void displayHelpMessage(int xp, int yp, int wid, int leng);
