// Where the main screen puts things, and what the editing cursor stands on.
//
// The cursor is a line (gcusy) and a position on it (gcusx): line 1 holds the
// three top fields; line 2 the pins of the visible columns (positions 2 on);
// lines 3 on the visible rows, each with its pin at position 1 and its cells
// at positions 2 on. The view shows as many columns and rows of the matrix as
// the view's size has room for (7 by 5 on the classic screen), from column
// gcurcol and row gcurrow. Visible columns k and rows i count from 1.
#pragma once
#include "editor/view_size.h"

#include <cstdint>

// Cursor lines.
constexpr int kTopFieldsLine = 1;
constexpr int kColumnPinLine = 2;
constexpr int kFirstMatrixLine = 3;  // visible row 1
int lastMatrixLine();  // the view's last row

// Positions on a line.
constexpr int kTopFields = 3;  // rows, columns, typematic
constexpr int kRowPinX = 1;
constexpr int kFirstCellX = 2;  // visible column 1
int lastCellX();  // the view's last column

// The cursor position of visible column k and the cursor line of visible row i.
constexpr int cursorXOfColumn(int k) { return kFirstCellX + k - 1; }
constexpr int cursorLineOfRow(int i) { return kFirstMatrixLine + i - 1; }

// Top-left corner of the cell of visible column k and visible row i.
constexpr ScreenPlace cellPlace(int k, int i) { return {gridLineX(k - 1) + 1, gridLineY(i - 1) + 1}; }
// A visible column's header ("Col  n", with "Pin  " and the letter below it)
// and the place of its pin letter.
constexpr ScreenPlace columnHeaderPlace(int k) { return {gridLineX(k - 1) + 2, kGridOrigin.y - 2}; }
constexpr ScreenPlace columnPinPlace(int k) { return {columnHeaderPlace(k).x + 5, kGridOrigin.y - 1}; }
// A visible row's header, left of the grid on the row's two lines, and its pin letter.
constexpr ScreenPlace rowHeaderPlace(int i) { return {5, cellPlace(1, i).y}; }
constexpr ScreenPlace rowPinPlace(int i) { return {rowHeaderPlace(i).x + 5, rowHeaderPlace(i).y + 1}; }

// The row that the classic screen leaves blank between the top fields' hint
// and the column headers, where the label of the cell under the cursor shows
// (from the row headers' column).
constexpr ScreenPlace kCellLabelPlace{5, kGridOrigin.y - 3};

// The dialog box of the file and encoder commands, which the key test draws
// too: a cyan box over columns dialogLeft() to dialogRight() and three rows
// from its top (the title's row, dialogTop() unless the key test raises it),
// a black shadow one column further right and one row further down, and a
// black message line on the row under the title over dialogLineLeft() to
// dialogLineRight(), where prompts and messages begin at dialogTextX(). On the
// classic screen it stands on rows 17 to 19 of columns 20 to 70; on a larger
// one it keeps its place above the menu bar, centred.
int dialogTop();
int dialogX(int classicX);  // the dialog's column that stands at classicX on the classic screen
int dialogLeft();
int dialogRight();
int dialogLineLeft();
int dialogLineRight();
int dialogTextX();
inline int dialogLineY(int top = dialogTop()) { return top + 1; }

// The menu bar: its two rows at the bottom of the screen, its items from
// column menuBarX() on (2 on the classic screen, centred on a larger one); and
// the key test's item at the banner's right end.
int menuBarTop();
int menuBarX();
int keyTestItemX();

// Top field f (1 rows, 2 columns, 3 typematic): its label, its value, and the
// hint below it.
ScreenPlace topFieldLabelPlace(int f);
ScreenPlace topFieldValuePlace(int f);
ScreenPlace topFieldHintPlace(int f);

// Columns and rows in the view: the counts, as far as the view's size has room.
int visibleCols();
int visibleRows();

// The view origin (gcurcol, gcurrow) that shows matrix column col (row row):
// the present one when it shows it, else moved as little as it takes; always
// one the counts allow.
int16_t viewColumnShowing(int col);
int16_t viewRowShowing(int row);

// The visible column whose header or cells take screen column x, or 0 where
// there is none (grid lines, or columns the view does not show); the same for
// the visible row at screen row y (its cells and its header).
int visibleColumnAt(int x);
int visibleRowAt(int y);

// What the cursor stands on.
bool onTopFields();
bool onColumnPinLine();
bool onMatrixLine();  // a row's pin or one of its cells
bool onRowPin();
bool onCell();

// The matrix column and row under the cursor (from 1), and their cell number.
int columnUnderCursor();
int rowUnderCursor();
int cellUnderCursor();
