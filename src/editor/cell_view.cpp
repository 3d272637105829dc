#include "editor/cell_view.h"

#include "core/config_model.h"
#include "core/key_catalogue.h"
#include "platform/console/console.h"

void showKeystroke(int keyPosition)
{
    // A cell index outside the array draws as an empty cell.
    const int keyAttrib = cellFlags(keyPosition);
    const int keyValue = cellKey(keyPosition);

    char topprn[kLabelLen + 1], botprn[kLabelLen + 1];
    char topadd[kMarkLen + 1], botadd[kMarkLen + 1];
    keyLabels(keyValue, topprn, botprn);
    modifierMarks(keyAttrib, topadd, botadd);

    const int x = wherex(), y = wherey();
    cprintf(" %s", topprn);
    gotoxy(x, y + 1);
    cprintf(" %s", botprn);
    textcolor(kRed);  // on the caller's background
    gotoxy(x + 6, y + 1);
    cprintf("%s", botadd);
    gotoxy(x + 6, y);
    cprintf("%s", topadd);
}
