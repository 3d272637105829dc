#include "editor/undo_redo.h"

#include "core/config_model.h"
#include "platform/console/key_codes.h"
#include "editor/cursor.h"
#include "editor/main_screen.h"
#include "editor/screen_geometry.h"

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
    const int16_t keptCol = viewColumnShowing(gcurcol);
    switch (p.kind) {
    case EditKind::Count:
    case EditKind::Load:
        gcusy = kTopFieldsLine;
        gcusx = int16_t(p.kind == EditKind::Count ? p.field : 1);
        gcurcol = gcurrow = 1;
        break;
    case EditKind::Typematic:
        gcusy = kTopFieldsLine;
        gcusx = 3;
        gcurrow = 1;
        gcurcol = keptCol;
        break;
    case EditKind::ColumnPin:
        gcurrow = 1;
        gcurcol = viewColumnShowing(p.col);
        gcusy = kColumnPinLine;
        gcusx = int16_t(cursorXOfColumn(p.col - gcurcol + 1));
        break;
    case EditKind::RowPin:
        gcurcol = keptCol;
        gcurrow = viewRowShowing(p.row);
        gcusx = kRowPinX;
        gcusy = int16_t(cursorLineOfRow(p.row - gcurrow + 1));
        break;
    case EditKind::Cell:
        gcurcol = viewColumnShowing(p.col);
        gcurrow = viewRowShowing(p.row);
        gcusx = int16_t(cursorXOfColumn(p.col - gcurcol + 1));
        gcusy = int16_t(cursorLineOfRow(p.row - gcurrow + 1));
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
