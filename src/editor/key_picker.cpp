#include "editor/key_picker.h"

#include "core/config_model.h"
#include "platform/console/console.h"
#include "platform/console/key_codes.h"

#include <cstdint>

int16_t gkbdxpos;
int16_t gkbdypos;
int16_t gKeyNum;

namespace {

// The seven lines of the keyboard picture (code page 437), 77 characters each.
constexpr int kPictureWidth = 77;
constexpr int kPictureLeft = 3, kPictureTop = 6, kPictureLines = 13;  // screen column and rows
// 219 is the keyboard body; 24 to 27 are the arrows.
#define B "\xDB"
const char LNR0[kPictureWidth + 2] = B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B
    B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B;
const char LNR1[kPictureWidth + 2] =
    B B "Esc" B B " F1" B " F2" B " F3" B " F4" B B " F5" B " F6" B " F7" B " F8" B B " F9" B "F10" B "F11" B
        "F12" B B "PrS" B "ScL" B "Pau" B B B B B B B B;
const char LNR2[kPictureWidth + 2] =
    B B "~`" B "!1" B "@2" B "#3" B "$4" B "%5" B "^6" B "&7" B "*8" B "(9" B ")0" B "_-" B "+=" B "|\\" B
        "BS" B B B "INS" B "HOM" B "PgU" B B "NuL" B " /" B " *" B " -" B B B;
const char LNR3[kPictureWidth + 2] =
    B B "TAB" B " Q" B " W" B " E" B " R" B " T" B " Y" B " U" B " I" B " O" B " P" B "{[" B
        "}]" B B B B B B B B "Del" B "End" B "PgD" B B B " 7" B " 8" B " 9" B B B B B B;
const char LNR4[kPictureWidth + 2] =
    B B "Cap" B B " A" B " S" B " D" B " F" B " G" B " H" B " J" B " K" B " L" B ":;" B "\"'" B B
        "Enter" B B B B B B B B B B B B B B B B B " 4" B " 5" B " 6" B " +" B B B;
const char LNR5[kPictureWidth + 2] =
    B B "L Shf" B " Z" B " X" B " C" B " V" B " B" B " N" B " M" B "<," B ">." B "?/" B
        "R Shf" B B B B B B B B B " \x18 " B B B B B B B B " 1" B " 2" B " 3" B B B B B B;
const char LNR6[kPictureWidth + 2] =
    B B "LCtrl" B "LWin" B "LAlt" B "SPACE" B "RAlt" B "RWin" B "Wapl" B "RCtrl" B B B B " \x1B " B " \x19 " B
        " \x1A " B B B B "  0  " B " ." B "En" B B B;
#undef B

// The picture from its top line down: the key rows with body lines between
// and round them.
const char* const kPicture[kPictureLines] = {LNR0, LNR1, LNR0, LNR2, LNR0, LNR3, LNR0,
                                             LNR4, LNR0, LNR5, LNR0, LNR6, LNR0};

constexpr PickerKey kRow1[] = {
    {110, "Esc", 5},  {112, " F1", 10}, {113, " F2", 14}, {114, " F3", 18},
    {115, " F4", 22}, {116, " F5", 27}, {117, " F6", 31}, {118, " F7", 35},
    {119, " F8", 39}, {120, " F9", 44}, {121, "F10", 48}, {122, "F11", 52},
    {123, "F12", 56}, {124, "PrS", 61}, {125, "ScL", 65}, {126, "Pau", 69},
};
constexpr PickerKey kRow2[] = {
    {1, "~`", 5},    {2, "!1", 8},    {3, "@2", 11},   {4, "#3", 14},   {5, "$4", 17},   {6, "%5", 20},
    {7, "^6", 23},   {8, "&7", 26},   {9, "*8", 29},   {10, "(9", 32},  {11, ")0", 35},  {12, "_-", 38},
    {13, "+=", 41},  {29, "|\\", 44}, {15, "BS", 47},  {75, "INS", 52}, {80, "HOM", 56}, {85, "PgU", 60},
    {90, "NuL", 65}, {95, " /", 69},  {100, " *", 72}, {105, " -", 75},
};
constexpr PickerKey kRow3[] = {
    {16, "TAB", 5},  {17, " Q", 9},  {18, " W", 12}, {19, " E", 15},  {20, " R", 18},
    {21, " T", 21},  {22, " Y", 24}, {23, " U", 27}, {24, " I", 30},  {25, " O", 33},
    {26, " P", 36},  {27, "{[", 39}, {28, "}]", 42}, {76, "Del", 52}, {81, "End", 56},
    {86, "PgD", 60}, {91, " 7", 66}, {96, " 8", 69}, {101, " 9", 72},
};
constexpr PickerKey kRow4[] = {
    {30, "Cap", 5},    {31, " A", 10}, {32, " S", 13}, {33, " D", 16},  {34, " F", 19},  {35, " G", 22},
    {36, " H", 25},    {37, " J", 28}, {38, " K", 31}, {39, " L", 34},  {40, ":;", 37},  {41, "\"'", 40},
    {43, "Enter", 44}, {92, " 4", 66}, {97, " 5", 69}, {102, " 6", 72}, {106, " +", 75},
};
constexpr PickerKey kRow5[] = {
    {44, "L Shf", 5}, {46, " Z", 11}, {47, " X", 14}, {48, " C", 17},  {49, " V", 20}, {50, " B", 23},
    {51, " N", 26},   {52, " M", 29}, {53, "<,", 32}, {54, ">.", 35},  {55, "?/", 38}, {57, "R Shf", 41},
    {83, "\x18", 56}, {93, " 1", 66}, {98, " 2", 69}, {103, " 3", 72},
};
constexpr PickerKey kRow6[] = {
    {58, "LCtrl", 5}, {70, "LWin", 11}, {60, "LAlt", 16},  {61, "SPACE", 21}, {62, "RAlt", 27},
    {71, "RWin", 32}, {72, "Wapl", 37}, {64, "RCtrl", 42}, {79, "\x1B", 52},  {84, "\x19", 56},
    {89, "\x1A", 60}, {99, " 0", 67},   {104, " .", 72},   {108, "En", 75},
};

struct PickerRow {
    const PickerKey* keys;
    int length;
};

template <int N>
constexpr PickerRow row(const PickerKey (&keys)[N])
{
    return {keys, N};
}

constexpr PickerRow kRows[kPickerRows] = {
    row(kRow1), row(kRow2), row(kRow3), row(kRow4), row(kRow5), row(kRow6),
};

// Keeps the position on its row after a move.
void correctPosition()
{
    const int length = pickerRowLength(gkbdypos);
    if (gkbdxpos < 1) gkbdxpos = 1;
    if (length > 0 && gkbdxpos > length) gkbdxpos = int16_t(length);
}

void moveHighlight(int code)
{
    switch (code) {
    case key::Up:
        if (gkbdypos > 1) --gkbdypos;
        break;
    case key::Down:
        if (gkbdypos < kPickerRows) ++gkbdypos;
        break;
    case key::Left: --gkbdxpos; break;
    case key::Right: ++gkbdxpos; break;
    default: break;
    }
}

// A click in the picker: on a key it assigns the key as moving there and
// pressing Enter would, outside the picture it leaves like Esc. Returns Esc
// when the picker is to close, else 0.
int click(const con::MouseEvent& e, int cell)
{
    if (e.kind != con::MouseKind::Press) return 0;
    if (e.row < kPictureTop || e.row >= kPictureTop + kPictureLines || e.col < kPictureLeft
        || e.col >= kPictureLeft + kPictureWidth)
        return key::Esc;
    int r, x;
    if (!pickerKeyAt(e.col, e.row, r, x)) return 0;
    highlightKeySelection(0);
    gkbdypos = int16_t(r);
    gkbdxpos = int16_t(x);
    highlightKeySelection(1);
    setCellKey(cell, gKeyNum & 0xFF);
    return key::Esc;
}

}  // namespace

bool pickerKeyAt(int col, int row, int& r, int& x)
{
    if (row < kPictureTop + 1 || row > kPictureTop + kPictureLines - 2 || row % 2 == 0) return false;
    if (col < kPictureLeft || col >= kPictureLeft + kPictureWidth) return false;
    // A key is the run of cells between the keyboard's body that holds the
    // legend of exactly one position.
    const char* line = kPicture[row - kPictureTop];
    auto body = [&](int c) { return uint8_t(line[c - kPictureLeft]) == 219; };
    if (body(col)) return false;
    int from = col, to = col;
    while (from > kPictureLeft && !body(from - 1)) --from;
    while (to + 1 < kPictureLeft + kPictureWidth && !body(to + 1)) ++to;
    r = (row - 5) / 2;
    for (x = 1; x <= pickerRowLength(r); ++x) {
        const int at = pickerKey(r, x)->column;
        if (at >= from && at <= to) return true;
    }
    return false;
}

void pickerToStart() { gkbdxpos = gkbdypos = 1; }

void resetKeyPicker()
{
    gKeyNum = 0;
    pickerToStart();
}

int pickerRowLength(int r) { return r >= 1 && r <= kPickerRows ? kRows[r - 1].length : 0; }

const PickerKey* pickerKey(int r, int x)
{
    if (x < 1 || x > pickerRowLength(r)) return nullptr;
    return &kRows[r - 1].keys[x - 1];
}

void showKbdPic()
{
    textbackground(kBlack);
    textcolor(kLightGrey);
    for (int i = 0; i < kPictureLines; ++i) {
        gotoxy(kPictureLeft, kPictureTop + i);
        cprintf("%s", kPicture[i]);
    }
}

void highlightKeySelection(int onState)
{
    textcolor(onState ? kYellow : kLightGrey);
    textbackground(kBlack);
    const PickerKey* k = pickerKey(gkbdypos, gkbdxpos);
    if (!k) return;
    gotoxy(k->column, pickerScreenRow(gkbdypos));
    cprintf("%s", k->text);
    gKeyNum = int16_t(k->keyNum);
}

void runKeyPicker(int cell)
{
    showKbdPic();
    for (;;) {
        highlightKeySelection(1);
        const int keystroke = readKeystroke();
        // An extended key whose second code is Esc's closes the picker too.
        int code = keystroke;
        if (key::isExtended(keystroke)) {
            code = key::second(keystroke);
            if (code == key::Mouse) code = click(con::lastMouse(), cell);
            if (code == key::Up || code == key::Down || code == key::Left || code == key::Right) {
                highlightKeySelection(0);
                moveHighlight(code);
            }
            correctPosition();
        } else if (code == key::Enter) {
            setCellKey(cell, gKeyNum & 0xFF);
            code = key::Esc;
        }
        if (code == key::Esc) return;
    }
}
