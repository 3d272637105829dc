/*
 * Holds one constant table of keys and answers lookups on it by key number, name, Linux key code
 * and kitty code. Two index tables, filled from it at compile time, serve the key number and the
 * Linux code directly, while names and kitty codes are searched row by row. Labels, names and name
 * texts with modifiers all build on the lookup by key number, so a number that names no key is
 * recognised in one place. The tables are never changed at run time; results go to the caller's
 * buffers or point into constant data.
 */
#include "core/key_catalogue.h"

#include "core/config_model.h"
#include "platform/console/key_codes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <linux/input-event-codes.h>
#include <string_view>

namespace {

// `ctrl` is the control code that Ctrl gives with the character, as 27 for '[' or 30 for '6'. A 0
// says there is none to rely on, so it must not be read as the code NUL.
constexpr Sends typing(char ch, char shifted, int ctrl, int alt)
{
    // The initialisers here and in the helpers below go by position: kind, ch, shifted, plain,
    // ctrl, alt. Reordering the fields of Sends would silently change what the table says, since
    // several neighbours share a type.
    return {Sends::Character, ch, shifted, 0, ctrl, alt};
}
// A letter: Ctrl and Alt follow from the letter itself.
constexpr Sends letter(char ch) { return typing(ch, char(ch - 'a' + 'A'), 0, 0); }
// All three are second codes of the key; the two character fields stay 0 because a cursor key
// gives no character.
constexpr Sends cursor(int plain, int ctrl, int alt) { return {Sends::Cursor, 0, 0, plain, ctrl, alt}; }
// `cursorKey` is a catalogue key number, not a key code: keypad('7', 80) points to row 80, Home,
// and keypad('5', 0) has no cursor key. Renumbering a cursor key therefore means changing its
// keypad row too.
constexpr Sends keypad(char ch, int cursorKey) { return {Sends::Keypad, ch, 0, cursorKey, 0, 0}; }
// Here `plain` carries the number of the function key, so F5 has 5, not a code as the console
// delivers it.
constexpr Sends function(int n) { return {Sends::Function, 0, 0, n, 0, 0}; }
// Enter and Keypad Enter hold the same code, so the code alone cannot tell which of the two was
// pressed.
constexpr Sends control(int code) { return {Sends::Control, 0, 0, code, 0, 0}; }
// The default member values of Sends already give the kind Nothing with every code 0.
constexpr Sends nothing() { return {}; }
// The left and right keys of a pair carry the same flag, so the flag does not say which side is
// held.
constexpr Sends modifier(int flag) { return {Sends::Modifier, 0, 0, flag, 0, 0}; }

// The kitty protocol's forms: CSI number u, CSI number ~, CSI 1 letter.
constexpr KittyKey csiU(int number) { return {number, 'u'}; }
// The numbers have gaps, so they cannot be computed from the key: F5 is 15, F6 is 17, F10 is 21
// and F11 is 23.
constexpr KittyKey csiTilde(int number) { return {number, '~'}; }
// The number is 1 for all of these keys; the final letter alone tells them apart, as 'A' for Up
// and 'P' for F1.
constexpr KittyKey csiLetter(char final) { return {1, final}; }

// The keyboard: every key of the catalogue with its labels (the arrows are the
// code page 437 characters 27, 24, 25 and 26), its name, what it sends, its
// Linux key code and its kitty code.
constexpr CatalogueKey kKeys[] = {
    {1, "  ~  ", "  `  ", "`", typing('`', '~', 0, key::AltBackquote), KEY_GRAVE, csiU('`')},
    {2, "  !  ", "  1  ", "1", typing('1', '!', 0, key::AltDigit(1)), KEY_1, csiU('1')},
    {3, "  @  ", "  2  ", "2", typing('2', '@', 0, key::AltDigit(2)), KEY_2, csiU('2')},
    {4, "  #  ", "  3  ", "3", typing('3', '#', 0, key::AltDigit(3)), KEY_3, csiU('3')},
    {5, "  $  ", "  4  ", "4", typing('4', '$', 0, key::AltDigit(4)), KEY_4, csiU('4')},
    {6, "  %  ", "  5  ", "5", typing('5', '%', 0, key::AltDigit(5)), KEY_5, csiU('5')},
    {7, "  ^  ", "  6  ", "6", typing('6', '^', 30, key::AltDigit(6)), KEY_6, csiU('6')},
    {8, "  &  ", "  7  ", "7", typing('7', '&', 0, key::AltDigit(7)), KEY_7, csiU('7')},
    {9, "  *  ", "  8  ", "8", typing('8', '*', 0, key::AltDigit(8)), KEY_8, csiU('8')},
    {10, "  (  ", "  9  ", "9", typing('9', '(', 0, key::AltDigit(9)), KEY_9, csiU('9')},
    {11, "  )  ", "  0  ", "0", typing('0', ')', 0, key::AltDigit(0)), KEY_0, csiU('0')},
    {12, "  _  ", "  -  ", "-", typing('-', '_', 31, key::AltMinus), KEY_MINUS, csiU('-')},
    {13, "  +  ", "  =  ", "=", typing('=', '+', 0, key::AltEquals), KEY_EQUAL, csiU('=')},
    {15, "BACK ", "SPACE", "Backspace", control(key::Backspace), KEY_BACKSPACE, csiU(127)},
    {16, "     ", " TAB ", "Tab", control(key::Tab), KEY_TAB, csiU(9)},
    {17, "     ", "  Q  ", "Q", letter('q'), KEY_Q, csiU('q')},
    {18, "     ", "  W  ", "W", letter('w'), KEY_W, csiU('w')},
    {19, "     ", "  E  ", "E", letter('e'), KEY_E, csiU('e')},
    {20, "     ", "  R  ", "R", letter('r'), KEY_R, csiU('r')},
    {21, "     ", "  T  ", "T", letter('t'), KEY_T, csiU('t')},
    {22, "     ", "  Y  ", "Y", letter('y'), KEY_Y, csiU('y')},
    {23, "     ", "  U  ", "U", letter('u'), KEY_U, csiU('u')},
    {24, "     ", "  I  ", "I", letter('i'), KEY_I, csiU('i')},
    {25, "     ", "  O  ", "O", letter('o'), KEY_O, csiU('o')},
    {26, "     ", "  P  ", "P", letter('p'), KEY_P, csiU('p')},
    {27, "  {  ", "  [  ", "[", typing('[', '{', 27, key::AltLeftBracket), KEY_LEFTBRACE, csiU('[')},
    {28, "  }  ", "  ]  ", "]", typing(']', '}', 29, key::AltRightBracket), KEY_RIGHTBRACE, csiU(']')},
    {29, "  |  ", "  \\  ", "\\", typing('\\', '|', 28, key::AltBackslash), KEY_BACKSLASH, csiU('\\')},
    {30, "CAPS ", "LOCK ", "Caps Lock", nothing(), KEY_CAPSLOCK, csiU(57358)},
    {31, "     ", "  A  ", "A", letter('a'), KEY_A, csiU('a')},
    {32, "     ", "  S  ", "S", letter('s'), KEY_S, csiU('s')},
    {33, "     ", "  D  ", "D", letter('d'), KEY_D, csiU('d')},
    {34, "     ", "  F  ", "F", letter('f'), KEY_F, csiU('f')},
    {35, "     ", "  G  ", "G", letter('g'), KEY_G, csiU('g')},
    {36, "     ", "  H  ", "H", letter('h'), KEY_H, csiU('h')},
    {37, "     ", "  J  ", "J", letter('j'), KEY_J, csiU('j')},
    {38, "     ", "  K  ", "K", letter('k'), KEY_K, csiU('k')},
    {39, "     ", "  L  ", "L", letter('l'), KEY_L, csiU('l')},
    {40, "  :  ", "  ;  ", ";", typing(';', ':', 0, key::AltSemicolon), KEY_SEMICOLON, csiU(';')},
    {41, "  \"  ", "  '  ", "'", typing('\'', '"', 0, key::AltQuote), KEY_APOSTROPHE, csiU('\'')},
    {43, "     ", "ENTER", "Enter", control(key::Enter), KEY_ENTER, csiU(13)},
    {44, "LEFT ", "SHIFT", "Left Shift", modifier(kModShift), KEY_LEFTSHIFT, csiU(57441)},
    {46, "     ", "  Z  ", "Z", letter('z'), KEY_Z, csiU('z')},
    {47, "     ", "  X  ", "X", letter('x'), KEY_X, csiU('x')},
    {48, "     ", "  C  ", "C", letter('c'), KEY_C, csiU('c')},
    {49, "     ", "  V  ", "V", letter('v'), KEY_V, csiU('v')},
    {50, "     ", "  B  ", "B", letter('b'), KEY_B, csiU('b')},
    {51, "     ", "  N  ", "N", letter('n'), KEY_N, csiU('n')},
    {52, "     ", "  M  ", "M", letter('m'), KEY_M, csiU('m')},
    {53, "  <  ", "  ,  ", ",", typing(',', '<', 0, key::AltComma), KEY_COMMA, csiU(',')},
    {54, "  >  ", "  .  ", ".", typing('.', '>', 0, key::AltPeriod), KEY_DOT, csiU('.')},
    {55, "  ?  ", "  /  ", "/", typing('/', '?', 0, key::AltSlash), KEY_SLASH, csiU('/')},
    {57, "RIGHT", "SHIFT", "Right Shift", modifier(kModShift), KEY_RIGHTSHIFT, csiU(57447)},
    {58, "LEFT ", "CTRL ", "Left Ctrl", modifier(kModCtrl), KEY_LEFTCTRL, csiU(57442)},
    {60, "LEFT ", " ALT ", "Left Alt", modifier(kModAlt), KEY_LEFTALT, csiU(57443)},
    {61, "     ", "SPACE", "Space", typing(' ', ' ', 0, 0), KEY_SPACE, csiU(' ')},
    {62, "RIGHT", " ALT ", "Right Alt", modifier(kModAlt), KEY_RIGHTALT, csiU(57449)},
    {64, "RIGHT", "CTRL ", "Right Ctrl", modifier(kModCtrl), KEY_RIGHTCTRL, csiU(57448)},
    {70, "     ", "L Win", "Left Win", nothing(), KEY_LEFTMETA, csiU(57444)},
    {71, "     ", "R Win", "Right Win", nothing(), KEY_RIGHTMETA, csiU(57450)},
    {72, "     ", "W apl", "Menu", nothing(), KEY_COMPOSE, csiU(57363)},
    {75, "     ", " INS ", "Insert", cursor(key::Insert, key::CtrlInsert, key::AltInsert), KEY_INSERT,
     csiTilde(2)},
    {76, "     ", " DEL ", "Delete", cursor(key::Delete, key::CtrlDelete, key::AltDelete), KEY_DELETE,
     csiTilde(3)},
    {79, "     ", "  \x1B  ", "Left", cursor(key::Left, key::CtrlLeft, key::AltLeft), KEY_LEFT,
     csiLetter('D')},
    {80, "     ", " HOME", "Home", cursor(key::Home, key::CtrlHome, key::AltHome), KEY_HOME, csiLetter('H')},
    {81, "     ", " END ", "End", cursor(key::End, key::CtrlEnd, key::AltEnd), KEY_END, csiLetter('F')},
    {83, "     ", "  \x18  ", "Up", cursor(key::Up, key::CtrlUp, key::AltUp), KEY_UP, csiLetter('A')},
    {84, "     ", "  \x19  ", "Down", cursor(key::Down, key::CtrlDown, key::AltDown), KEY_DOWN,
     csiLetter('B')},
    {85, " PAGE", "  UP ", "Page Up", cursor(key::PgUp, key::CtrlPgUp, key::AltPgUp), KEY_PAGEUP,
     csiTilde(5)},
    {86, " PAGE", " DOWN", "Page Down", cursor(key::PgDn, key::CtrlPgDn, key::AltPgDn), KEY_PAGEDOWN,
     csiTilde(6)},
    {89, "     ", "  \x1A  ", "Right", cursor(key::Right, key::CtrlRight, key::AltRight), KEY_RIGHT,
     csiLetter('C')},
    {90, " NUM ", " LOCK", "Num Lock", nothing(), KEY_NUMLOCK, csiU(57360)},
    {91, "(NUM)", "  7  ", "Keypad 7", keypad('7', 80), KEY_KP7, csiU(57406)},
    {92, "(NUM)", "  4  ", "Keypad 4", keypad('4', 79), KEY_KP4, csiU(57403)},
    {93, "(NUM)", "  1  ", "Keypad 1", keypad('1', 81), KEY_KP1, csiU(57400)},
    {95, "(NUM)", "  /  ", "Keypad /", keypad('/', 0), KEY_KPSLASH, csiU(57410)},
    {96, "(NUM)", "  8  ", "Keypad 8", keypad('8', 83), KEY_KP8, csiU(57407)},
    {97, "(NUM)", "  5  ", "Keypad 5", keypad('5', 0), KEY_KP5, csiU(57404)},
    {98, "(NUM)", "  2  ", "Keypad 2", keypad('2', 84), KEY_KP2, csiU(57401)},
    {99, "(NUM)", "  0  ", "Keypad 0", keypad('0', 75), KEY_KP0, csiU(57399)},
    {100, "(NUM)", "  *  ", "Keypad *", keypad('*', 0), KEY_KPASTERISK, csiU(57411)},
    {101, "(NUM)", "  9  ", "Keypad 9", keypad('9', 85), KEY_KP9, csiU(57408)},
    {102, "(NUM)", "  6  ", "Keypad 6", keypad('6', 89), KEY_KP6, csiU(57405)},
    {103, "(NUM)", "  3  ", "Keypad 3", keypad('3', 86), KEY_KP3, csiU(57402)},
    {104, "(NUM)", "  .  ", "Keypad .", keypad('.', 76), KEY_KPDOT, csiU(57409)},
    {105, "(NUM)", "  -  ", "Keypad -", keypad('-', 0), KEY_KPMINUS, csiU(57412)},
    {106, "(NUM)", "  +  ", "Keypad +", keypad('+', 0), KEY_KPPLUS, csiU(57413)},
    {108, "(NUM)", "ENTER", "Keypad Enter", control(key::Enter), KEY_KPENTER, csiU(57414)},
    {110, "     ", " ESC ", "Esc", control(key::Esc), KEY_ESC, csiU(27)},
    {112, "     ", "  F1 ", "F1", function(1), KEY_F1, csiLetter('P')},
    {113, "     ", "  F2 ", "F2", function(2), KEY_F2, csiLetter('Q')},
    {114, "     ", "  F3 ", "F3", function(3), KEY_F3, csiLetter('R')},
    {115, "     ", "  F4 ", "F4", function(4), KEY_F4, csiLetter('S')},
    {116, "     ", "  F5 ", "F5", function(5), KEY_F5, csiTilde(15)},
    {117, "     ", "  F6 ", "F6", function(6), KEY_F6, csiTilde(17)},
    {118, "     ", "  F7 ", "F7", function(7), KEY_F7, csiTilde(18)},
    {119, "     ", "  F8 ", "F8", function(8), KEY_F8, csiTilde(19)},
    {120, "     ", "  F9 ", "F9", function(9), KEY_F9, csiTilde(20)},
    {121, "     ", "  F10", "F10", function(10), KEY_F10, csiTilde(21)},
    {122, "     ", "  F11", "F11", function(11), KEY_F11, csiTilde(23)},
    {123, "     ", "  F12", "F12", function(12), KEY_F12, csiTilde(24)},
    {124, "PRINT", " SCRN", "Print Screen", nothing(), KEY_SYSRQ, csiU(57361)},
    {125, "SCROL", " LOCK", "Scroll Lock", nothing(), KEY_SCROLLLOCK, csiU(57359)},
    {126, "     ", "PAUSE", "Pause", nothing(), KEY_PAUSE, csiU(57362)},
};

// kKeys by key number and by Linux key code; null for the numbers that name no key.
struct ByNumber {
    // One slot for each number from 0 to kLastKey. Slots that no row fills, such as 0 and 14, keep
    // the null they start with.
    const CatalogueKey* key[kLastKey + 1] = {};
    constexpr ByNumber()
    {
        // The pointers lead into kKeys itself, which lasts as long as the program. Were two rows
        // to share a number, the later would replace the earlier here without notice.
        for (const CatalogueKey& k : kKeys) key[k.number] = &k;
    }
};
// Being constexpr, the table is built by the compiler, so a row numbered above kLastKey is a
// compile error, not a write past the array. A new highest key needs kLastKey raised first.
constexpr ByNumber kByNumber;
// Finds the highest Linux code in the rows, so that the index below grows by itself when a key
// with a higher code is added.
constexpr int lastLinuxCode()
{
    int last = 0;
    for (const CatalogueKey& k : kKeys) last = k.linuxCode > last ? k.linuxCode : last;
    return last;
}
constexpr int kLastLinuxCode = lastLinuxCode();
struct ByLinuxCode {
    // The 0 in unfilled slots can stand for "no key" because no row has the number 0. The highest
    // code at present is KEY_COMPOSE, 127, which gives 128 slots.
    int number[kLastLinuxCode + 1] = {};
    constexpr ByLinuxCode()
    {
        // Linux codes must be unique among the rows; of two rows with the same code only the later
        // could be found.
        for (const CatalogueKey& k : kKeys) number[k.linuxCode] = k.number;
    }
};
constexpr ByLinuxCode kByLinuxCode;

// The blanks must be at least kLabelLen and kMarkLen characters long, since the copies below take
// that many whatever the text holds.
const char kBlankLabel[] = "     ";
const char kBlankMark[] = "  ";

// Copies exactly one label line (kLabelLen characters and the terminator).
void copyLabel(char* to, const char* from)
{
    // The length is fixed and no terminator is looked for, so every label in kKeys needs its full
    // five characters, padded with spaces: "BACK ", not "BACK". A shorter one would pull in its
    // terminator or bytes beyond the literal.
    std::memcpy(to, from, kLabelLen);
    to[kLabelLen] = '\0';
}

// Copies exactly kMarkLen characters and ends them, so `to` needs room for three.
void copyMark(char* to, const char* from)
{
    std::memcpy(to, from, kMarkLen);
    to[kMarkLen] = '\0';
}

}  // namespace

const CatalogueKey* catalogueKey(int keyNumber)
{
    // The range test has to come before the indexing: a key byte read as signed may be negative,
    // as 0xFF is -1. Numbers inside the range that name no key, 0 among them, pass the test and
    // yield the null of their slot.
    return keyNumber >= 0 && keyNumber <= kLastKey ? kByNumber.key[keyNumber] : nullptr;
}

bool isCatalogueKey(int keyValue) { return catalogueKey(keyValue) != nullptr; }

// Both buffers are filled on every path. Key 15 gives "BACK " over "SPACE"; 14, which has no row,
// gives " not " over " used".
void keyLabels(int keyValue, char* topprn, char* botprn)
{
    copyLabel(topprn, kBlankLabel);
    copyLabel(botprn, kBlankLabel);
    if (!isCatalogueKey(keyValue)) {
        copyLabel(topprn, " not ");
        copyLabel(botprn, " used");
        return;
    }
    // The pointer can be used unchecked here because isCatalogueKey above made the same lookup and
    // found it not null.
    copyLabel(topprn, catalogueKey(keyValue)->top);
    copyLabel(botprn, catalogueKey(keyValue)->bot);
}

void modifierMarks(int keyAttrib, char* topadd, char* botadd)
{
    const char* top = kBlankMark;
    const char* bot = kBlankMark;
    // The whole value is compared, not single bits, so a byte with further bits set shows no marks
    // even when Ctrl, Alt or Shift is among them.
    switch (keyAttrib) {
    case kModCtrl: bot = " c"; break;
    case kModShift: top = " s"; break;
    case kModCtrl | kModShift:
        top = " s";
        bot = " c";
        break;
    case kModAlt: top = " a"; break;
    case kModAlt | kModCtrl:
        top = " a";
        bot = " c";
        break;
    case kModAlt | kModShift:
        top = " a";
        bot = " s";
        break;
    // Two lines cannot hold three marks, so Shift is left out and the cell looks the same as with
    // Alt and Ctrl alone.
    case kModAlt | kModShift | kModCtrl:
        top = " a";
        bot = " c";
        break;
    default: break;
    }
    copyMark(topadd, top);
    copyMark(botadd, bot);
}

// The name returned is a string constant of the table: it stays valid for good and the caller must
// not free it.
const char* keyName(int keyNumber)
{
    const CatalogueKey* k = catalogueKey(keyNumber);
    return k ? k->name : nullptr;
}

bool equalInAnyCase(std::string_view a, std::string_view b)
{
    // Folds A to Z only and ignores the locale; any other byte has to match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // The sizes are compared first because std::equal takes only the start of `b` and would read
    // past its end if `b` were shorter.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The name must match in full: "esc" finds 110, while "Escape" and the label text "INS" find
// nothing. An empty name gives 0 too, as no row has an empty one.
int keyByName(std::string_view name)
{
    for (const CatalogueKey& k : kKeys)
        if (equalInAnyCase(k.name, name)) return k.number;
    return 0;
}

// The bounds keep codes above the highest in the catalogue, and negative ones, off the array;
// codes in between that no row uses read as 0.
int keyByLinuxCode(int code) { return code >= 0 && code <= kLastLinuxCode ? kByLinuxCode.number[code] : 0; }

// Number and form must both match. With number 1 the form decides: 'D' gives 79, Left, and 'S'
// gives 115, F4. Enter (13) and Keypad Enter (57414) have separate codes here, so this lookup does
// tell them apart.
int keyByKittyKey(int number, char form)
{
    for (const CatalogueKey& k : kKeys)
        if (k.kitty.number == number && k.kitty.form == form) return k.number;
    return 0;
}

// Each flag is tested by itself, so bits other than the three are ignored. Ctrl and Shift with key
// 112 give "Ctrl+Shift+F1"; Ctrl with key 0 gives "Ctrl+no key".
std::string keyWithModifiers(int flags, int keyNumber)
{
    std::string text;
    if (flags & kModCtrl) text += "Ctrl+";
    if (flags & kModAlt) text += "Alt+";
    if (flags & kModShift) text += "Shift+";
    const char* name = keyName(keyNumber);
    // keyName returns null for a number without a row, and appending a null pointer to a string is
    // undefined, hence the substitute text.
    return text + (name ? name : "no key");
}
