/*
 * Runs the editor: sets the defaults, shows the main screen and turns keys and clicks into edits
 * until quitting is confirmed. editorLoop gives extended keys to extendedKey wherever the cursor
 * stands; other keys go by cursor place to pinLetter, topFieldKey or cellKey, and Esc opens the
 * quit question. The handlers share the cursor and view globals with the cursor code and repaint
 * what they changed before the next key is read.
 */
#include "ui/main_loop.h"

#include "config/config_model.h"
#include "device/transfers.h"
#include "files/config_files.h"
#include "keys/key_picker.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "ui/cursor.h"
#include "ui/help.h"
#include "ui/main_screen.h"
#include "ui/main_screen_mouse.h"

namespace {

enum : int {
    kEnter = 13,
    kEsc = 27,
    kPlus = 43,
    kMinus = 45,
    kUp = 72,
    kDown = 80,
    kLeft = 75,
    kRight = 77,
    kF1 = 59,
    kF2 = 60,
    kF3 = 61,
    kF4 = 62,
    kF5 = 63,
    kDelete = 83,
};

bool onTopFields() { return gcusy == 1; }
bool onColumnPinLine() { return gcusy == 2; }
bool onMatrixLine() { return gcusy >= 3 && gcusy <= 7; }
bool onRowPin() { return onMatrixLine() && gcusx == 1; }
bool onCell() { return onMatrixLine() && gcusx >= 2 && gcusx <= 8; }

// Position 2 is the first visible column, so gcurcol 3 with gcusx 4 means column 5.
int columnUnderCursor() { return gcurcol + gcusx - 2; }  // from 1
int rowUnderCursor() { return gcurrow + gcusy - 3; }  // from 1
int cellUnderCursor() { return cellIndex(columnUnderCursor(), rowUnderCursor()); }

void fullRedraw()
{
    redrawScreen();
    highlightSelection(1);
}

// Reads the rest of a keystroke whose first code was 0.
void finishKeystroke(int first)
{
    if (first == 0) getch();
}

void afterCountChange(bool changed)
{
    if (!changed) return;
    // The view goes back to the first column and row, since the old origin may lie past a lowered
    // count.
    gcurcol = gcurrow = 1;
    fullRedraw();
}

void arrow(int code)
{
    // The old place is restored before moveCursor changes the globals that highlightSelection
    // paints from.
    highlightSelection(0);
    if (moveCursor(code)) {
        textcolor(kLightGrey);
        textbackground(kBlue);
        drawmatbox();
        labelcols();
        labelrows();
    }
    highlightSelection(1);
}

void validationGate(void (*save)())
{
    // Only a result of 1 runs save; any other is shown as an error, which stays until a key is
    // pressed and is then cleared with the same code.
    const int result = verifyCFG();
    if (result == 1) {
        save();
    } else {
        showCFGerrorMsg(result);
        finishKeystroke(getch());
        clearCFGerrorMsg(result);
    }
    textcolor(kLightGrey);
    textbackground(kBlue);
    drawmatbox();
    highlightSelection(1);
}

void load(void (*reader)())
{
    reader();
    gcusx = gcusy = 1;
    gcurcol = gcurrow = 1;
    fullRedraw();
}

void extendedKey(int code)
{
    switch (code) {
    case kUp:
    case kDown:
    case kLeft:
    case kRight: arrow(code); break;
    case kF1: showHelpMessage(); break;
    case kF2: validationGate(writeCFGtoFile); break;
    case kF3: validationGate(writeCFGtoVEX8); break;
    case kF4: load(readCFGfromFile); break;
    case kF5: load(readCFGfromVEX8); break;
    case kDelete:
        if (onCell()) {
            const int cell = cellUnderCursor();
            // A cell owns two neighbouring entries: clearing cell 5 zeroes entries 10 and 11.
            if (cell >= 0 && cell < kCells) chMatrix[2 * cell] = chMatrix[2 * cell + 1] = 0;
            highlightSelection(1);
        }
        break;
    default: break;
    }
}

void pinLetter(int code)
{
    // Lower case is folded to upper first, then whatever lies outside A to X is dropped, so a code
    // of 0 from a handled click changes nothing.
    if (code >= 'a' && code <= 'x') code -= 'a' - 'A';
    if (code < 'A' || code > 'X') return;
    if (onColumnPinLine()) {
        setPin(ColDefines, columnUnderCursor() - 1, code);
        labelcols();
    } else {
        setPin(RowDefines, rowUnderCursor() - 1, code);
        labelrows();
    }
    highlightSelection(1);
}

// A click on the text of the quit box answers Y.
bool clickOnQuitQuestion(int keystroke)
{
    // The question is 26 characters long and starts at column 32, so it ends at column 57.
    const con::MouseEvent m = con::lastMouse();
    return keystroke == key::ext(key::Mouse) && m.row == 16 && m.col >= 32 && m.col <= 57;
}

// Returns false when the user confirmed quitting.
bool confirmQuit()
{
    // The shadow is drawn first, one column right and one row down, because the box then covers
    // the part where they overlap.
    textbackground(kBlack);
    window(31, 16, 60, 18);
    clrscr();
    textcolor(kYellow);
    textbackground(kCyan);
    window(30, 15, 59, 17);
    clrscr();
    window(1, 1, 80, 25);
    textbackground(kBlack);
    gotoxy(32, 16);
    cprintf(" QUIT - Are you Sure? (Y) ");
    const int key = readKeystroke();
    if (key == kEnter || key == 'y' || key == 'Y' || clickOnQuitQuestion(key)) return false;
    fullRedraw();
    return true;
}

void topFieldKey(int code)
{
    if (code != kPlus && code != kMinus) return;
    switch (gcusx) {
    case 1: afterCountChange(code == kPlus ? raiseRows() : lowerRows()); break;
    case 2: afterCountChange(code == kPlus ? raiseCols() : lowerCols()); break;
    case 3:
        switchTypematic();
        highlightSelection(1);
        break;
    default: break;
    }
}

void cellKey(int code)
{
    const int cell = cellUnderCursor();
    int flag = 0;
    switch (code) {
    case kEnter:
        runKeyPicker(cell);
        fullRedraw();
        return;
    case 'A':
    case 'a': flag = kModAlt; break;
    case 'C':
    case 'c': flag = kModCtrl; break;
    case 'S':
    case 's': flag = kModShift; break;
    default: return;
    }
    if (switchModifier(cell, flag)) highlightSelection(1);
}

}  // namespace

int editorMain()
{
    DataDefault();
    editorShow();
    return editorLoop();
}

void editorShow()
{
    mainmenu();
    textcolor(kLightGrey);
    textbackground(kBlue);
    drawmatbox();
    highlightSelection(1);
}

int editorLoop()
{
    int stayprg = 1;
    while (stayprg) {
        int key = readKeystrokeWithWheel();
        // A click becomes the key it stands for, or 0 when there is nothing more to do, which the
        // handlers below ignore.
        if (key == key::ext(key::Mouse)) key = mainScreenMouse(con::lastMouse());
        if (key::isExtended(key)) {
            // Taking off key::Extended leaves the plain code that extendedKey compares.
            extendedKey(key - key::Extended);
        } else if (key != kEsc && (onColumnPinLine() || onRowPin())) {
            // Esc is kept out of this branch so that it still reaches the quit question from a
            // pin.
            pinLetter(key);
        } else if (key == kEsc) {
            if (!confirmQuit()) stayprg = 0;
        } else if (onTopFields()) {
            topFieldKey(key);
        } else if (onCell()) {
            cellKey(key);
        }
    }
    resetscreen();
    return 0;
}
