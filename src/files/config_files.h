// Saving the device image to a 512-byte file and loading it back.
#pragma once

extern char g_buf[80];

void writeCFGtoFile();
void readCFGfromFile();
void getScreenText(int xpos, int ypos, int width);
