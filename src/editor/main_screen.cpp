#include "editor/main_screen.h"

#include "core/config_model.h"
#include "core/config_state.h"
#include "core/first_clash.h"
#include "core/key_catalogue.h"
#include "editor/cell_view.h"
#include "editor/cursor.h"
#include "editor/screen_geometry.h"
#include "platform/console/console.h"

const char CHANGEMSG[26] = "< Use + or - to change >";
const char KEYTESTITEM[14] = "<F7> Key test";
const char KEYSITEM[9] = "<?> Keys";

namespace {

// Eight double horizontals, the inside width of one cell. With the junction printed after them,
// the vertical lines stand nine columns apart, which gridLineX has to match.
const char HORIZ[10] = "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD";
const char ROWLAB[17] = "Number of Rows ";
const char COLLAB[17] = "Number of Cols ";
const char TYPELAB[12] = "Typematic ";

// The title line: its text centred, the key test's key at the right, the page
// of keys' at the left.
const char BANNER[] = "VEX8 Keyboard Encoder Configuration";
constexpr int kBannerX = 23;  // on the classic screen
// Both menu lines start at screen column 2, so the first item covers columns 3 to 14. The click
// ranges in main_screen_mouse.cpp are fixed numbers, so moving or rewording an item means changing
// them too.
const char MENU1[] =
    "\xDD <Esc> Exit \xDD\xDD ....Save Configuration.... \xDD\xDD ..... Load Configuration ..... \xDD";
const char MENU2[] =
    "\xDD <F1> HELP  \xDD\xDD <F2> to Disk  <F3> to VEX8 \xDD\xDD <F4> from Disk  <F5> from VEX8 \xDD";

// Six characters either way, "<  7 >" or "< 12 >", so a new count covers the old one completely.
void writeCount(int n) { cprintf(n < 10 ? "<  %d >" : "< %d >", n); }

// "Col " or "Row ", another blank below 10, then the number: 6 characters.
void writeHeader(const char* word, int n) { cprintf(n < 10 ? "%s  %d" : "%s %d", word, n); }

// A top field: its label in cyan on blue at (x, y), then its value, white on
// black, in the value's own place.
void showField(const char* label, int x, int y, void (*value)())
{
    textbackground(kBlue);
    textcolor(kCyan);
    gotoxy(x, y);
    cprintf("%s", label);
    textcolor(kWhite);
    textbackground(kBlack);
    value();
}

// The pin letter, and right after it the clash mark: a "!" (a character, so
// that it reads without colours too) where another column or row in use is
// on the same pin, else a blank over an old mark.
void writePinLetter(int pin, bool clash)
{
    textcolor(kWhite);
    textbackground(kBlack);
    cprintf("%c", pinLetter(pin));
    textcolor(kYellow);
    textbackground(kBlue);
    cprintf("%c", clash ? kClashMark : ' ');
    textcolor(kCyan);
}

// A column's or row's label at `at`: its header, and below it "Pin  " and
// the pin letter with its clash mark. Starts and ends in cyan on blue.
void writeLabel(const char* word, int n, ScreenPlace at, int pin, bool clash)
{
    gotoxy(at.x, at.y);
    writeHeader(word, n);
    gotoxy(at.x, at.y + 1);
    cprintf("Pin  ");
    writePinLetter(pin, clash);
}

// The labels of the `count` visible columns (or rows) from matrix column (row)
// `first` on, the k-th at place(k), with their pins.
void writeLabels(const char* word, int first, int count, ScreenPlace (*place)(int), const int8_t* pins)
{
    const std::vector<PinClash> clashes = pinClashes(captureConfig());
    textcolor(kCyan);
    textbackground(kBlue);
    for (int k = 1; k <= count; ++k) {
        const int n = first + k - 1;
        const int pin = n >= 1 && n <= kPins ? pins[n - 1] : 0;
        writeLabel(word, n, place(k), pin, pinInClash(clashes, pin));
    }
}

}  // namespace

void mainmenu()
{
    _setcursortype(0);
    textbackground(kBlue);
    clrscr();
    const int shift = boxShift(BoxAnchor::Top).x;
    window(1, 1, screenCols(), 1);
    textbackground(kCyan);
    clrscr();
    textcolor(kYellow);
    gotoxy(kBannerX + shift, 1);
    cprintf("%s", BANNER);
    gotoxy(keyTestItemX(), 1);
    cprintf("%s", KEYTESTITEM);
    gotoxy(kKeysItemX, 1);
    cprintf("%s", KEYSITEM);
    window(1, menuBarTop(), screenCols(), menuBarTop() + 1);
    textbackground(kCyan);
    clrscr();
    textcolor(kRed);
    gotoxy(menuBarX(), 1);
    cprintf("%s", MENU1);
    gotoxy(menuBarX(), 2);
    cprintf("%s", MENU2);
    window(1, 1, screenCols(), screenRows());
    showNrows(topFieldLabelPlace(1).x, topFieldLabelPlace(1).y);
    showNcols(topFieldLabelPlace(2).x, topFieldLabelPlace(2).y);
    showTypem(topFieldLabelPlace(3).x, topFieldLabelPlace(3).y);
    labelcols();
    labelrows();
}

void showNrows(int x, int y) { showField(ROWLAB, x, y, displayRowsCount); }
void showNcols(int x, int y) { showField(COLLAB, x, y, displayColsCount); }
void showTypem(int x, int y) { showField(TYPELAB, x, y, displayTypeStat); }

void displayRowsCount()
{
    const ScreenPlace at = topFieldValuePlace(1);
    gotoxy(at.x, at.y);
    writeCount(grows);
}

void displayColsCount()
{
    const ScreenPlace at = topFieldValuePlace(2);
    gotoxy(at.x, at.y);
    writeCount(gcols);
}

void displayTypeStat()
{
    const ScreenPlace at = topFieldValuePlace(3);
    gotoxy(at.x, at.y);
    cprintf("%s", gtypematic ? "< Enabled  >" : "< Disabled >");
}

void labelcols() { writeLabels("Col", gcurcol, visibleCols(), columnHeaderPlace, ColDefines); }
void labelrows() { writeLabels("Row", gcurrow, visibleRows(), rowHeaderPlace, RowDefines); }

void drawmatbox()
{
    const int lcols = visibleCols(), lrows = visibleRows();
    const bool firstRow = gcurrow == 1, firstCol = gcurcol == 1;
    // Compares matrix numbers, not view positions: with gcurcol 5 and gcols 12, only k 8 is the
    // last column.
    auto lastCol = [&](int k) { return gcurcol + k - 1 == gcols; };
    auto lastRow = [&](int i) { return gcurrow + i - 1 == grows; };

    gotoxy(gridLineX(0), gridLineY(0));
    // Code page 437 double-line pieces. A true corner or edge is drawn only where the matrix ends;
    // where the view is scrolled, the piece keeps an arm towards the hidden part, so row 3 at
    // column 1 starts with 204 instead of 201.
    cprintf("%c", firstRow ? (firstCol ? 201 : 203) : (firstCol ? 204 : 206));
    for (int k = 1; k <= lcols; ++k)
        cprintf("%s%c", HORIZ, firstRow ? (lastCol(k) ? 187 : 203) : (lastCol(k) ? 185 : 206));

    for (int i = 1; i <= lrows; ++i) {
        gotoxy(gridLineX(0), gridLineY(i));
        cprintf("%c", firstCol ? (lastRow(i) ? 200 : 204) : (lastRow(i) ? 202 : 206));
        for (int k = 1; k <= lcols; ++k) {
            gotoxy(gridLineX(k - 1) + 1, gridLineY(i));
            cprintf("%s%c", HORIZ, lastCol(k) ? (lastRow(i) ? 188 : 185) : (lastRow(i) ? 202 : 206));
        }
    }

    // Two text lines per cell, and one bar more than there are columns, since m starts at the left
    // edge.
    for (int i = 1; i <= lrows; ++i)
        for (int m = 0; m <= lcols; ++m) {
            gotoxy(gridLineX(m), gridLineY(i - 1) + 1);
            cprintf("%c", 186);
            gotoxy(gridLineX(m), gridLineY(i - 1) + 2);
            cprintf("%c", 186);
        }
    showMatrix();
}

void showMatrix()
{
    for (int i = 1; i <= visibleRows(); ++i)
        for (int k = 1; k <= visibleCols(); ++k) {
            const ScreenPlace at = cellPlace(k, i);
            gotoxy(at.x, at.y);
            // Set again for every cell, so that colours left by showKeystroke do not carry into
            // the next one.
            textcolor(kLightGrey);
            textbackground(kBlue);
            showKeystroke(cellIndex(gcurcol + k - 1, gcurrow + i - 1));
        }
}

void redrawView()
{
    textcolor(kLightGrey);
    textbackground(kBlue);
    drawmatbox();
    labelcols();
    labelrows();
}

// Belongs between changing gcurrow and redrawView, as moveSelection does it. The count is turned
// into screen lines, and the top grid line stays out of the range.
void matrixRowsScrolled(int rows)
{
    con::rowsScrolled(gridLineY(0) + 1, gridLineY(visibleRows()), rows * kGridRowStep);
}

void matrixColumnsScrolled(int columns)
{
    con::columnsScrolled(gridLineX(0) + 1, gridLineX(visibleCols()), columnHeaderPlace(1).y,
                         gridLineY(visibleRows()), columns * kGridColStep);
}

void redrawScreen()
{
    mainmenu();
    redrawView();
}

void resetscreen()
{
    // The background has to be black before clrscr, which fills the screen with the current one.
    textbackground(kBlack);
    textcolor(kLightGrey);
    _setcursortype(2);
    clrscr();
}
