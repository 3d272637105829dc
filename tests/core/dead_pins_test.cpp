/*
 * Checks firstQuietPin, which takes a configuration and one answered flag per cell, and names the
 * lowest-numbered pin whose keyed cells have all stayed silent. panel() builds a small
 * configuration, and each case marks the cells that answered. An empty QuietPin is expected before
 * the first answer and once each pin with keys has been heard.
 */
#include "core/dead_pins.h"

#include "core/config_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Place {
    int col, row;
};

// 3 columns on A to C and 2 rows on M and N (or the pins given), a key in
// every cell listed.
ConfigState panel(const std::vector<Place>& keyed, const char* colPins = "ABC", const char* rowPins = "MN")
{
    ConfigState c = defaultConfigState();
    c.cols = int16_t(std::strlen(colPins));
    c.rows = int16_t(std::strlen(rowPins));
    for (int i = 0; colPins[i]; ++i) c.colPins[i] = int8_t(colPins[i] - 'A' + 1);
    for (int i = 0; rowPins[i]; ++i) c.rowPins[i] = int8_t(rowPins[i] - 'A' + 1);
    // The counts are set above because the cell number depends on the row count. The key is the
    // second of a cell's two bytes; a cell left at 0 has no key.
    for (const Place& p : keyed) c.cells[2 * cellIndex(c, p.col, p.row) + 1] = 31;
    return c;
}

}  // namespace

TEST(DeadPins, TheFirstPinWhoseKeyedCellsAllStaySilentIsNamed)
{
    const std::vector<Place> all = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}};
    struct Case {
        const char* name;
        ConfigState config;
        std::vector<Place> answered;
        // Holds the pin number, whether it is named as a column, and the column or row number:
        // {14, true, 3} is pin N as column 3.
        QuietPin quiet;
    };
    const Case cases[] = {
        {"nothing answered yet", panel(all), {}, {}},
        {"a column silent", panel(all), {{1, 1}, {2, 2}, {1, 2}}, {3, true, 3}},
        {"the lowest pin first: a row's before a later column's",
         panel(all, "CDE", "AB"),
         {{1, 1}, {2, 1}},
         {2, false, 2}},
        {"every pin heard", panel(all), {{1, 1}, {2, 2}, {3, 1}}, {}},
        {"a column without keys is no loose wire", panel({{1, 1}, {2, 2}}), {{1, 1}, {2, 2}}, {}},
        {"a cell without a key never answers", panel({{1, 1}, {1, 2}, {3, 2}}), {{1, 1}, {3, 2}}, {}},
        {"a column and a row on one pin: named by the column, heard through either",
         panel(all, "ABN", "MN"),
         {{1, 1}, {2, 1}},
         {14, true, 3}},
        {"... and heard once the row answers", panel(all, "ABN", "MN"), {{1, 1}, {2, 2}}, {}},
    };
    for (const Case& c : cases) {
        bool answered[kCells] = {};
        for (const Place& p : c.answered) answered[cellIndex(c.config, p.col, p.row)] = true;
        EXPECT_EQ(firstQuietPin(c.config, answered), c.quiet) << c.name;
    }
}
