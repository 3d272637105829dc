/*
 * Tells whether an arriving place completes a rectangle whose other three corners are already
 * held.
 */
#include "core/ghost_keys.h"

#include <algorithm>

namespace {

bool isHeld(const std::vector<MatrixPlace>& held, MatrixPlace p)
{
    return std::find(held.begin(), held.end(), p) != held.end();
}

bool before(MatrixPlace a, MatrixPlace b) { return a.col != b.col ? a.col < b.col : a.row < b.row; }

}  // namespace

Ghost ghostOf(MatrixPlace arrived, const std::vector<MatrixPlace>& held)
{
    Ghost best;
    for (const MatrixPlace across : held) {
        if (across.col == arrived.col || across.row == arrived.row) continue;
        // Arriving at column 1, row 1 with column 2, row 3 held, the other corners are column 1,
        // row 3 and column 2, row 1.
        const MatrixPlace sameColumn{arrived.col, across.row}, sameRow{across.col, arrived.row};
        if (!isHeld(held, sameColumn) || !isHeld(held, sameRow)) continue;
        // Choosing the lowest column, then row, makes the result independent of the order of held.
        if (!best.found || before(across, best.across)) best = {true, sameColumn, sameRow, across};
    }
    return best;
}
