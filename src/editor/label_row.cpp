#include "editor/label_row.h"

#include "core/cell_labels.h"
#include "editor/screen_geometry.h"
#include "editor/text_field.h"
#include "platform/console/console.h"

#include <string>

namespace {

constexpr uint8_t kWordsAttr = kCyan | kBlue << 4, kLabelAttr = kWhite | kBlue << 4;

bool gShown = false;  // the row may show a label: the next one without takes it away

}  // namespace

void showLabelRow()
{
    const std::string label = onCell() ? cellLabel(columnUnderCursor(), rowUnderCursor()) : std::string();
    if (label.empty() && !gShown) return;  // the row as the classic screen has it
    // Cell by cell, leaving the console's colours and cursor as they are.
    putCells(1, kCellLabelPlace.y, std::string(size_t(con::cols()), ' '), kWordsAttr);
    gShown = !label.empty();
    if (!gShown) return;
    const std::string words =
        "Col " + std::to_string(columnUnderCursor()) + ", Row " + std::to_string(rowUnderCursor()) + ": ";
    putCells(kCellLabelPlace.x, kCellLabelPlace.y, words, kWordsAttr);
    putCells(kCellLabelPlace.x + int(words.size()), kCellLabelPlace.y, label, kLabelAttr);
}
