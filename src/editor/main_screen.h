// The main screen: banner, top fields, column and row headers, the matrix grid
// and the menu bar.
#pragma once

// The hint shown under the selected top field.
extern const char CHANGEMSG[26];
// The banner's items that a click runs: the key test's at the banner's right
// end (keyTestItemX()), the page of keys' at its left, from kKeysItemX.
extern const char KEYTESTITEM[14];
extern const char KEYSITEM[9];
constexpr int kKeysItemX = 3;
// Drawn right after a pin letter that another column or row in use shares.
constexpr char kClashMark = '!';

void mainmenu();
void showNrows(int x, int y);
void showNcols(int x, int y);
void showTypem(int x, int y);
void displayRowsCount();
void displayColsCount();
void displayTypeStat();
// The headers of the visible columns (rows), each pin letter with its clash
// mark.
void labelcols();
void labelrows();
void drawmatbox();
void showMatrix();
// The grid and the column and row headers, as the view now stands.
void redrawView();
// Tells the console that the view has moved down by `rows` matrix rows (up
// when negative): what is below the grid's top line moves with it, the row
// headers too, so that a terminal may scroll it before the view is redrawn.
void matrixRowsScrolled(int rows);
// The same for a view moved right by `columns` matrix columns (left when
// negative): what lies right of the grid's left line, the column headers
// and pins too.
void matrixColumnsScrolled(int columns);
void redrawScreen();
void resetscreen();
