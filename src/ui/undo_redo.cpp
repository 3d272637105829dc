/*
 * Works out which place a key press would edit, and after an undo or redo brings the changed place
 * into view. editPlaceFor reads the cursor and view globals, while showEditPlace does the reverse
 * and sets them from a stored place. undoKey changes the configuration first, then the cursor,
 * then redraws, because scrolling is limited by the row and column counts as they stand after the
 * change.
 */
#include "ui/undo_redo.h"

#include "config/config_model.h"
#include "platform/key_codes.h"
#include "ui/cursor.h"
#include "ui/main_screen.h"

namespace {

constexpr int kViewCols = 7, kViewRows = 5;

int atMost(int n, int limit) { return n > limit ? limit : n; }
int atLeast(int n, int limit) { return n < limit ? limit : n; }

// The view origin that shows `target` of `count` with a view of `span`,
// starting from `origin`: kept when the target is shown, else moved as little
// as possible so that the target is its first or last place.
int16_t scrolledTo(int target, int origin, int span, int count)
{
    if (target < origin) origin = target;
    // With a span of 7 and origin 1, target 9 moves the origin to 3, so that 3 to 9 are shown.
    if (target > origin + span - 1) origin = target - span + 1;
    // The lower bound is applied last: with a count of 3 and a span of 7 the upper limit is -3,
    // and the origin must still be 1.
    return int16_t(atLeast(atMost(origin, count - span + 1), 1));
}

}  // namespace

EditPlace editPlaceFor(int first, int second)
{
    // Tested before the cursor because these keys load wherever it stands.
    if (first == 0 && (second == key::F4 || second == key::F5)) return {EditKind::Load, 0, 0, 0};
    const int col = gcurcol + gcusx - 2, row = gcurrow + gcusy - 3;
    if (gcusy == 1)
        return gcusx == 3 ? EditPlace{EditKind::Typematic, 0, 0, 0} : EditPlace{EditKind::Count, gcusx, 0, 0};
    if (gcusy == 2) return {EditKind::ColumnPin, 0, col, 0};
    if (gcusx == 1) return {EditKind::RowPin, 0, 0, row};
    return {EditKind::Cell, 0, col, row};
}

void showEditPlace(const EditPlace& p)
{
    // Passing the origin as its own target only fits it to the present column count.
    const int16_t keptCol = scrolledTo(gcurcol, gcurcol, kViewCols, gcols);
    switch (p.kind) {
    case EditKind::Count:
    case EditKind::Load:
        gcusy = 1;
        gcusx = int16_t(p.kind == EditKind::Count ? p.field : 1);
        gcurcol = gcurrow = 1;
        break;
    case EditKind::Typematic:
        gcusy = 1;
        gcusx = 3;
        gcurrow = 1;
        gcurcol = keptCol;
        break;
    case EditKind::ColumnPin:
        gcurrow = 1;
        gcurcol = scrolledTo(p.col, gcurcol, kViewCols, gcols);
        gcusy = 2;
        gcusx = int16_t(p.col - gcurcol + 2);
        break;
    case EditKind::RowPin:
        gcurcol = keptCol;
        gcurrow = scrolledTo(p.row, gcurrow, kViewRows, grows);
        gcusx = 1;
        gcusy = int16_t(p.row - gcurrow + 3);
        break;
    case EditKind::Cell:
        gcurcol = scrolledTo(p.col, gcurcol, kViewCols, gcols);
        gcurrow = scrolledTo(p.row, gcurrow, kViewRows, grows);
        gcusx = int16_t(p.col - gcurcol + 2);
        gcusy = int16_t(p.row - gcurrow + 3);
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
