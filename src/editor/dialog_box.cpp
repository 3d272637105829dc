#include "editor/dialog_box.h"

#include "editor/text_field.h"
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

void openDialogBox(int top, int lines)
{
    clearRect(kDialogLeft + 1, top + 1, kDialogRight + 1, top + 2 + lines, kBlack);
    clearRect(kDialogLeft, top, kDialogRight, top + 1 + lines, kCyan);
    for (int i = 0; i < lines; ++i) clearDialogLine(top + i);
}

void clearDialogLine(int top)
{
    textcolor(kLightGrey);
    clearRect(kDialogLineLeft, dialogLineY(top), kDialogLineRight, dialogLineY(top), kBlack);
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
    gotoxy(x, dialogLineY(top));
    cprintf("%s", text);
}

void dialogMessageGlyphs(int x, const std::string& text, int top)
{
    clearDialogLine(top);
    const int y = dialogLineY(top);
    putCells(x, y, text, uint8_t(con::textAttr()));
    gotoxy(x + int(text.size()), y);
}

void closeDialogBox() { clearRect(kDialogLeft, kDialogTop, kDialogRight + 1, kDialogTop + 3, kBlue); }
