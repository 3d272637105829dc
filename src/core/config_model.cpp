#include "core/config_model.h"

#include "core/edit_history.h"
#include "core/matrix_layout.h"
#include "core/saved_state.h"
#include "platform/console/console.h"

#include <cstring>

int16_t grows;
int16_t gcols;
int16_t gtypematic;
int8_t ColDefines[kPins];
int8_t RowDefines[kPins];
int8_t chMatrix[2 * kCells];

int16_t gcurrow;
int16_t gcurcol;
int16_t gcusx;
int16_t gcusy;
int16_t gkbdxpos;
int16_t gkbdypos;
int16_t gKeyNum;

void defaultPins(int8_t (&cols)[kPins], int8_t (&rows)[kPins])
{
    // Columns A..L then X..M, rows M..X then L..A: whatever the counts, the
    // pins in use never meet.
    for (int i = 0; i < 12; ++i) {
        cols[i] = int8_t(i + 1);
        cols[12 + i] = int8_t(24 - i);
        rows[i] = int8_t(13 + i);
        rows[12 + i] = int8_t(12 - i);
    }
}

void DataDefault()
{
    grows = kDefaultRows;
    gcols = kDefaultCols;
    gtypematic = 0;
    gcurrow = gcurcol = 1;
    gcusx = gcusy = 1;
    gkbdxpos = gkbdypos = 1;
    defaultPins(ColDefines, RowDefines);
    std::memset(chMatrix, 0, sizeof chMatrix);
    clearHiddenCells();
    clearHistory();
    markSaved();
}

namespace {

bool anyEqual(const int8_t* pins, int n)
{
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (pins[i] == pins[j]) return true;
    return false;
}

struct ErrorMessage {
    int code;
    int col, row;
    const char* text;
};

constexpr ErrorMessage kMessages[] = {
    {-3, 15, 8, " ERROR - Same Pin Defined to more than one Column! "},
    {-4, 15, 12, " ERROR - Same Pin Defined to more than one Row! "},
    {-5, 15, 10, " ERROR - A Row and a Column are Defined to the same Pin! "},
};

const ErrorMessage* findMessage(int code)
{
    for (const auto& m : kMessages)
        if (m.code == code) return &m;
    return nullptr;
}

}  // namespace

int verifyCFG()
{
    const int nc = withinPinTables(gcols), nr = withinPinTables(grows);
    if (anyEqual(ColDefines, nc)) return -3;
    if (anyEqual(RowDefines, nr)) return -4;
    for (int i = 0; i < nc; ++i)
        for (int j = 0; j < nr; ++j)
            if (ColDefines[i] == RowDefines[j]) return -5;
    return 1;
}

void showCFGerrorMsg(int errVal)
{
    textcolor(7);
    textbackground(4);
    if (const ErrorMessage* m = findMessage(errVal)) {
        gotoxy(m->col, m->row);
        cprintf("%s", m->text);
    }
}

void clearCFGerrorMsg(int errVal)
{
    textbackground(1);
    if (const ErrorMessage* m = findMessage(errVal)) {
        gotoxy(m->col, m->row);
        cprintf("%*s", int(std::strlen(m->text)), "");
    }
}

namespace {
bool isCell(int cell) { return cell >= 0 && cell < kCells; }
}  // namespace

int cellFlags(int cell) { return isCell(cell) ? chMatrix[2 * cell] : 0; }
int cellKey(int cell) { return isCell(cell) ? chMatrix[2 * cell + 1] : 0; }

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

bool switchModifier(int cell, int flag)
{
    if (!isCell(cell) || cellKey(cell) == 0) return false;
    const int flags = cellFlags(cell);
    const int others = (kModCtrl | kModShift | kModAlt) & ~flag;
    if ((flags & others) == others) return false;
    setCellFlags(cell, flags ^ flag);
    return true;
}
