// The configuration of one VEX8 matrix: its globals, limits and editing rules,
// and the validation of its pins.
#pragma once
#include <cstdint>
#include <vector>

struct ConfigState;  // config_state.h: the configuration as a value

constexpr int kMaxCount = 23;  // rows or columns
constexpr int kPins = 24;  // I/O header pins A..X
constexpr int kCells = 144;  // cells in chMatrix
constexpr int kModCtrl = 1;
constexpr int kModShift = 2;
constexpr int kModAlt = 4;

extern int16_t grows;
extern int16_t gcols;
extern int16_t gtypematic;  // 0 disabled, anything else enabled
extern int8_t ColDefines[kPins];  // pin number (1..24) of each column
extern int8_t RowDefines[kPins];  // pin number of each row
extern int8_t chMatrix[2 * kCells];  // per cell: modifier flags, key number

constexpr int kDefaultRows = 12;
constexpr int kDefaultCols = 12;
// The default pins of the columns and of the rows.
void defaultPins(int8_t (&cols)[kPins], int8_t (&rows)[kPins]);
// The default configuration: 12 rows, 12 columns, typematic off, the default
// pins, no cell with a key.
void defaultConfiguration();
// A pin that more than one of the columns and rows in use is on: the pin
// number as stored, and those columns and rows (from 1).
struct PinClash {
    int pin;
    std::vector<int> columns, rows;
};
// Every such pin of the configuration, in ascending order of pin number: empty
// when the pins in use are pairwise different.
std::vector<PinClash> pinClashes(const ConfigState& config);
// 1 when the pins in use are pairwise different; -3 two columns share a pin,
// -4 two rows share a pin, -5 a row and a column share a pin.
int pinCheck(const ConfigState& config);
// pinCheck of the configuration in memory.
int verifyCFG();

// A count as a loop bound over the 24-element pin tables: 0 to 24.
inline int withinPinTables(int n) { return n < 0 ? 0 : (n > kPins ? kPins : n); }

// Cell number of matrix column c and row r (both from 1).
inline int cellIndex(int col, int row) { return (col - 1) * grows + (row - 1); }

// A cell's two bytes in chMatrix, read as signed bytes. A cell number outside
// 0 to 143 reads as an empty cell, and writing it does nothing.
int cellFlags(int cell);
int cellKey(int cell);
// The same in any 288 bytes of cells laid out as chMatrix.
int cellFlagsIn(const int8_t* cells, int cell);
int cellKeyIn(const int8_t* cells, int cell);
void setCellFlags(int cell, int flags);
void setCellKey(int cell, int key);
void clearCell(int cell);  // no key, no modifiers

// The character code of a pin's letter ('A' for pin 1 ... 'X' for 24), and the
// pin of a letter.
constexpr int pinLetter(int pin) { return pin + 64; }
constexpr int pinOfLetter(int letter) { return letter - 64; }

// The editing rules; each returns whether anything changed. A count change
// keeps every cell at its column and row (see matrix_layout.h).
bool raiseRows();
bool raiseCols();
bool lowerRows();
bool lowerCols();
void switchTypematic();
void setPin(int8_t* pins, int index, int letter);  // letter 'A'..'X'
bool switchModifier(int cell, int flag);
// Whether switchModifier refuses `flag` on the cell because the cell's key has
// the two other modifiers already (it would be a third).
bool thirdModifier(int cell, int flag);
