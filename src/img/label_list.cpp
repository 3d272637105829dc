/*
 * Lists the labels inside the matrix as lines of place, label and key: one pass measures the first
 * two columns, a second pads and joins them.
 */
#include "img/label_list.h"

#include "img/names.h"
#include "platform/console/cp437.h"

#include <algorithm>

std::string labelList(const ConfigState& config, const Labels& labels)
{
    const Labels inUse = labels.within(config.cols, config.rows);
    if (inUse.empty()) return {};
    size_t placeWidth = 0, labelWidth = 0;  // in characters: a label is code page 437 here
    for (const auto& [cell, label] : inUse.all()) {
        placeWidth = std::max(placeWidth, positionText(cell.column, cell.row).size());
        labelWidth = std::max(labelWidth, label.size());
    }
    std::string out = "labels:\n";
    for (const auto& [cell, label] : inUse.all()) {
        std::string place = positionText(cell.column, cell.row), padded = label;
        place.resize(placeWidth, ' ');
        // Padded before the conversion, while one byte is one character: an arrow becomes three
        // bytes in UTF-8, so padding afterwards would put the key out of line.
        padded.resize(labelWidth, ' ');
        const int index = cellIndex(config, cell.column, cell.row);
        std::string line = "  " + place + "  " + cp437ToUtf8(padded) + "  "
            + cellText(cellFlagsIn(config.cells, index), cellKeyIn(config.cells, index));
        while (line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}
