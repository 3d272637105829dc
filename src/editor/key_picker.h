// The keyboard picture and the key picker.
#pragma once
#include "editor/view_size.h"

#include <cstdint>
#include <string_view>

constexpr int kPickerRows = 6;

// Where the picker's highlight stands, kept from one opening to the next.
extern int16_t gkbdxpos;  // position within its row, from 1
extern int16_t gkbdypos;  // picture row, 1 to 6
extern int16_t gKeyNum;  // key number under the highlight

// The highlight on the first key (Esc), as at the start of a run.
void pickerToStart();
// The picker as a new process has it: no key under the highlight yet, then
// pickerToStart.
void resetKeyPicker();

// One picker position: the key it selects and the picture's legend there.
struct PickerKey {
    int keyNum;
    std::string_view text;  // within the picture's line
    int column;  // screen column where the legend begins, on the classic screen
};

// Positions in picker row r (1 to 6), or 0 for a row outside the picture.
int pickerRowLength(int r);
// Position x (from 1) of picker row r, or nullptr outside the picture.
const PickerKey* pickerKey(int r, int x);
// The picker position (row r, position x) whose key the picture shows at
// screen cell (col, row): its legend and the blanks beside it between the
// keyboard's body. False for the body and outside the picture.
bool pickerKeyAt(int col, int row, int& r, int& x);
// Screen row of picker row r.
int pickerScreenRow(int r);
// The screen column of a key's legend. On a larger screen than the classic
// one the picture stands in the middle (pictureShift() from its classic place).
int pickerScreenColumn(const PickerKey* k);
ScreenPlace pictureShift();

// Draws the keyboard picture, light grey on black, over screen rows 6 to 18.
void showKbdPic();
// Draws the legend at (gkbdypos, gkbdxpos) yellow (on) or light grey (off) on
// black and makes gKeyNum its key number.
void highlightKeySelection(int onState);
// Runs the picker over the main screen until Enter (which stores the chosen key
// in the key byte of `cell`) or Esc. The caller redraws the main screen.
void runKeyPicker(int cell);
