/*
 * Draws and erases a box by clearing rectangles, each through a temporary window that is then
 * reset to the full screen, so that later gotoxy calls use screen coordinates.
 */
#include "ui/dialog_box.h"

#include "platform/console.h"

namespace {

void clearRect(int left, int top, int right, int bottom, int background)
{
    textbackground(background);
    window(left, top, right, bottom);
    clrscr();
    window(1, 1, 80, 25);
}

}  // namespace

void openDialogBox()
{
    clearRect(21, 18, 71, 20, kBlack);
    clearRect(20, 17, 70, 19, kCyan);
    clearDialogLine();
}

void clearDialogLine()
{
    textcolor(kLightGrey);
    clearRect(22, 18, 69, 18, kBlack);
}

void dialogTitle(int x, const char* text)
{
    textcolor(kRed);
    textbackground(kCyan);
    gotoxy(x, 17);
    cprintf("%s", text);
}

void dialogMessage(int x, const char* text)
{
    clearDialogLine();
    gotoxy(x, 18);
    cprintf("%s", text);
}

// One rectangle covers both the box and its shadow, which lies one column right and one row down.
void closeDialogBox() { clearRect(20, 17, 71, 20, kBlue); }
