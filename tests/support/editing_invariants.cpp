/*
 * Checks the editing globals against the matrix size and the current view, and returns text rather
 * than asserting, so a caller can report the broken rule with the state behind it. The cursor
 * check takes the counts as they are, so the count check belongs first. Both stop at the first
 * broken rule.
 */
#include "support/editing_invariants.h"

#include "core/config_model.h"
#include "editor/cursor.h"
#include "editor/screen_geometry.h"

#include <algorithm>

namespace {

std::string state()
{
    return " (x " + std::to_string(gcusx) + ", line " + std::to_string(gcusy) + ", view column "
        + std::to_string(gcurcol) + ", row " + std::to_string(gcurrow) + "; " + std::to_string(gcols)
        + " columns, " + std::to_string(grows) + " rows)";
}

}  // namespace

std::string brokenCountRule()
{
    if (grows < 1 || grows > kMaxCount) return "rows out of range" + state();
    if (gcols < 1 || gcols > kMaxCount) return "columns out of range" + state();
    if (grows + gcols > kPins) return "more rows and columns than pins" + state();
    return {};
}

std::string brokenCursorRule()
{
    // A matrix narrower than the view ends the cursor's range at its own last column, a wider one
    // at the view's.
    const int lastX = cursorXOfColumn(std::min(viewSize().cols, int(gcols)));
    const char* broken = nullptr;
    if (gcusy < kTopFieldsLine || gcusy > lastMatrixLine())
        broken = "cursor line outside the screen";
    else if (onTopFields() && (gcusx < 1 || gcusx > kTopFields))
        broken = "cursor beside the top fields";
    else if (onColumnPinLine() && (gcusx < kFirstCellX || gcusx > lastX))
        broken = "cursor on a column pin the view lacks";
    else if (onMatrixLine() && (gcusx < kRowPinX || gcusx > lastX || gcusy > cursorLineOfRow(grows)))
        broken = "cursor on a cell the view lacks";
    else if (gcurcol < 1 || gcurcol > std::max(1, gcols - (viewSize().cols - 1)))
        broken = "view column origin out of range";
    else if (gcurrow < 1 || gcurrow > std::max(1, grows - (viewSize().rows - 1)))
        broken = "view row origin out of range";
    else if ((onTopFields() || onColumnPinLine()) && gcurrow != 1)
        broken = "column pin line reached with the view scrolled down";
    return broken ? broken + state() : std::string();
}
