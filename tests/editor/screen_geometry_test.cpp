/*
 * Checks the mapping between places on the screen, the columns and rows the view shows, and the
 * cells of the matrix. Places computed for cells, headers and pins are handed back to the hit
 * tests, which must return the number they were made from, or 0 where there is no column or row.
 * The cursor, the view's origin and the matrix size are globals, so each test resets the program
 * state before setting its own.
 */
#include "core/config_model.h"
#include "editor/cursor.h"
#include "editor/screen_geometry.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(ScreenGeometry, HitTestingFindsTheVisibleColumnAndRowOfEveryPlace)
{
    resetProgramState();  // 12 x 12: a full 7 x 5 view
    for (int k = 1; k <= viewSize().cols; ++k) {
        SCOPED_TRACE(k);
        const ScreenPlace cell = cellPlace(k, 1);
        EXPECT_EQ(visibleColumnAt(cell.x), k) << "left edge of the cell";
        EXPECT_EQ(visibleColumnAt(cell.x + kCellWidth - 1), k) << "right edge";
        EXPECT_EQ(visibleColumnAt(columnHeaderPlace(k).x), k);
        EXPECT_EQ(visibleColumnAt(columnPinPlace(k).x), k);
        EXPECT_EQ(visibleColumnAt(gridLineX(k - 1)), 0) << "the grid line left of it";
    }
    EXPECT_EQ(visibleColumnAt(gridLineX(viewSize().cols)), 0);
    EXPECT_EQ(visibleColumnAt(gridLineX(viewSize().cols) + 1), 0) << "right of the grid";
    for (int i = 1; i <= viewSize().rows; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(visibleRowAt(cellPlace(1, i).y), i) << "top line of the cell";
        EXPECT_EQ(visibleRowAt(rowPinPlace(i).y), i) << "bottom line, beside the pin";
        EXPECT_EQ(visibleRowAt(rowHeaderPlace(i).y), i);
        EXPECT_EQ(visibleRowAt(gridLineY(i)), 0) << "the grid line below it";
    }
    EXPECT_EQ(visibleRowAt(columnHeaderPlace(1).y), 0) << "the column headers are no row";
    EXPECT_EQ(visibleRowAt(columnPinPlace(1).y), 0);
}

TEST(ScreenGeometry, HitTestingSkipsColumnsAndRowsTheViewDoesNotShow)
{
    resetProgramState();
    gcols = 3;
    grows = 2;
    // cellPlace still gives a place for column 4, but with three columns in use the hit test must
    // not find it.
    EXPECT_EQ(visibleColumnAt(cellPlace(3, 1).x), 3);
    EXPECT_EQ(visibleColumnAt(cellPlace(4, 1).x), 0);
    EXPECT_EQ(visibleRowAt(cellPlace(1, 2).y), 2);
    EXPECT_EQ(visibleRowAt(cellPlace(1, 3).y), 0);
}

TEST(ScreenGeometry, TheCursorAndTheCellUnderIt)
{
    struct Case {
        const char* name;
        int x, y, col, row;  // gcusx, gcusy, gcurcol, gcurrow
        bool top, columnPin, rowPin, cell;
        int matrixCol, matrixRow;
    };
    // The matrix column is gcurcol + gcusx - 2 and the row gcurrow + gcusy - 3, as cells begin at
    // cursor position 2, 3. Column 4 with x = 8 gives 10; row 6 with y = 7 gives 10. Off the cells
    // the same sums give the 0 and -1 listed here.
    const Case cases[] = {
        {"typematic field", 3, 1, 1, 1, true, false, false, false, 2, -1},
        {"pin of visible column 7, view from column 4", 8, 2, 4, 1, false, true, false, false, 10, 0},
        {"pin of visible row 5, view from row 6", 1, 7, 1, 6, false, false, true, false, 0, 10},
        {"first cell of the view", 2, 3, 1, 1, false, false, false, true, 1, 1},
        {"last cell of a scrolled view", 8, 7, 6, 8, false, false, false, true, 12, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        gcusx = int16_t(c.x);
        gcusy = int16_t(c.y);
        gcurcol = int16_t(c.col);
        gcurrow = int16_t(c.row);
        EXPECT_EQ(onTopFields(), c.top);
        EXPECT_EQ(onColumnPinLine(), c.columnPin);
        EXPECT_EQ(onRowPin(), c.rowPin);
        EXPECT_EQ(onCell(), c.cell);
        EXPECT_EQ(onMatrixLine(), c.rowPin || c.cell);
        EXPECT_EQ(columnUnderCursor(), c.matrixCol);
        EXPECT_EQ(rowUnderCursor(), c.matrixRow);
        if (c.cell) {
            // Cells are numbered from 0 down each column, 12 to a column whatever the view: column
            // 12, row 12 is 11 * 12 + 11 = 143.
            EXPECT_EQ(cellUnderCursor(), (c.matrixCol - 1) * 12 + c.matrixRow - 1);
            // A click on the cell's place finds the cursor's position again.
            const ScreenPlace at = cellPlace(c.x - 1, c.y - 2);
            EXPECT_EQ(cursorXOfColumn(visibleColumnAt(at.x)), c.x);
            EXPECT_EQ(cursorLineOfRow(visibleRowAt(at.y)), c.y);
        }
    }
}
