/*
 * Refits the view when the terminal's size calls for another one, carrying the cursor over by its
 * matrix position, because its position in the view may no longer exist.
 */
#include "editor/view_fit.h"

#include "core/config_model.h"
#include "editor/cursor.h"
#include "editor/screen_geometry.h"
#include "editor/view_size.h"
#include "platform/console/console.h"

bool fitViewToTerminal()
{
    int cols = con::kCols, rows = con::kRows;
    con::terminalSize(cols, rows);
    const ViewSize size = viewSizeFor(cols, rows);
    if (size == viewSize() && con::cols() == screenCols() && con::rows() == screenRows()) return false;

    // The matrix column and row the cursor stands on, or the view's first.
    const bool cell = onCell(), rowPin = onRowPin(), columnPin = onColumnPinLine();
    // Must be read before setViewSize, since onCell and onColumnPinLine measure against the
    // current view.
    const int col = cell || columnPin ? columnUnderCursor() : gcurcol;
    const int row = cell || rowPin ? rowUnderCursor() : gcurrow;
    setViewSize(size);
    con::setScreenSize(screenCols(), screenRows());
    setView(viewColumnShowing(col), viewRowShowing(row));
    // Uses the origin just set: column 10 in a view cut to 7 columns from origin 1 scrolls to
    // origin 4 and becomes visible column 7.
    setCursor(cell || rowPin ? cursorLineOfRow(row - gcurrow + 1) : gcusy,
              cell || columnPin ? cursorXOfColumn(col - gcurcol + 1) : gcusx);
    return true;
}
