#include "img/cell_list.h"

#include "img/chart.h"
#include "img/names.h"

std::vector<std::string> cellList(const ConfigState& config)
{
    std::vector<std::string> lines{countsLine(config)};
    const int cols = withinPinTables(config.cols), rows = withinPinTables(config.rows);
    for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r) {
            const int cell = cellIndex(config, c, r);
            const std::string text = cellText(cellFlagsIn(config.cells, cell), cellKeyIn(config.cells, cell));
            if (text.empty()) continue;
            lines.push_back("column " + std::to_string(c) + " (pin " + pinText(config.colPins[c - 1])
                            + "), row " + std::to_string(r) + " (pin " + pinText(config.rowPins[r - 1])
                            + "): " + text);
        }
    return lines;
}
