/*
 * Translates between matrix positions, cursor positions and screen places. Every answer is
 * computed afresh from the view's size, its origin (gcurcol, gcurrow), the cursor (gcusx, gcusy)
 * and the counts (gcols, grows), so it changes as soon as one of them does. Nothing here writes to
 * them: the scrolling functions return an origin that the caller has to set.
 */
#include "editor/screen_geometry.h"

#include "core/config_model.h"
#include "editor/cursor.h"

namespace {

constexpr ScreenPlace kLabels[kTopFields] = {{3, 3}, {30, 3}, {56, 3}};
constexpr ScreenPlace kValues[kTopFields] = {{18, 3}, {45, 3}, {66, 3}};
constexpr ScreenPlace kHints[kTopFields] = {{2, 4}, {29, 4}, {55, 4}};

// The view origin that shows `target` of `count` with a view of `span`,
// starting from `origin`: kept when the target is shown, else moved as little
// as possible so that the target is its first or last place.
int16_t scrolledTo(int target, int origin, int span, int count)
{
    // With 12 columns, a span of 7 and origin 1, target 9 lies past the last shown place, 7, so
    // the origin becomes 9 - 7 + 1 = 3 and the target stands last.
    if (target < origin) origin = target;
    if (target > origin + span - 1) origin = target - span + 1;
    // Keeps the view from running past the end. Where the span exceeds the count the limit drops
    // below 1 (4 columns in a span of 7 give -2), and the return raises it to 1.
    if (origin > count - span + 1) origin = count - span + 1;
    return int16_t(origin < 1 ? 1 : origin);
}

// A field number outside 1 to 3 gives the first field's place.
ScreenPlace fieldPlace(const ScreenPlace (&places)[kTopFields], int f)
{
    return places[f >= 1 && f <= kTopFields ? f - 1 : 0];
}

}  // namespace

ScreenPlace topFieldLabelPlace(int f) { return fieldPlace(kLabels, f); }
ScreenPlace topFieldValuePlace(int f) { return fieldPlace(kValues, f); }
ScreenPlace topFieldHintPlace(int f) { return fieldPlace(kHints, f); }

int lastMatrixLine() { return cursorLineOfRow(viewSize().rows); }
int lastCellX() { return cursorXOfColumn(viewSize().cols); }

int dialogTop() { return 17 + boxShift(BoxAnchor::Bottom).y; }
// On the 122-column screen the shift is (122 - 80) / 2 = 21, so the box's left edge moves from 20
// to 41.
int dialogX(int classicX) { return classicX + boxShift(BoxAnchor::Bottom).x; }
int dialogLeft() { return dialogX(20); }
int dialogRight() { return dialogX(70); }
int dialogLineLeft() { return dialogX(22); }
int dialogLineRight() { return dialogX(69); }
int dialogTextX() { return dialogX(23); }

int menuBarTop() { return screenRows() - 1; }
int menuBarX() { return 2 + boxShift(BoxAnchor::Top).x; }
int keyTestItemX() { return screenCols() - 14; }

int visibleCols() { return gcols < viewSize().cols ? gcols : viewSize().cols; }
int visibleRows() { return grows < viewSize().rows ? grows : viewSize().rows; }

int16_t viewColumnShowing(int col) { return scrolledTo(col, gcurcol, viewSize().cols, gcols); }
int16_t viewRowShowing(int row) { return scrolledTo(row, gcurrow, viewSize().rows, grows); }

int visibleColumnAt(int x)
{
    for (int k = 1; k <= visibleCols(); ++k) {
        // Column 1 takes x 14 to 21 and column 2 starts at 23; x 22 is the grid line between them
        // and matches neither.
        const int left = cellPlace(k, 1).x;
        if (x >= left && x < left + kCellWidth) return k;
    }
    return 0;
}

int visibleRowAt(int y)
{
    for (int i = 1; i <= visibleRows(); ++i) {
        const int top = cellPlace(1, i).y;
        if (y >= top && y < top + kCellLines) return i;
    }
    return 0;
}

bool onTopFields() { return gcusy == kTopFieldsLine; }
bool onColumnPinLine() { return gcusy == kColumnPinLine; }
// The bounds are the view's room, not the counts in gcols and grows.
bool onMatrixLine() { return gcusy >= kFirstMatrixLine && gcusy <= lastMatrixLine(); }
bool onRowPin() { return onMatrixLine() && gcusx == kRowPinX; }
bool onCell() { return onMatrixLine() && gcusx >= kFirstCellX && gcusx <= lastCellX(); }

// With the view starting at column 3, cursor position 4 is visible column 3 and so matrix column 3
// + 4 - 2 = 5.
int columnUnderCursor() { return gcurcol + gcusx - kFirstCellX; }
int rowUnderCursor() { return gcurrow + gcusy - kFirstMatrixLine; }
int cellUnderCursor() { return cellIndex(columnUnderCursor(), rowUnderCursor()); }
