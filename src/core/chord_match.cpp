/*
 * Decides how a matrix cell answers a key press, comparing the key first and then the three
 * modifier bits.
 */
#include "core/chord_match.h"

#include "core/key_catalogue.h"

ChordAnswer chordAnswer(int cellFlags, int cellKey, int keyNumber, int flags, int ownFlags)
{
    if (keyNumber == 0 || cellKey != keyNumber || !isCatalogueKey(cellKey)) return ChordAnswer::None;
    cellFlags &= 7;
    flags &= 7;
    if (cellFlags == flags) return ChordAnswer::Exact;
    // Ctrl+Shift held (3) on a Shift cell (2) leaves 1 lacking, so ownFlags must contain Ctrl.
    const int lacking = flags & ~cellFlags;
    const bool fewer = (cellFlags & ~flags) == 0;
    return fewer && (lacking & ~ownFlags) == 0 ? ChordAnswer::WithHeld : ChordAnswer::None;
}
