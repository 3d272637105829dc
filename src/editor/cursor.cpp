/*
 * Keeps the editing cursor and the scrolled view in four shared numbers, moves them for a key and
 * repaints the position they name. gcusy and gcusx are the line and the position within the view,
 * gcurrow and gcurcol are the view's origin, and together they select a matrix cell. A move writes
 * nothing to the console itself; it returns 1 when the origin changed. Since highlightSelection
 * paints wherever the numbers stand at that moment, the highlight has to come off before a move
 * and go on after it.
 */
#include "editor/cursor.h"

#include "core/config_model.h"
#include "editor/cell_view.h"
#include "editor/main_screen.h"
#include "editor/screen_geometry.h"
#include "platform/console/console.h"
#include "platform/console/key_codes.h"

#include <algorithm>

int16_t gcurrow;
int16_t gcurcol;
int16_t gcusx;
int16_t gcusy;

namespace {

// The last line the cursor may reach: the view's last row, or the last row in use.
int lastUsableLine() { return cursorLineOfRow(visibleRows()); }

void writePin(const int8_t* pins, int index)
{
    if (index >= 0 && index < kPins) cprintf("%c", pinLetter(pins[index]));
}

void highlightTopField(bool on)
{
    switch (gcusx) {
    case 1: displayRowsCount(); break;
    case 2: displayColsCount(); break;
    case 3: displayTypeStat(); break;
    default: return;
    }
    const ScreenPlace hint = topFieldHintPlace(gcusx);
    gotoxy(hint.x, hint.y);
    // With the highlight off, the hint is blue on blue, which hides it without clearing its cells.
    textcolor(on ? kCyan : kBlue);
    textbackground(kBlue);
    cprintf("%s", CHANGEMSG);
}

int moveUp()
{
    if (onTopFields()) return 0;
    if (onColumnPinLine()) {
        gcusy = kTopFieldsLine;
        // The reverse of the step down, which adds one: field 2 goes down to position 3, and
        // position 3 comes back to field 2. Positions further right all land on the last field.
        gcusx = gcusx - 1 < kTopFields ? gcusx - 1 : kTopFields;
        return 0;
    }
    if (gcusy == kFirstMatrixLine) {
        // The view scrolls back to row 1 before the cursor may leave the matrix.
        if (gcurrow > 1) {
            --gcurrow;
            return 1;
        }
        gcusy = kColumnPinLine;
        // The column pin line has no row pin position, so the cursor shifts to the first cell.
        if (gcusx == kRowPinX) gcusx = kFirstCellX;
        return 0;
    }
    --gcusy;
    return 0;
}

int moveDown()
{
    if (gcusy >= kFirstMatrixLine && gcusy >= lastUsableLine()) {
        // Scrolls only while rows in use lie below the view: with 8 rows shown of 10, origin 2
        // ends at row 9 and may scroll, origin 3 ends at row 10 and may not.
        if (gcurrow + viewSize().rows - 1 < grows) {
            ++gcurrow;
            return 1;
        }
        return 0;
    }
    if (onTopFields()) {
        gcusy = kColumnPinLine;
        gcusx = gcusx + 1 < cursorXOfColumn(gcols) ? gcusx + 1 : cursorXOfColumn(gcols);
        return 0;
    }
    ++gcusy;
    return 0;
}

int moveLeft()
{
    if (gcusx == 1) return 0;
    if (onTopFields()) {
        --gcusx;
        return 0;
    }
    if (gcusx == kFirstCellX) {
        // Hidden columns come into view first, so the row pins are reached only with the view at
        // column 1.
        if (gcurcol > 1) {
            --gcurcol;
            return 1;
        }
        if (!onColumnPinLine()) gcusx = kRowPinX;  // the column pin line has no row pin
        return 0;
    }
    --gcusx;
    return 0;
}

int moveRight()
{
    if (onTopFields()) {
        if (gcusx < kTopFields) ++gcusx;
        return 0;
    }
    if (gcusx < cursorXOfColumn(visibleCols())) {
        ++gcusx;
        return 0;
    }
    if (gcurcol < gcols - (viewSize().cols - 1)) {
        ++gcurcol;
        return 1;
    }
    return 0;
}

// The cursor on matrix column col of its line, the view scrolled as little as
// it takes to show it.
int toColumn(int col)
{
    const int16_t origin = viewColumnShowing(col);
    const bool scrolled = origin != gcurcol;
    gcurcol = origin;
    // The position counts from the view's origin: column 10 with origin 3 is visible column 8.
    gcusx = int16_t(cursorXOfColumn(col - origin + 1));
    return scrolled ? 1 : 0;
}

// Home and End: the first or last column in use (the first or last top field).
int moveHomeEnd(bool end)
{
    if (onTopFields()) {
        gcusx = int16_t(end ? kTopFields : 1);
        return 0;
    }
    return toColumn(end ? gcols : 1);
}

// PgUp and PgDn on a matrix line: the view and the cursor a view's rows up or
// down, as far as the rows in use go.
int movePage(bool down)
{
    if (!onMatrixLine()) return 0;
    const int step = down ? viewSize().rows : -viewSize().rows;
    // The largest origin that still fills the view: 13 for 20 rows in use and 8 shown.
    const int lastOrigin = grows > viewSize().rows ? grows - viewSize().rows + 1 : 1;
    const int row = std::clamp(rowUnderCursor() + step, 1, int(grows));
    const int16_t before = gcurrow;
    // The view moves by the same step as the row, so the cursor keeps its line until a limit stops
    // one of them. With 20 rows, 8 shown, origin 1 and the cursor on row 3, PgDn gives row 11 and
    // origin 9, again the third visible row. On the last page the row can still move while the
    // result is 0.
    gcurrow = int16_t(std::clamp(gcurrow + step, 1, lastOrigin));
    gcurrow = viewRowShowing(row);
    gcusy = int16_t(cursorLineOfRow(row - gcurrow + 1));
    return gcurrow != before ? 1 : 0;
}

}  // namespace

void cursorToStart()
{
    setCursor(kTopFieldsLine, 1);
    setView(1, 1);
}

void setCursor(int line, int pos)
{
    // Stored without a range check: the caller passes a line and position that exist.
    gcusy = int16_t(line);
    gcusx = int16_t(pos);
}

void setView(int col, int row)
{
    gcurcol = int16_t(col);
    gcurrow = int16_t(row);
}

void highlightSelection(int onoff)
{
    const bool on = onoff != 0;
    const bool cell = onCell();
    if (on) {
        textcolor(kBlack);
        textbackground(kLightGrey);
    } else if (cell) {
        textcolor(kLightGrey);
        textbackground(kBlue);
    } else {
        textcolor(kWhite);
        textbackground(kBlack);
    }

    // The visible column and row of the cursor.
    const int k = gcusx - kFirstCellX + 1, i = gcusy - kFirstMatrixLine + 1;
    if (onTopFields()) {
        highlightTopField(on);
    } else if (onColumnPinLine()) {
        // Positions beside the cells have no column pin to repaint.
        if (gcusx < kFirstCellX || gcusx > lastCellX()) return;
        const ScreenPlace at = columnPinPlace(k);
        gotoxy(at.x, at.y);
        writePin(ColDefines, columnUnderCursor() - 1);
    } else if (onRowPin()) {
        const ScreenPlace at = rowPinPlace(i);
        gotoxy(at.x, at.y);
        writePin(RowDefines, rowUnderCursor() - 1);
    } else if (cell) {
        const ScreenPlace at = cellPlace(k, i);
        gotoxy(at.x, at.y);
        showKeystroke(cellUnderCursor());
    }
}

int moveCursor(int keyst)
{
    switch (keyst) {
    case key::Up: return moveUp();
    case key::Down: return moveDown();
    case key::Left: return moveLeft();
    case key::Right: return moveRight();
    case key::Home: return moveHomeEnd(false);
    case key::End: return moveHomeEnd(true);
    case key::PgUp: return movePage(false);
    case key::PgDn: return movePage(true);
    default: return 0;
    }
}
