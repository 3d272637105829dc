/*
 * Holds the key summary as a fixed array of lines and hands it to showHelpText with a title, a
 * line count and a position.
 */
#include "editor/keys_page.h"

#include "editor/help.h"

namespace {

const char KEYSTITLE[] = "< KEYS >";
constexpr int kPageX = 10, kPageY = 1;

}  // namespace

// Each string is one line of the box: headings start one blank in, their entries two. The text is
// tied to no key handler, so a key whose action changes must be edited here by hand too.
const char* const kKeysPage[] = {
    " MAIN SCREEN",
    "  Arrows      move; at the view's edge it scrolls",
    "  Home End    first/last column  PgUp PgDn  view up/down",
    "  + -         a count one more, one fewer; typematic",
    "  A to X      on a pin: the column or row on that pin",
    "  Enter       on a cell: the keyboard picture",
    "  A  C  S     on a cell: Alt, Ctrl, Shift (two at most)",
    "  L  Delete   on a cell: type its label; clear it",
    "  Ctrl-C/X/V  on a cell: copy, cut, paste it",
    "  Ctrl-Z/Y    undo, redo         F1  help for the field",
    "  F2  F4      save, load a file  Ctrl-S  quick save",
    "  F3  F5      save into, load from the VEX8",
    "  F7  key test    ?  this page    Esc  quit",
    "  Mouse: a click goes to a field, pin or cell, and on",
    "  the highlighted cell (or a double click) opens the",
    "  picture; the wheel moves as Up and Down do; a click",
    "  on a menu item, \"<F7> Key test\" or \"<?> Keys\" runs it",
    " KEYBOARD PICTURE",
    "  Arrows move, Enter gives the key, Esc leaves the cell; ",  // a blank before the frame
    "  any other key finds its key; a click on a key gives",
    "  it, one beside the picture leaves",
    " KEY TEST: every key is under test, F7 alone ends it;",
    "  a click on a cell ends it with the cursor on that cell",
};
// Counted from the array, so adding a line needs no second edit. It must stay below the array: the
// header declares that without a size, which sizeof cannot take.
const int kKeysPageLines = int(sizeof kKeysPage / sizeof kKeysPage[0]);

void showKeysPage() { showHelpText(KEYSTITLE, kKeysPage, kKeysPageLines, kPageX, kPageY); }
