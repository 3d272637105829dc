/*
 * Lets the user choose a key for one matrix cell from a picture of a keyboard, by arrows and
 * Enter, by mouse, or by pressing a key to find it. The picture lines are the one source of the
 * legends: the row tables point into them, and both the highlight and the mouse lookup work from
 * the columns kept there. runKeyPicker turns each input into a move, a choice or an exit. The
 * position and gKeyNum are shared state, and highlightKeySelection is what brings gKeyNum into
 * step with the position, so it must run after a move and before a choice is stored.
 */
#include "editor/key_picker.h"

#include "core/config_model.h"
#include "core/held_keys.h"
#include "core/keystroke_map.h"
#include "editor/resize_redraw.h"
#include "platform/console/console.h"
#include "platform/console/key_codes.h"

#include <cstdint>
#include <string_view>

// The place within the row, counted from 1. It is an index into the row's table, not a screen
// column; gkbdypos is the key row, 1 to 6.
int16_t gkbdxpos;
int16_t gkbdypos;
// Number of the key last drawn by highlightKeySelection; 0 after a reset, until the first drawing.
int16_t gKeyNum;

namespace {

// The seven lines of the keyboard picture (code page 437), 77 characters each.
constexpr int kPictureWidth = 77;
constexpr int kPictureLeft = 3, kPictureTop = 6, kPictureLines = 13;  // screen column and rows
// 219 is the keyboard body; 24 to 27 are the arrows.
#define B "\xDB"
const char LNR0[kPictureWidth + 2] = B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B
    B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B;
// The body cells are separate literals because a hex escape runs on through every hex digit after
// it: written as one string, the E of "Esc" would become part of the escape.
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

// The position of key keyNum whose legend is the `length` characters that the
// picture line shows from screen column `column` on.
constexpr PickerKey at(int keyNum, const char* line, int column, int length)
{
    // Column 5 is index 5 - 3 = 2 of the line, where "Esc" begins. The view has no 0 at its end,
    // so printing it needs its length.
    return {keyNum, std::string_view(line + column - kPictureLeft, size_t(length)), column};
}

constexpr PickerKey kRow1[] = {
    at(110, LNR1, 5, 3),  at(112, LNR1, 10, 3), at(113, LNR1, 14, 3), at(114, LNR1, 18, 3),
    at(115, LNR1, 22, 3), at(116, LNR1, 27, 3), at(117, LNR1, 31, 3), at(118, LNR1, 35, 3),
    at(119, LNR1, 39, 3), at(120, LNR1, 44, 3), at(121, LNR1, 48, 3), at(122, LNR1, 52, 3),
    at(123, LNR1, 56, 3), at(124, LNR1, 61, 3), at(125, LNR1, 65, 3), at(126, LNR1, 69, 3),
};
// Entries run from left to right, since Left and Right step through the table by index. The key
// numbers need not ascend: 29 stands between 13 and 15.
constexpr PickerKey kRow2[] = {
    at(1, LNR2, 5, 2),    at(2, LNR2, 8, 2),    at(3, LNR2, 11, 2),  at(4, LNR2, 14, 2),  at(5, LNR2, 17, 2),
    at(6, LNR2, 20, 2),   at(7, LNR2, 23, 2),   at(8, LNR2, 26, 2),  at(9, LNR2, 29, 2),  at(10, LNR2, 32, 2),
    at(11, LNR2, 35, 2),  at(12, LNR2, 38, 2),  at(13, LNR2, 41, 2), at(29, LNR2, 44, 2), at(15, LNR2, 47, 2),
    at(75, LNR2, 52, 3),  at(80, LNR2, 56, 3),  at(85, LNR2, 60, 3), at(90, LNR2, 65, 3), at(95, LNR2, 69, 2),
    at(100, LNR2, 72, 2), at(105, LNR2, 75, 2),
};
constexpr PickerKey kRow3[] = {
    at(16, LNR3, 5, 3),  at(17, LNR3, 9, 2),  at(18, LNR3, 12, 2), at(19, LNR3, 15, 2),  at(20, LNR3, 18, 2),
    at(21, LNR3, 21, 2), at(22, LNR3, 24, 2), at(23, LNR3, 27, 2), at(24, LNR3, 30, 2),  at(25, LNR3, 33, 2),
    at(26, LNR3, 36, 2), at(27, LNR3, 39, 2), at(28, LNR3, 42, 2), at(76, LNR3, 52, 3),  at(81, LNR3, 56, 3),
    at(86, LNR3, 60, 3), at(91, LNR3, 66, 2), at(96, LNR3, 69, 2), at(101, LNR3, 72, 2),
};
constexpr PickerKey kRow4[] = {
    at(30, LNR4, 5, 3),   at(31, LNR4, 10, 2),  at(32, LNR4, 13, 2), at(33, LNR4, 16, 2), at(34, LNR4, 19, 2),
    at(35, LNR4, 22, 2),  at(36, LNR4, 25, 2),  at(37, LNR4, 28, 2), at(38, LNR4, 31, 2), at(39, LNR4, 34, 2),
    at(40, LNR4, 37, 2),  at(41, LNR4, 40, 2),  at(43, LNR4, 44, 5), at(92, LNR4, 66, 2), at(97, LNR4, 69, 2),
    at(102, LNR4, 72, 2), at(106, LNR4, 75, 2),
};
// The arrow keys are listed by their glyph alone, one character in a key three cells wide;
// pickerKeyAt still accepts a click on the blanks beside it.
constexpr PickerKey kRow5[] = {
    at(44, LNR5, 5, 5),  at(46, LNR5, 11, 2), at(47, LNR5, 14, 2), at(48, LNR5, 17, 2),
    at(49, LNR5, 20, 2), at(50, LNR5, 23, 2), at(51, LNR5, 26, 2), at(52, LNR5, 29, 2),
    at(53, LNR5, 32, 2), at(54, LNR5, 35, 2), at(55, LNR5, 38, 2), at(57, LNR5, 41, 5),
    at(83, LNR5, 56, 1), at(93, LNR5, 66, 2), at(98, LNR5, 69, 2), at(103, LNR5, 72, 2),
};
constexpr PickerKey kRow6[] = {
    at(58, LNR6, 5, 5),  at(70, LNR6, 11, 4), at(60, LNR6, 16, 4),  at(61, LNR6, 21, 5),  at(62, LNR6, 27, 4),
    at(71, LNR6, 32, 4), at(72, LNR6, 37, 4), at(64, LNR6, 42, 5),  at(79, LNR6, 52, 1),  at(84, LNR6, 56, 1),
    at(89, LNR6, 60, 1), at(99, LNR6, 67, 2), at(104, LNR6, 72, 2), at(108, LNR6, 75, 2),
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
    // Up and Down keep the index, not the column, and rows differ in length: position 22 of row 2
    // becomes 19 on row 3. Left from position 1 gives 0, which is put back to 1 here.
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

// The highlight moved to the picture's key with that number, if it has one.
void findKey(int keyNum)
{
    for (int r = 1; r <= kPickerRows; ++r)
        for (int x = 1; x <= pickerRowLength(r); ++x)
            if (pickerKey(r, x)->keyNum == keyNum) {
                // Redraws the old key plain while the position still points at it; the loop in
                // runKeyPicker highlights the new one.
                highlightKeySelection(0);
                gkbdypos = int16_t(r);
                gkbdxpos = int16_t(x);
                return;
            }
}

// A key the keyboard itself reported, as what the picker does with it: its
// commands are the arrows (also on repeat), Enter and Esc, whatever
// modifiers are held; any other key pressed is found in the picture. Gives
// the keystroke of a command, else 0.
int heardKey(const con::KeyEvent& e)
{
    // The same key numbers as in the row tables, so these six act as commands and are not looked
    // up in the picture.
    enum : int { kEnter = 43, kLeft = 79, kUp = 83, kDown = 84, kRight = 89, kEsc = 110 };
    const KeyChange c = applyKeyEvent(e);
    if (c.kind != KeyChange::Pressed && c.kind != KeyChange::Repeated) return 0;
    switch (c.keyNumber) {
    case kUp: return key::ext(key::Up);
    case kDown: return key::ext(key::Down);
    case kLeft: return key::ext(key::Left);
    case kRight: return key::ext(key::Right);
    default: break;
    }
    // Past this point only a fresh press counts: a repeat of Enter, Esc or a key to be found does
    // nothing.
    if (c.kind != KeyChange::Pressed) return 0;
    if (c.keyNumber == kEnter) return key::Enter;
    if (c.keyNumber == kEsc) return key::Esc;
    findKey(c.keyNumber);
    return 0;
}

// A click in the picker: on a key it assigns the key as moving there and
// pressing Enter would, outside the picture it leaves like Esc. Returns Esc
// when the picker is to close, else 0.
int click(const con::MouseEvent& e, int cell)
{
    if (e.kind != con::MouseKind::Press) return 0;
    const ScreenPlace s = pictureShift();
    if (e.row < kPictureTop + s.y || e.row >= kPictureTop + kPictureLines + s.y || e.col < kPictureLeft + s.x
        || e.col >= kPictureLeft + kPictureWidth + s.x)
        return key::Esc;
    int r, x;
    if (!pickerKeyAt(e.col, e.row, r, x)) return 0;
    highlightKeySelection(0);
    gkbdypos = int16_t(r);
    gkbdxpos = int16_t(x);
    // Also sets gKeyNum to the clicked key, so it must come before setCellKey; otherwise the cell
    // would get the key highlighted before the click.
    highlightKeySelection(1);
    setCellKey(cell, gKeyNum & 0xFF);
    return key::Esc;
}

}  // namespace

bool pickerKeyAt(int col, int row, int& r, int& x)
{
    // Where the picture stands on the classic screen.
    col -= pictureShift().x;
    row -= pictureShift().y;
    // Key rows stand on the odd rows 7 to 17, with body lines between them. The parity test holds
    // only because the shift has been taken off first.
    if (row < kPictureTop + 1 || row > kPictureTop + kPictureLines - 2 || row % 2 == 0) return false;
    if (col < kPictureLeft || col >= kPictureLeft + kPictureWidth) return false;
    // A key is the run of cells between the keyboard's body that holds the
    // legend of exactly one position.
    const char* line = kPicture[row - kPictureTop];
    // The cast matters where char is signed: there the body character would compare as -37, never
    // as 219.
    auto body = [&](int c) { return uint8_t(line[c - kPictureLeft]) == 219; };
    if (body(col)) return false;
    // Widens the clicked cell to the whole key. A click at column 57 of row 15 gives the run 55 to
    // 57, which holds the up arrow's column 56.
    int from = col, to = col;
    while (from > kPictureLeft && !body(from - 1)) --from;
    while (to + 1 < kPictureLeft + kPictureWidth && !body(to + 1)) ++to;
    r = (row - 5) / 2;
    // r and x name a key only when the result is true; a search without a match leaves x one past
    // the row's end.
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

ScreenPlace pictureShift() { return boxShift(BoxAnchor::Middle); }
// The reverse of the row sum in pickerKeyAt: key row 1 is on screen row 7 and key row 6 on 17,
// before the shift.
int pickerScreenRow(int r) { return 2 * r + 5 + pictureShift().y; }
int pickerScreenColumn(const PickerKey* k) { return k->column + pictureShift().x; }

// Length 0 for a row out of range makes pickerKey return null for every x there.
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
        gotoxy(kPictureLeft + pictureShift().x, kPictureTop + pictureShift().y + i);
        cprintf("%s", kPicture[i]);
    }
}

void highlightKeySelection(int onState)
{
    textcolor(onState ? kYellow : kLightGrey);
    textbackground(kBlack);
    const PickerKey* k = pickerKey(gkbdypos, gkbdxpos);
    if (!k) return;
    gotoxy(pickerScreenColumn(k), pickerScreenRow(gkbdypos));
    cprintf("%.*s", int(k->text.size()), k->text.data());
    gKeyNum = int16_t(k->keyNum);
}

void runKeyPicker(int cell)
{
    // Must be undone at the end, so the loop is left only by its break and never by a return.
    con::listenToKeys(true);
    releaseAllKeys();
    showKbdPic();
    const ResizeRedraw followsResize([] {
        showKbdPic();
        highlightKeySelection(1);
    });
    for (;;) {
        // Runs on each turn, so the branches below only need to clear the old highlight before
        // they move.
        highlightKeySelection(1);
        const con::Input input = con::readInput();
        int keystroke = input.keystroke();
        if (const con::KeyEvent* e = input.keyEvent()) keystroke = heardKey(*e);
        int code = keystroke;
        if (key::isExtended(keystroke)) {
            // An extended key whose second code is Esc's closes the picker too.
            code = key::second(keystroke);
            // Mouse input is looked for only under an extended keystroke. click gives Esc to close
            // the picker or 0 to go on.
            if (const con::MouseEvent* m = input.mouse()) {
                code = click(*m, cell);
            } else if (code == key::Up || code == key::Down || code == key::Left || code == key::Right) {
                highlightKeySelection(0);
                moveHighlight(code);
            } else if (code != key::Esc) {
                findKey(keystrokeKey(keystroke).keyNumber);
            }
            correctPosition();
        } else if (code == key::Enter) {
            setCellKey(cell, gKeyNum & 0xFF);
            // Reuses the exit for Esc; the key has already been stored, while a real Esc leaves
            // the cell as it was.
            code = key::Esc;
        } else if (code != key::Esc && code != 0) {
            findKey(keystrokeKey(keystroke).keyNumber);
        }
        if (code == key::Esc) break;
    }
    con::listenToKeys(false);
    releaseAllKeys();
}
