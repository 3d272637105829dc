// The messages of the pin check on the main screen (F2 and F3 refused).
#pragma once

// Shows the message of verifyCFG's result code errVal, light grey on red, at
// its place in the matrix area, and on the row below it the first clash of the
// configuration in memory ("column 7 and row 1 on pin G"); for a code without
// a message only the colours are set.
void showCFGerrorMsg(int errVal);
// Writes blue blanks over that message and the row below it; for a code
// without one only the background is set.
void clearCFGerrorMsg(int errVal);
