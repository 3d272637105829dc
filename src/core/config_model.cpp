/*
 * Holds the live configuration in globals and applies the editing rules to them. The pin checks
 * work on a ConfigState value instead: pinCheck reduces the list from pinClashes to one code, and
 * verifyCFG runs it on a snapshot of the globals. Row and column changes go through setCounts,
 * while cell edits go through accessors that check the cell number before touching chMatrix.
 */
#include "core/config_model.h"

#include "core/config_state.h"
#include "core/matrix_layout.h"

#include <algorithm>
#include <cstring>

int16_t grows;
int16_t gcols;
int16_t gtypematic;
int8_t ColDefines[kPins];
int8_t RowDefines[kPins];
int8_t chMatrix[2 * kCells];

void defaultPins(int8_t (&cols)[kPins], int8_t (&rows)[kPins])
{
    // Columns A..L then X..M, rows M..X then L..A: whatever the counts, the
    // pins in use never meet.
    for (int i = 0; i < 12; ++i) {
        // With 14 columns and 10 rows, the columns take pins 1 to 12, 24 and 23 and the rows take
        // 13 to 22.
        cols[i] = int8_t(i + 1);
        cols[12 + i] = int8_t(24 - i);
        rows[i] = int8_t(13 + i);
        rows[12 + i] = int8_t(12 - i);
    }
}

void defaultConfiguration() { restoreConfig(defaultConfigState()); }

std::vector<PinClash> pinClashes(const ConfigState& config)
{
    const int nc = withinPinTables(config.cols), nr = withinPinTables(config.rows);
    std::vector<int> pins(config.colPins, config.colPins + nc);
    pins.insert(pins.end(), config.rowPins, config.rowPins + nr);
    // Sorting and removing duplicates examines each pin once and yields the clashes in ascending
    // pin order, which firstClash needs to find the lowest pin.
    std::sort(pins.begin(), pins.end());
    pins.erase(std::unique(pins.begin(), pins.end()), pins.end());
    std::vector<PinClash> clashes;
    for (const int pin : pins) {
        PinClash c{pin, {}, {}};
        for (int i = 0; i < nc; ++i)
            if (config.colPins[i] == pin) c.columns.push_back(i + 1);
        for (int j = 0; j < nr; ++j)
            if (config.rowPins[j] == pin) c.rows.push_back(j + 1);
        if (c.columns.size() + c.rows.size() > 1) clashes.push_back(std::move(c));
    }
    return clashes;
}

int pinCheck(const ConfigState& config)
{
    bool columns = false, rows = false, mixed = false;
    for (const PinClash& c : pinClashes(config)) {
        columns = columns || c.columns.size() > 1;
        rows = rows || c.rows.size() > 1;
        mixed = mixed || (!c.columns.empty() && !c.rows.empty());
    }
    // The order of the tests sets the precedence: a pin with two columns and a row sets both
    // columns and mixed, and the result is -3.
    return columns ? -3 : rows ? -4 : mixed ? -5 : 1;
}

int verifyCFG() { return pinCheck(captureConfig()); }

namespace {
bool isCell(int cell) { return cell >= 0 && cell < kCells; }
}  // namespace

int cellFlagsIn(const int8_t* cells, int cell) { return isCell(cell) ? cells[2 * cell] : 0; }
int cellKeyIn(const int8_t* cells, int cell) { return isCell(cell) ? cells[2 * cell + 1] : 0; }
int cellFlags(int cell) { return cellFlagsIn(chMatrix, cell); }
int cellKey(int cell) { return cellKeyIn(chMatrix, cell); }

void setCellFlags(int cell, int flags)
{
    if (isCell(cell)) chMatrix[2 * cell] = int8_t(flags);
}

void setCellKey(int cell, int key)
{
    if (isCell(cell)) chMatrix[2 * cell + 1] = int8_t(key);
}

void clearCell(int cell)
{
    setCellFlags(cell, 0);
    setCellKey(cell, 0);
}

bool raiseRows()
{
    if (grows >= kMaxCount) return false;
    // Rows and columns share 24 pins, so a new row may cost a column: 12 and 12 become 13 and 11,
    // while 10 and 12 become 11 and 12.
    setCounts(grows + 1, grows + 1 + gcols > kPins ? gcols - 1 : gcols);
    return true;
}

bool raiseCols()
{
    if (gcols >= kMaxCount) return false;
    setCounts(grows + gcols + 1 > kPins ? grows - 1 : grows, gcols + 1);
    return true;
}

bool lowerRows()
{
    if (grows <= 1) return false;
    setCounts(grows - 1, gcols);
    return true;
}

bool lowerCols()
{
    if (gcols <= 1) return false;
    setCounts(grows, gcols - 1);
    return true;
}

void switchTypematic() { gtypematic = gtypematic ? 0 : 1; }

void setPin(int8_t* pins, int index, int letter)
{
    if (index >= 0 && index < kPins) pins[index] = int8_t(pinOfLetter(letter));
}

bool thirdModifier(int cell, int flag)
{
    // Expects a single modifier bit in flag. For Alt (4) others is 3, so a cell holding Ctrl+Shift
    // is refused and one holding only Ctrl is not.
    const int others = (kModCtrl | kModShift | kModAlt) & ~flag;
    return isCell(cell) && cellKey(cell) != 0 && (cellFlags(cell) & others) == others;
}

bool switchModifier(int cell, int flag)
{
    if (!isCell(cell) || cellKey(cell) == 0 || thirdModifier(cell, flag)) return false;
    // Exclusive or makes the same call add or remove the modifier: flags 3 with flag 1 become 2,
    // and 2 with flag 1 become 3.
    setCellFlags(cell, cellFlags(cell) ^ flag);
    return true;
}
