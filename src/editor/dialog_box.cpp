/*
 * Draws a small text-mode box by clearing coloured rectangles, each through a temporary console
 * window. The full-screen window is restored after each one, so later gotoxy calls take screen
 * coordinates. Messages clear their line first and rely on the colours this leaves set.
 */
#include "editor/dialog_box.h"

#include "editor/text_field.h"
#include "editor/view_size.h"
#include "platform/console/console.h"

namespace {

void clearRect(int left, int top, int right, int bottom, int background)
{
    textbackground(background);
    window(left, top, right, bottom);
    clrscr();
    window(1, 1, screenCols(), screenRows());
}

}  // namespace

void openDialogBox(int top, int lines)
{
    // The shadow lies one cell right and down and is painted first, so the box covers all but its
    // edge.
    clearRect(dialogLeft() + 1, top + 1, dialogRight() + 1, top + 2 + lines, kBlack);
    clearRect(dialogLeft(), top, dialogRight(), top + 1 + lines, kCyan);
    for (int i = 0; i < lines; ++i) clearDialogLine(top + i);
}

void clearDialogLine(int top)
{
    textcolor(kLightGrey);
    clearRect(dialogLineLeft(), dialogLineY(top), dialogLineRight(), dialogLineY(top), kBlack);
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

void dialogNote(const std::string& text, int top)
{
    // The last column stays free: text from column 23 in a box ending at 68 gets 45 characters, up
    // to 67.
    const size_t room = size_t(dialogRight() - dialogTextX());
    dialogTitle(dialogTextX(), text.substr(0, room).c_str(), top + 2);
}

// Covers a box of one message line at the default top, shadow included.
void closeDialogBox() { clearRect(dialogLeft(), dialogTop(), dialogRight() + 1, dialogTop() + 3, kBlue); }
