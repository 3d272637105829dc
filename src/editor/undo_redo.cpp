/*
 * Links a change to its place on the screen: editPlaceFor takes the place from the cursor, and
 * showEditPlace turns a place back into a view origin and a cursor position. undoKey steps through
 * the history first and stops if that fails, then moves the cursor and redraws.
 */
#include "editor/undo_redo.h"

#include "core/config_model.h"
#include "editor/cursor.h"
#include "editor/main_screen.h"
#include "editor/screen_geometry.h"
#include "platform/console/key_codes.h"

EditPlace editPlaceFor(int keystroke)
{
    if (keystroke == key::ext(key::F4) || keystroke == key::ext(key::F5)) return {EditKind::Load, 0, 0, 0};
    if (onTopFields())
        return gcusx == 3 ? EditPlace{EditKind::Typematic, 0, 0, 0} : EditPlace{EditKind::Count, gcusx, 0, 0};
    if (onColumnPinLine()) return {EditKind::ColumnPin, 0, columnUnderCursor(), 0};
    if (onRowPin()) return {EditKind::RowPin, 0, 0, rowUnderCursor()};
    return {EditKind::Cell, 0, columnUnderCursor(), rowUnderCursor()};
}

void showEditPlace(const EditPlace& p)
{
    // Asking for the present origin changes it only where the counts no longer allow it: gcurcol
    // 10 with 12 columns left gives 6.
    const int keptCol = viewColumnShowing(gcurcol);
    switch (p.kind) {
    case EditKind::Count:
    case EditKind::Load:
        setView(1, 1);
        setCursor(kTopFieldsLine, p.kind == EditKind::Count ? p.field : 1);
        break;
    case EditKind::Typematic:
        setView(keptCol, 1);
        setCursor(kTopFieldsLine, 3);
        break;
    case EditKind::ColumnPin:
        setView(viewColumnShowing(p.col), 1);
        // gcurcol is read after setView, so the position counts from the new view: column 9 in a
        // view from 3 gives position 8.
        setCursor(kColumnPinLine, cursorXOfColumn(p.col - gcurcol + 1));
        break;
    case EditKind::RowPin:
        setView(keptCol, viewRowShowing(p.row));
        setCursor(cursorLineOfRow(p.row - gcurrow + 1), kRowPinX);
        break;
    case EditKind::Cell:
        setView(viewColumnShowing(p.col), viewRowShowing(p.row));
        setCursor(cursorLineOfRow(p.row - gcurrow + 1), cursorXOfColumn(p.col - gcurcol + 1));
        break;
    }
}

void undoKey(bool redo)
{
    EditPlace place;
    if (!(redo ? redoEdit(place) : undoEdit(place))) return;
    showEditPlace(place);
    redrawScreen();
    highlightSelection(1);
}
