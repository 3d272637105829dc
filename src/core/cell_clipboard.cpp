#include "core/cell_clipboard.h"

#include "core/config_model.h"

#include <optional>

namespace {
std::optional<CopiedCell> gCopied;
}  // namespace

void copyCell(int cell) { gCopied = CopiedCell{cellFlags(cell), cellKey(cell)}; }

bool cutCell(int cell)
{
    copyCell(cell);
    if (gCopied->flags == 0 && gCopied->key == 0) return false;
    clearCell(cell);
    return true;
}

bool pasteCell(int cell)
{
    if (!gCopied || (cellFlags(cell) == gCopied->flags && cellKey(cell) == gCopied->key)) return false;
    setCellFlags(cell, gCopied->flags);
    setCellKey(cell, gCopied->key);
    return true;
}

void clearCopiedCell() { gCopied.reset(); }
