/*
 * Moves the selection over the main screen and repaints the place it stands on. gcusy and gcusx
 * hold the cursor's place on the screen, while gcurcol and gcurrow hold the first matrix column
 * and row in view, counted from 1. A move changes one pair or the other, and moveCursor returns 1
 * when the view scrolled, so that the caller redraws the grid. highlightSelection paints at the
 * current values, so it is called with 0 before a move and with 1 after it.
 */
#include "ui/cursor.h"

#include "config/config_model.h"
#include "keys/key_catalogue.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "ui/main_screen.h"

namespace {

constexpr int kLastLine = 7;  // fifth visible row
constexpr int kLastVisible = 8;  // gcusx of visible column 7

bool onMatrixLine() { return gcusy >= 3 && gcusy <= kLastLine; }

// The last line the cursor may reach: line 7, or fewer with fewer than 5 rows.
int lastUsableLine() { return grows + 2 < kLastLine ? grows + 2 : kLastLine; }

void writePin(const int8_t* pins, int index)
{
    // Pin numbers print as letters: 1 gives A and 24 gives X.
    if (index >= 0 && index < kPins) cprintf("%c", pins[index] + 64);
}

void highlightTopField(bool on)
{
    static const int hintColumn[] = {2, 29, 55};
    switch (gcusx) {
    case 1: displayRowsCount(); break;
    case 2: displayColsCount(); break;
    case 3: displayTypeStat(); break;
    default: return;
    }
    gotoxy(hintColumn[gcusx - 1], 4);
    // Blue on blue hides the hint once the field loses the selection.
    textcolor(on ? kCyan : kBlue);
    textbackground(kBlue);
    cprintf("%s", CHANGEMSG);
}

int moveUp()
{
    if (gcusy == 1) return 0;
    if (gcusy == 2) {
        gcusy = 1;
        // Column positions lie one to the right of the top fields: position 3 goes to field 2, and
        // 4 or more ends on field 3.
        gcusx = gcusx - 1 < 3 ? gcusx - 1 : 3;
        return 0;
    }
    if (gcusy == 3) {
        // The view scrolls back to row 1 before the cursor may leave the matrix.
        if (gcurrow > 1) {
            --gcurrow;
            return 1;
        }
        gcusy = 2;
        if (gcusx == 1) gcusx = 2;
        return 0;
    }
    --gcusy;
    return 0;
}

int moveDown()
{
    if (gcusy >= 3 && gcusy >= lastUsableLine()) {
        // Five rows are in view, so with grows at 8 the scrolling stops at gcurrow 4, which shows
        // rows 4 to 8.
        if (gcurrow + 4 < grows) {
            ++gcurrow;
            return 1;
        }
        return 0;
    }
    if (gcusy == 1) {
        gcusy = 2;
        gcusx = gcusx + 1 < gcols + 1 ? gcusx + 1 : gcols + 1;
        return 0;
    }
    ++gcusy;
    return 0;
}

int moveLeft()
{
    if (gcusx == 1) return 0;
    if (gcusy == 1) {
        --gcusx;
        return 0;
    }
    if (gcusx == 2) {
        if (gcurcol > 1) {
            --gcurcol;
            return 1;
        }
        if (gcusy != 2) gcusx = 1;  // the column pin line has no position 1
        return 0;
    }
    --gcusx;
    return 0;
}

int moveRight()
{
    if (gcusy == 1) {
        if (gcusx < 3) ++gcusx;
        return 0;
    }
    if (gcusx < kLastVisible && gcusx < gcols + 1) {
        ++gcusx;
        return 0;
    }
    if (gcurcol < gcols - 6) {
        ++gcurcol;
        return 1;
    }
    return 0;
}

}  // namespace

void highlightSelection(int onoff)
{
    const bool on = onoff != 0;
    const bool onCell = onMatrixLine() && gcusx >= 2 && gcusx <= kLastVisible;
    if (on) {
        textcolor(kBlack);
        textbackground(kLightGrey);
    } else if (onCell) {
        textcolor(kLightGrey);
        textbackground(kBlue);
    } else {
        textcolor(kWhite);
        textbackground(kBlack);
    }

    if (gcusy == 1) {
        highlightTopField(on);
    } else if (gcusy == 2) {
        if (gcusx < 2 || gcusx > kLastVisible) return;
        gotoxy(20 + 9 * (gcusx - 2), 7);
        // The pin array counts from 0: gcurcol 3 with gcusx 2 gives index 2, the third column.
        writePin(ColDefines, gcurcol + gcusx - 3);
    } else if (onMatrixLine() && gcusx == 1) {
        gotoxy(10, 10 + 3 * (gcusy - 3));
        writePin(RowDefines, gcurrow + gcusy - 4);
    } else if (onCell) {
        gotoxy(14 + 9 * (gcusx - 2), 9 + 3 * (gcusy - 3));
        showKeystroke(cellIndex(gcurcol + gcusx - 2, gcurrow + gcusy - 3));
    }
}

int moveCursor(int keyst)
{
    switch (keyst) {
    case key::Up: return moveUp();
    case key::Down: return moveDown();
    case key::Left: return moveLeft();
    case key::Right: return moveRight();
    default: return 0;
    }
}
