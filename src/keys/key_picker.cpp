/*
 * Defines the three picker functions with empty bodies; calls change nothing.
 */
#include "keys/key_picker.h"

void showKbdPic() {}
void highlightKeySelection(int) {}
void runKeyPicker(int) {}
