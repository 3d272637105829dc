/*
 * Keeps one cell by value in a single slot; cut and paste both write through putCell, whose
 * comparison with the old content decides whether they report a change.
 */
#include "core/cell_clipboard.h"

#include "core/cell_labels.h"
#include "core/config_model.h"

#include <optional>

namespace {

std::optional<CopiedCell> gCopied;

CopiedCell cellAt(int col, int row)
{
    const int cell = cellIndex(col, row);
    return {cellFlags(cell), cellKey(cell), cellLabel(col, row)};
}

// Gives the cell what `c` holds; true when that changed it.
bool putCell(int col, int row, const CopiedCell& c)
{
    const CopiedCell was = cellAt(col, row);
    if (was.flags == c.flags && was.key == c.key && was.label == c.label) return false;
    setCellFlags(cellIndex(col, row), c.flags);
    setCellKey(cellIndex(col, row), c.key);
    setCellLabel(col, row, c.label);
    return true;
}

}  // namespace

void copyCell(int col, int row) { gCopied = cellAt(col, row); }

bool cutCell(int col, int row)
{
    // Copying must come first, or the slot would keep the emptied cell.
    copyCell(col, row);
    return putCell(col, row, {0, 0, ""});
}

// The slot stays filled, so one copy can be pasted repeatedly.
bool pasteCell(int col, int row) { return gCopied && putCell(col, row, *gCopied); }

void clearCopiedCell() { gCopied.reset(); }
