// Where the main screen puts things, and what the editing cursor stands on.
//
// The cursor is a line (gcusy) and a position on it (gcusx): line 1 holds the
// three top fields; line 2 the pins of the visible columns (positions 2 to 8);
// lines 3 to 7 the visible rows, each with its pin at position 1 and its cells
// at positions 2 to 8. The view shows up to 7 columns by 5 rows of the matrix,
// from column gcurcol and row gcurrow. Visible columns k and rows i count from 1.
#pragma once
#include <cstdint>

// Cursor lines.
constexpr int kTopFieldsLine = 1;
constexpr int kColumnPinLine = 2;
constexpr int kFirstMatrixLine = 3;  // visible row 1
constexpr int kLastMatrixLine = 7;  // visible row 5

// Positions on a line.
constexpr int kTopFields = 3;  // rows, columns, typematic
constexpr int kRowPinX = 1;
constexpr int kFirstCellX = 2;  // visible column 1
constexpr int kLastCellX = 8;  // visible column 7

// The view.
constexpr int kViewCols = 7;
constexpr int kViewRows = 5;

// The cursor position of visible column k and the cursor line of visible row i.
constexpr int cursorXOfColumn(int k) { return kFirstCellX + k - 1; }
constexpr int cursorLineOfRow(int i) { return kFirstMatrixLine + i - 1; }

// A place on the screen: 1-based console column and row.
struct ScreenPlace {
    int x, y;
    bool operator==(const ScreenPlace&) const = default;
};

// The grid: its lines lie kGridColStep columns and kGridRowStep rows apart from
// its top-left corner; between them a cell is kCellWidth columns by kCellLines
// rows.
constexpr ScreenPlace kGridOrigin{13, 8};
constexpr int kGridColStep = 9;
constexpr int kGridRowStep = 3;
constexpr int kCellWidth = kGridColStep - 1;
constexpr int kCellLines = kGridRowStep - 1;

// Screen column of the grid's vertical line m (0: left of visible column 1) and
// screen row of its horizontal line n (0: above visible row 1).
constexpr int gridLineX(int m) { return kGridOrigin.x + kGridColStep * m; }
constexpr int gridLineY(int n) { return kGridOrigin.y + kGridRowStep * n; }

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
// too: a cyan box over columns kDialogLeft to kDialogRight and three rows from
// its top (the title's row, kDialogTop unless the key test raises it), a black
// shadow one column further right and one row further down, and a black
// message line on the row under the title over kDialogLineLeft to
// kDialogLineRight, where prompts and messages begin at kDialogTextX.
constexpr int kDialogTop = 17;
constexpr int kDialogLeft = 20, kDialogRight = 70;
constexpr int kDialogLineLeft = 22, kDialogLineRight = 69;
constexpr int kDialogTextX = 23;
constexpr int dialogLineY(int top = kDialogTop) { return top + 1; }

// Top field f (1 rows, 2 columns, 3 typematic): its label, its value, and the
// hint below it.
ScreenPlace topFieldLabelPlace(int f);
ScreenPlace topFieldValuePlace(int f);
ScreenPlace topFieldHintPlace(int f);

// Columns and rows in the view: min(gcols, 7) and min(grows, 5).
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
