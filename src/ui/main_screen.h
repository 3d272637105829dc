// The main screen: banner, top fields, column and row headers, the matrix grid
// and the menu bar.
#pragma once

extern const char HORIZ[10];
extern const char ROWLAB[17];
extern const char COLLAB[17];
extern const char TYPELAB[12];
extern const char CHANGEMSG[26];

void mainmenu();
void showNrows(int x, int y);
void showNcols(int x, int y);
void showTypem(int x, int y);
void displayRowsCount();
void displayColsCount();
void displayTypeStat();
void labelcols();
void labelrows();
void drawmatbox();
void showMatrix();
void redrawScreen();
void resetscreen();
