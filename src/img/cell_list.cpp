/*
 * Walks the matrix column by column and writes one text line for each cell that has something to
 * show, after a first line with the counts.
 */
#include "img/cell_list.h"

#include "img/chart.h"
#include "img/names.h"
#include "platform/console/cp437.h"

std::vector<std::string> cellList(const ConfigState& config, const Labels& labels)
{
    std::vector<std::string> lines{countsLine(config)};
    const int cols = withinPinTables(config.cols), rows = withinPinTables(config.rows);
    for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r) {
            const int cell = cellIndex(config, c, r);
            // Empty when the cell has neither key nor modifier to name; such a cell is still
            // listed if it has a label.
            std::string text = cellText(cellFlagsIn(config.cells, cell), cellKeyIn(config.cells, cell));
            const std::string label = labels.label({c, r});
            if (text.empty() && label.empty()) continue;
            if (text.empty()) text = "no key";
            // Labels are held in code page 437 and the list is UTF-8, so the label is converted as
            // it is quoted.
            if (!label.empty()) text += " \"" + cp437ToUtf8(label) + "\"";
            lines.push_back("column " + std::to_string(c) + " (pin " + pinText(config.colPins[c - 1])
                            + "), row " + std::to_string(r) + " (pin " + pinText(config.rowPins[r - 1])
                            + "): " + text);
        }
    return lines;
}
