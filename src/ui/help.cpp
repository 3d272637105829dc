/*
 * Holds a text buffer and three functions that return without acting.
 */
#include "ui/help.h"

char helpBuf[25][60];

void showHelpMessage() {}
void displayHelpMessage(int, int, int, int) {}
void drawbox(int, int, int, int, int, int) {}
