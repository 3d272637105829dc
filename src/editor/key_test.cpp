#include "editor/key_test.h"

#include "core/config_model.h"
#include "core/key_catalogue.h"
#include "core/keystroke_map.h"
#include "editor/cell_view.h"
#include "editor/cursor.h"
#include "editor/dialog_box.h"
#include "editor/main_screen.h"
#include "editor/screen_geometry.h"
#include "platform/console/console.h"
#include "platform/console/key_codes.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

const char kTitle[] = "<< KEY TEST >>";
const char kPrompt[] = "  Press a switch or a key; <F7> ends the test";
const char kArrow[] = "\x1A";  // code page 437: a right arrow

// The box stands where the encoder dialogs do, unless it would hide a cell
// that answered: then it goes up over the column headers, where no cell is.
constexpr int kRaisedBoxTop = 5;
constexpr int kTitleColumn = 38;

// The cells of the configuration in use whose key produces the keystroke.
struct Matches {
    int count = 0;
    int firstCol = 0, firstRow = 0;  // the first of them, column by column
};

bool cellMatches(int cell, int keystroke)
{
    return keystrokeMatches(keystroke, cellFlags(cell), cellKey(cell));
}

Matches findMatches(int keystroke)
{
    Matches m;
    for (int col = 1; col <= gcols; ++col)
        for (int row = 1; row <= grows; ++row)
            if (cellMatches(cellIndex(col, row), keystroke) && m.count++ == 0) {
                m.firstCol = col;
                m.firstRow = row;
            }
    return m;
}

// Calls f(cell, place) for every visible cell, place its top-left corner.
template <typename F>
void forVisibleCells(F f)
{
    for (int i = 1; i <= visibleRows(); ++i)
        for (int k = 1; k <= visibleCols(); ++k)
            f(cellIndex(gcurcol + k - 1, gcurrow + i - 1), cellPlace(k, i));
}

// Whether the box at rows top to top + 2, with its shadow, would hide a
// visible cell that answered.
bool boxHidesMatch(int top, int keystroke)
{
    bool hidden = false;
    forVisibleCells([&](int cell, ScreenPlace p) {
        const bool overlaps = p.x <= kDialogRight + 1 && p.x + kCellWidth - 1 >= kDialogLeft && p.y <= top + 3
            && p.y + kCellLines - 1 >= top;
        if (overlaps && cellMatches(cell, keystroke)) hidden = true;
    });
    return hidden;
}

// A cell that answered: white on red, its marks white as well (red would not
// show on red).
void showMatchingCell(int cell, ScreenPlace p)
{
    textcolor(kWhite);
    textbackground(kRed);
    gotoxy(p.x, p.y);
    showKeystroke(cell);
    char topadd[kMarkLen + 1], botadd[kMarkLen + 1];
    modifierMarks(cellFlags(cell), topadd, botadd);
    textcolor(kWhite);
    gotoxy(p.x + 1 + kLabelLen, p.y);
    cprintf("%s", topadd);
    gotoxy(p.x + 1 + kLabelLen, p.y + 1);
    cprintf("%s", botadd);
}

void showTestBox(int top)
{
    openDialogBox(top);
    dialogTitle(kTitleColumn, kTitle, top);
}

// What arrived and where it is: "Ctrl+A -> column 3 (pin C), row 2 (pin N)".
// Where that is too long for the line, the blanks round the arrow go and the
// text starts at the line's edge.
void writeMessage(int top, int keystroke, const Matches& m)
{
    char where[80];
    if (m.count == 0)
        std::snprintf(where, sizeof where, "no cell has this key");
    else if (m.count == 1)
        std::snprintf(where, sizeof where, "column %d (pin %c), row %d (pin %c)", m.firstCol,
                      pinLetter(ColDefines[m.firstCol - 1]), m.firstRow,
                      pinLetter(RowDefines[m.firstRow - 1]));
    else
        std::snprintf(where, sizeof where, "%d cells", m.count);
    const std::string what = keystrokeText(keystroke);
    std::string text = what + " " + kArrow + " " + where;
    int column = kDialogTextX;
    if (column + int(text.size()) - 1 > kDialogLineRight) {
        text = what + kArrow + where;
        column = kDialogLineLeft;
        text.resize(std::min<size_t>(text.size(), kDialogLineRight - kDialogLineLeft + 1));
    }
    dialogMessage(column, text.c_str(), top);
}

void showPrompt()
{
    showTestBox(kDialogTop);
    textcolor(kYellow);
    textbackground(kBlack);
    gotoxy(kDialogTextX, dialogLineY());
    cprintf("%s", kPrompt);
}

void showKeystrokeFound(int keystroke)
{
    const Matches m = findMatches(keystroke);
    if (m.count > 0) {
        setView(viewColumnShowing(m.firstCol), viewRowShowing(m.firstRow));
    }
    const int top = boxHidesMatch(kDialogTop, keystroke) ? kRaisedBoxTop : kDialogTop;
    redrawScreen();
    forVisibleCells([&](int cell, ScreenPlace p) {
        if (cellMatches(cell, keystroke)) showMatchingCell(cell, p);
    });
    showTestBox(top);
    writeMessage(top, keystroke, m);
}

}  // namespace

void runKeyTest()
{
    const int16_t viewCol = gcurcol, viewRow = gcurrow;
    redrawScreen();  // the main screen without the cursor's highlight
    showPrompt();
    for (int keystroke = readKeystroke(); keystroke != key::ext(key::F7); keystroke = readKeystroke())
        if (keystroke != key::ext(key::Mouse)) showKeystrokeFound(keystroke);  // a click is no switch
    setView(viewCol, viewRow);
    redrawScreen();
    highlightSelection(1);
}
