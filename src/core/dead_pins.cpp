#include "core/dead_pins.h"

#include "core/config_state.h"
#include "core/key_catalogue.h"

namespace {

// What the cells of one pin have done so far.
struct PinCells {
    bool answered = false;
    bool column = false;
    int index = 0;  // the first keyed column on the pin, else the first keyed row (0: none)
};

}  // namespace

QuietPin firstQuietPin(const ConfigState& config, const bool* answered)
{
    PinCells pins[kPins + 1];
    bool anyAnswered = false;
    const int cols = withinPinTables(config.cols), rows = withinPinTables(config.rows);
    // Columns first, so that a pin that carries a column and a row is named by its column.
    for (const bool isColumn : {true, false})
        for (int line = 1; line <= (isColumn ? cols : rows); ++line)
            for (int across = 1; across <= (isColumn ? rows : cols); ++across) {
                const int cell = isColumn ? cellIndex(config, line, across) : cellIndex(config, across, line);
                if (cell < 0 || cell >= kCells || !isCatalogueKey(cellKeyIn(config.cells, cell))) continue;
                const int pin = (isColumn ? config.colPins : config.rowPins)[line - 1];
                if (pin < 1 || pin > kPins) continue;
                PinCells& p = pins[pin];
                if (p.index == 0) p = {false, isColumn, line};
                p.answered = p.answered || answered[cell];
                anyAnswered = anyAnswered || answered[cell];
            }
    if (!anyAnswered) return {};
    for (int pin = 1; pin <= kPins; ++pin)
        if (pins[pin].index != 0 && !pins[pin].answered) return {pin, pins[pin].column, pins[pin].index};
    return {};
}
