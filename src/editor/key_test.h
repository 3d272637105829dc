// The key test: after F7 on the main screen, every keystroke that arrives is
// shown with the matrix cells whose key produces it, until F7 again. It lets
// the user press each switch of a wired matrix and see which position answers.
#pragma once

// Runs the key test over the main screen until F7. Changes nothing of the
// configuration; the view, the cursor and the screen are as before on return.
void runKeyTest();
