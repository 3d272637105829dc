// Help pop-ups for the field under the cursor.
#pragma once

extern char helpBuf[25][60];

void showHelpMessage();
void displayHelpMessage(int xp, int yp, int wid, int leng);
void drawbox(int left, int top, int right, int bot, int tcolor, int bcolor);
