// The keyboard picture and the key picker.
#pragma once

void showKbdPic();
void highlightKeySelection(int onState);
// Runs the picker over the main screen until Enter (which stores the chosen key
// in the key byte of `cell`) or Esc. The caller redraws the main screen.
void runKeyPicker(int cell);
