/*
 * Draws a one-line dialog, lets editField run in it on the cell's present label, and stores the
 * result only if the edit was entered.
 */
#include "editor/label_box.h"

#include "core/cell_labels.h"
#include "editor/dialog_box.h"
#include "editor/resize_redraw.h"
#include "editor/text_field.h"
#include "platform/console/console.h"

#include <string>

namespace {

constexpr int kTitleX = 37;  // on the classic screen
const char* const LABELTITLE = "<< CELL LABEL >>";

// The box and its prompt, the cursor after the prompt.
void drawLabelBox(int col, int row)
{
    openDialogBox();
    dialogTitle(dialogX(kTitleX), LABELTITLE);
    textcolor(kYellow);
    textbackground(kBlack);
    gotoxy(dialogTextX(), dialogLineY());
    cprintf("Col %d, Row %d : ", col, row);
}

}  // namespace

bool runLabelBox(int col, int row)
{
    drawLabelBox(col, row);
    // Measured from the cursor, since the numbers vary in length: "Col 3, Row 12 : " takes 16
    // columns.
    const int promptWidth = wherex() - dialogTextX();
    textcolor(kLightGrey);
    _setcursortype(2);
    // Worked out anew at each call, so the field follows the box when a resize moves it.
    const auto field = [&] { return TextField{dialogTextX() + promptWidth, dialogLineY(), kLabelLength}; };
    const ResizeRedraw followsResize([&] { drawLabelBox(col, row); });
    const bool entered = editField(field, cellLabel(col, row));
    // A cancelled edit stops at `entered`, so setCellLabel never runs.
    const bool changed = entered && setCellLabel(col, row, fieldText(field()));
    closeDialogBox();
    return changed;
}
