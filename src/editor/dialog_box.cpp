#include "editor/dialog_box.h"

#include "platform/console/console.h"

namespace {

void clearRect(int left, int top, int right, int bottom, int background)
{
    textbackground(background);
    window(left, top, right, bottom);
    clrscr();
    window(1, 1, 80, 25);
}

}  // namespace

void openDialogBox(int top)
{
    clearRect(21, top + 1, 71, top + 3, kBlack);
    clearRect(20, top, 70, top + 2, kCyan);
    clearDialogLine(top);
}

void clearDialogLine(int top)
{
    textcolor(kLightGrey);
    clearRect(22, top + 1, 69, top + 1, kBlack);
}

void dialogTitle(int x, const char* text, int top)
{
    textcolor(kRed);
    textbackground(kCyan);
    gotoxy(x, top);
    cprintf("%s", text);
}

void dialogMessage(int x, const char* text, int top)
{
    clearDialogLine(top);
    gotoxy(x, top + 1);
    cprintf("%s", text);
}

void closeDialogBox() { clearRect(20, 17, 71, 20, kBlue); }
