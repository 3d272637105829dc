/*
 * Shows a framed help text over the screen and puts the covered cells back after one keystroke.
 * The cursor position picks a fixed text, showHelpText copies it into helpBuf and pads it to a
 * rectangle, and displayHelpMessage checks that it fits, draws it and waits. Drawing reads helpBuf
 * alone, so the buffer must keep its contents while a box is open: a resize draws the box from it
 * again.
 */
#include "editor/help.h"

#include "core/config_model.h"
#include "editor/cursor.h"
#include "editor/resize_redraw.h"
#include "editor/screen_geometry.h"
#include "platform/console/console.h"

#include <cstring>

char helpBuf[kHelpLines][kHelpLineSize];

namespace {

struct HelpText {
    const char* title;
    const char* const* body;
    int lines;
    // Places on the classic screen, counted from 1; showHelpText shifts xp for a wider screen but
    // leaves yp as it is.
    int xp, yp;  // top left corner of the box
};

// Constexpr, unlike the longer texts below, because kColsBody is constexpr and takes seven of its
// pointers from here.
constexpr const char* kRowsBody[] = {
    " Enter the Number of Rows in    ", " your matrix.  This number may  ",
    " be anywhere in the range of 1  ", " to 23.                         ",
    " NOTE: The total number of Rows ", " and Columns must be no more    ",
    " than 24.        (The number of ", " I/O pins on the VEX8 header).  ",
};

// Only the first line differs from the rows text.
constexpr const char* kColsBody[] = {
    " Enter the Number of Columns in ",
    kRowsBody[1],
    kRowsBody[2],
    kRowsBody[3],
    kRowsBody[4],
    kRowsBody[5],
    kRowsBody[6],
    kRowsBody[7],
};

const char* const kTypematicBody[] = {
    " This setting allows control of ", " the repeat function of devices ",
    " connected to the VEX8 header.  ", "                                ",
    " If Enabled, inputs from the    ", " VEX8 I/O header will begin to  ",
    " repeat when held ON.           ", "                                ",
    " When Disabled, inputs held ON  ", " only generate the initial      ",
    " response.                      ",
};

const char* const kColumnPinBody[] = {
    "                                             ", " For each Column in your matrix, you must    ",
    " select a corresponding pin on the VEX8 I/O  ", " header.                                     ",
    "                                             ", " The 24 pins on the I/O header are labeled   ",
    " A through X.  To assign a Column to an I/O  ", " pin, simply highlight the desired Column,   ",
    " and type the letter that corresponds to the ", " pin on the VEX8 that you wish to use for    ",
    " that signal.                                ", "                                             ",
    " Use the arrow keys to navigate through the  ", " various Column pin definitions.             ",
};

const char* const kRowPinBody[] = {
    "                                             ", " For each Row in your matrix, you must       ",
    " select a corresponding pin on the VEX8 I/O  ", " header.                                     ",
    "                                             ", " The 24 pins on the I/O header are labeled   ",
    " A through X.  To assign a Row to an I/O     ", " pin, simply highlight the desired Row, and  ",
    " type the letter that corresponds to the pin ", " on the VEX8 that you wish to use for that   ",
    " signal.                                     ", "                                             ",
    " Use the arrow keys to navigate through the  ", " various Row pin definitions.                ",
};

const char* const kKeycodeBody[] = {
    "                                                        ",
    " Highlight the matrix position that you would like to   ",
    " define.  Once the appropriate position is highlighted, ",
    " press the Enter key.  You will be shown a diagram of a ",
    " standard keyboard layout.  Use the arrow keys to       ",
    " select the key that you wish to define to that matrix  ",
    " position.  The selected matrix cell will be defined to ",
    " the selected key.  NOTE: To remove a definition in the ",
    " matrix, press the Delete key.                          ",
    "                                                        ",
    "  Special Macro Functions:                              ",
    " The VEX8 product allows you to modify the keystroke of ",
    " the selected position by also defining a Ctrl, Alt, or ",
    " Shift (or a combination of 2) in addition to the main  ",
    " keycode defined.                                       ",
    " Press A - Toggles the Alt function with the key.       ",
    " Press C - Toggles the Ctrl function with the key.      ",
    " Press S - Toggles the Shift function with the key.     ",
    "       (See manual for more information)                ",
    " The selected Macro functions appear in Red next to the ",
    " key defined for that position in the matrix.           ",
};

// Taking the array by reference keeps its length in the type, so the line count follows the text
// when lines are added.
template <int N>
constexpr int count(const char* const (&)[N])
{
    return N;
}

const HelpText kRowsHelp{"< HELP: Number of Rows >", kRowsBody, count(kRowsBody), 3, 5};
const HelpText kColsHelp{"< HELP: Number of Columns >", kColsBody, count(kColsBody), 25, 5};
const HelpText kTypematicHelp{"< HELP: Typematic Function >", kTypematicBody, count(kTypematicBody), 46, 5};
const HelpText kColumnPinHelp{"< HELP: Column Pin Definitions >", kColumnPinBody, count(kColumnPinBody), 20,
                              9};
const HelpText kRowPinHelp{"< HELP: Row Pin Definitions >", kRowPinBody, count(kRowPinBody), 15, 8};
const HelpText kKeycodeHelp{"< HELP: Keycode Selection >", kKeycodeBody, count(kKeycodeBody), 10, 2};

// The text for the cursor position, or nullptr where there is none.
const HelpText* textUnderCursor()
{
    // gcusx selects a text only among the top fields. On the other lines the kind of line decides,
    // and onRowPin tells the pin at a matrix line from its key cells.
    if (onTopFields()) {
        switch (gcusx) {
        case 1: return &kRowsHelp;
        case 2: return &kColsHelp;
        case 3: return &kTypematicHelp;
        default: return nullptr;
        }
    }
    if (onColumnPinLine()) return &kColumnPinHelp;
    if (onMatrixLine()) return onRowPin() ? &kRowPinHelp : &kKeycodeHelp;
    return nullptr;
}

// Copies a line into helpBuf, cut short rather than overflowing its slot.
void copyLine(int line, const char* text)
{
    // One byte of the slot is kept for the 0: a text of 70 characters keeps its first 59, and the
    // 0 goes into the last byte.
    const size_t n = strnlen(text, kHelpLineSize - 1);
    std::memcpy(helpBuf[line], text, n);
    helpBuf[line][n] = '\0';
}

// A double-line frame with corners at columns left/right of rows top/bot.
void drawbox(int left, int top, int right, int bot, int tcolor, int bcolor)
{
    textcolor(tcolor);
    textbackground(bcolor);
    gotoxy(left, top);
    cprintf("%c", 201);
    for (int x = left + 1; x < right; ++x) cprintf("%c", 205);
    cprintf("%c", 187);
    gotoxy(left, bot);
    cprintf("%c", 200);
    for (int x = left + 1; x < right; ++x) cprintf("%c", 205);
    cprintf("%c", 188);
    for (int y = top + 1; y < bot; ++y) {
        gotoxy(left, y);
        cprintf("%c", 186);
        gotoxy(right, y);
        cprintf("%c", 186);
    }
}

// Length of a helpBuf line, never reading past its slot.
int lineLength(int line) { return int(strnlen(helpBuf[line], kHelpLineSize)); }

}  // namespace

void clearHelpBuffer() { std::memset(helpBuf, 0, sizeof helpBuf); }

void showHelpMessage()
{
    if (const HelpText* help = textUnderCursor())
        showHelpText(help->title, help->body, help->lines, help->xp, help->yp);
}

void showHelpText(const char* title, const char* const* body, int lines, int xp, int yp)
{
    if (lines > kHelpLines - 1) lines = kHelpLines - 1;
    copyLine(0, title);
    int wid = 0;
    for (int i = 1; i <= lines; ++i) {
        copyLine(i, body[i - 1]);
        // Measured on the copy, after any cut, so wid is at most 59 and the 0 written at wid below
        // stays inside the slot.
        if (lineLength(i) > wid) wid = lineLength(i);
    }
    // Shorter lines padded, so that the box's inside is blank beside them.
    for (int i = 1; i <= lines; ++i) {
        // The blanks overwrite the line's own 0, and the bytes after them may be left from an
        // earlier text, hence the new 0 at wid. With wid 32, a line of 30 characters gets 2
        // blanks.
        std::memset(helpBuf[i] + lineLength(i), ' ', size_t(wid - lineLength(i)));
        helpBuf[i][wid] = '\0';
    }
    // Placed from the top of the screen as on the classic one, centred across it.
    displayHelpMessage(xp + boxShift(BoxAnchor::Top).x, yp, wid, lines);
}

namespace {

// The box at xp, yp over what the screen shows, which `under` takes first.
void drawHelpBox(int xp, int yp, int wid, int leng, unsigned char* under)
{
    const int right = xp + wid + 1, bot = yp + leng + 1;
    // Must come before drawbox: taken afterwards, the buffer would hold the box itself, and
    // closing would leave it on the screen.
    gettext(xp, yp, right, bot, under);
    drawbox(xp, yp, right, bot, 4, 7);

    // Title on the top frame line, centred on the interior; a title wider than
    // the interior is cut to it.
    int titleLen = lineLength(0);
    if (titleLen > wid) titleLen = wid;
    textcolor(4);
    // The indent is half the interior less half the title. For wid 32 and a title of 24 characters
    // it is 16 - 12 = 4, so with xp 3 the title starts at column 8. A title cut to wid has indent
    // 0 and leaves the corners whole.
    gotoxy(xp + 1 + wid / 2 - titleLen / 2, yp);
    cprintf("%.*s", titleLen, helpBuf[0]);

    textcolor(0);
    for (int i = 1; i <= leng; ++i) {
        int len = lineLength(i);
        // Lines from showHelpText already fit, but displayHelpMessage can be called with a smaller
        // wid; the cut keeps the text off the frame.
        if (len > wid) len = wid;
        gotoxy(xp + 1, yp + i);
        cprintf("%.*s", len, helpBuf[i]);
    }
}

}  // namespace

void displayHelpMessage(int xp, int yp, int wid, int leng)
{
    unsigned char areaBuf[4001];
    const int right = xp + wid + 1, bot = yp + leng + 1;
    if (xp < 1 || yp < 1 || wid < 1 || leng < 1 || leng > kHelpLines - 1 || right > screenCols()
        || bot > screenRows())
        return;
    static_assert(sizeof areaBuf >= 2 * con::kCols * con::kRows, "the save area holds a classic screen");
    // A larger screen can have room for a box that areaBuf cannot save. At two bytes a cell, frame
    // included, wid 80 with 24 lines needs 2 x 82 x 26 = 4264 bytes and is refused.
    if (2 * (right - xp + 1) * (bot - yp + 1) > int(sizeof areaBuf)) return;

    drawHelpBox(xp, yp, wid, leng, areaBuf);
    {
        // On a resize the box keeps its row and its place across the screen
        // relative to the centre, over the new screen's cells.
        int shift = boxShift(BoxAnchor::Top).x;
        // Captures by reference, so a resize also moves the xp that the restore below uses. Only
        // the change in shift is added: from shift 0 to 10, xp 3 becomes 13, and back at shift 0
        // it is 3 again.
        const ResizeRedraw followsResize([&] {
            const int now = boxShift(BoxAnchor::Top).x;
            xp += now - shift;
            shift = now;
            drawHelpBox(xp, yp, wid, leng, areaBuf);
        });
        readKeystroke();
    }
    // The right edge is worked out anew from xp, because right was fixed before a resize could
    // move the box; bot still holds, since yp does not change.
    puttext(xp, yp, xp + wid + 1, bot, areaBuf);
}
