#include "core/key_catalogue.h"

#include "core/config_model.h"
#include "platform/console/key_codes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr Sends typing(char ch, char shifted, int ctrl, int alt)
{
    return {Sends::Character, ch, shifted, 0, ctrl, alt};
}
// A letter: Ctrl and Alt follow from the letter itself.
constexpr Sends letter(char ch) { return typing(ch, char(ch - 'a' + 'A'), 0, 0); }
constexpr Sends cursor(int plain, int ctrl, int alt) { return {Sends::Cursor, 0, 0, plain, ctrl, alt}; }
constexpr Sends keypad(char ch, int cursorKey) { return {Sends::Keypad, ch, 0, cursorKey, 0, 0}; }
constexpr Sends function(int n) { return {Sends::Function, 0, 0, n, 0, 0}; }
constexpr Sends control(int code) { return {Sends::Control, 0, 0, code, 0, 0}; }
constexpr Sends nothing() { return {}; }

// The keyboard: every key of the catalogue with its labels (the arrows are the
// code page 437 characters 27, 24, 25 and 26), its name and what it sends.
constexpr CatalogueKey kKeys[] = {
    {1, "  ~  ", "  `  ", "`", typing('`', '~', 0, key::AltBackquote)},
    {2, "  !  ", "  1  ", "1", typing('1', '!', 0, key::AltDigit(1))},
    {3, "  @  ", "  2  ", "2", typing('2', '@', 0, key::AltDigit(2))},
    {4, "  #  ", "  3  ", "3", typing('3', '#', 0, key::AltDigit(3))},
    {5, "  $  ", "  4  ", "4", typing('4', '$', 0, key::AltDigit(4))},
    {6, "  %  ", "  5  ", "5", typing('5', '%', 0, key::AltDigit(5))},
    {7, "  ^  ", "  6  ", "6", typing('6', '^', 30, key::AltDigit(6))},
    {8, "  &  ", "  7  ", "7", typing('7', '&', 0, key::AltDigit(7))},
    {9, "  *  ", "  8  ", "8", typing('8', '*', 0, key::AltDigit(8))},
    {10, "  (  ", "  9  ", "9", typing('9', '(', 0, key::AltDigit(9))},
    {11, "  )  ", "  0  ", "0", typing('0', ')', 0, key::AltDigit(0))},
    {12, "  _  ", "  -  ", "-", typing('-', '_', 31, key::AltMinus)},
    {13, "  +  ", "  =  ", "=", typing('=', '+', 0, key::AltEquals)},
    {15, "BACK ", "SPACE", "Backspace", control(key::Backspace)},
    {16, "     ", " TAB ", "Tab", control(key::Tab)},
    {17, "     ", "  Q  ", "Q", letter('q')},
    {18, "     ", "  W  ", "W", letter('w')},
    {19, "     ", "  E  ", "E", letter('e')},
    {20, "     ", "  R  ", "R", letter('r')},
    {21, "     ", "  T  ", "T", letter('t')},
    {22, "     ", "  Y  ", "Y", letter('y')},
    {23, "     ", "  U  ", "U", letter('u')},
    {24, "     ", "  I  ", "I", letter('i')},
    {25, "     ", "  O  ", "O", letter('o')},
    {26, "     ", "  P  ", "P", letter('p')},
    {27, "  {  ", "  [  ", "[", typing('[', '{', 27, key::AltLeftBracket)},
    {28, "  }  ", "  ]  ", "]", typing(']', '}', 29, key::AltRightBracket)},
    {29, "  |  ", "  \\  ", "\\", typing('\\', '|', 28, key::AltBackslash)},
    {30, "CAPS ", "LOCK ", "Caps Lock", nothing()},
    {31, "     ", "  A  ", "A", letter('a')},
    {32, "     ", "  S  ", "S", letter('s')},
    {33, "     ", "  D  ", "D", letter('d')},
    {34, "     ", "  F  ", "F", letter('f')},
    {35, "     ", "  G  ", "G", letter('g')},
    {36, "     ", "  H  ", "H", letter('h')},
    {37, "     ", "  J  ", "J", letter('j')},
    {38, "     ", "  K  ", "K", letter('k')},
    {39, "     ", "  L  ", "L", letter('l')},
    {40, "  :  ", "  ;  ", ";", typing(';', ':', 0, key::AltSemicolon)},
    {41, "  \"  ", "  '  ", "'", typing('\'', '"', 0, key::AltQuote)},
    {43, "     ", "ENTER", "Enter", control(key::Enter)},
    {44, "LEFT ", "SHIFT", "Left Shift", nothing()},
    {46, "     ", "  Z  ", "Z", letter('z')},
    {47, "     ", "  X  ", "X", letter('x')},
    {48, "     ", "  C  ", "C", letter('c')},
    {49, "     ", "  V  ", "V", letter('v')},
    {50, "     ", "  B  ", "B", letter('b')},
    {51, "     ", "  N  ", "N", letter('n')},
    {52, "     ", "  M  ", "M", letter('m')},
    {53, "  <  ", "  ,  ", ",", typing(',', '<', 0, key::AltComma)},
    {54, "  >  ", "  .  ", ".", typing('.', '>', 0, key::AltPeriod)},
    {55, "  ?  ", "  /  ", "/", typing('/', '?', 0, key::AltSlash)},
    {57, "RIGHT", "SHIFT", "Right Shift", nothing()},
    {58, "LEFT ", "CTRL ", "Left Ctrl", nothing()},
    {60, "LEFT ", " ALT ", "Left Alt", nothing()},
    {61, "     ", "SPACE", "Space", typing(' ', ' ', 0, 0)},
    {62, "RIGHT", " ALT ", "Right Alt", nothing()},
    {64, "RIGHT", "CTRL ", "Right Ctrl", nothing()},
    {70, "     ", "L Win", "Left Win", nothing()},
    {71, "     ", "R Win", "Right Win", nothing()},
    {72, "     ", "W apl", "Menu", nothing()},
    {75, "     ", " INS ", "Insert", cursor(key::Insert, key::CtrlInsert, key::AltInsert)},
    {76, "     ", " DEL ", "Delete", cursor(key::Delete, key::CtrlDelete, key::AltDelete)},
    {79, "     ", "  \x1B  ", "Left", cursor(key::Left, key::CtrlLeft, key::AltLeft)},
    {80, "     ", " HOME", "Home", cursor(key::Home, key::CtrlHome, key::AltHome)},
    {81, "     ", " END ", "End", cursor(key::End, key::CtrlEnd, key::AltEnd)},
    {83, "     ", "  \x18  ", "Up", cursor(key::Up, key::CtrlUp, key::AltUp)},
    {84, "     ", "  \x19  ", "Down", cursor(key::Down, key::CtrlDown, key::AltDown)},
    {85, " PAGE", "  UP ", "Page Up", cursor(key::PgUp, key::CtrlPgUp, key::AltPgUp)},
    {86, " PAGE", " DOWN", "Page Down", cursor(key::PgDn, key::CtrlPgDn, key::AltPgDn)},
    {89, "     ", "  \x1A  ", "Right", cursor(key::Right, key::CtrlRight, key::AltRight)},
    {90, " NUM ", " LOCK", "Num Lock", nothing()},
    {91, "(NUM)", "  7  ", "Keypad 7", keypad('7', 80)},
    {92, "(NUM)", "  4  ", "Keypad 4", keypad('4', 79)},
    {93, "(NUM)", "  1  ", "Keypad 1", keypad('1', 81)},
    {95, "(NUM)", "  /  ", "Keypad /", keypad('/', 0)},
    {96, "(NUM)", "  8  ", "Keypad 8", keypad('8', 83)},
    {97, "(NUM)", "  5  ", "Keypad 5", keypad('5', 0)},
    {98, "(NUM)", "  2  ", "Keypad 2", keypad('2', 84)},
    {99, "(NUM)", "  0  ", "Keypad 0", keypad('0', 75)},
    {100, "(NUM)", "  *  ", "Keypad *", keypad('*', 0)},
    {101, "(NUM)", "  9  ", "Keypad 9", keypad('9', 85)},
    {102, "(NUM)", "  6  ", "Keypad 6", keypad('6', 89)},
    {103, "(NUM)", "  3  ", "Keypad 3", keypad('3', 86)},
    {104, "(NUM)", "  .  ", "Keypad .", keypad('.', 76)},
    {105, "(NUM)", "  -  ", "Keypad -", keypad('-', 0)},
    {106, "(NUM)", "  +  ", "Keypad +", keypad('+', 0)},
    {108, "(NUM)", "ENTER", "Keypad Enter", control(key::Enter)},
    {110, "     ", " ESC ", "Esc", control(key::Esc)},
    {112, "     ", "  F1 ", "F1", function(1)},
    {113, "     ", "  F2 ", "F2", function(2)},
    {114, "     ", "  F3 ", "F3", function(3)},
    {115, "     ", "  F4 ", "F4", function(4)},
    {116, "     ", "  F5 ", "F5", function(5)},
    {117, "     ", "  F6 ", "F6", function(6)},
    {118, "     ", "  F7 ", "F7", function(7)},
    {119, "     ", "  F8 ", "F8", function(8)},
    {120, "     ", "  F9 ", "F9", function(9)},
    {121, "     ", "  F10", "F10", function(10)},
    {122, "     ", "  F11", "F11", function(11)},
    {123, "     ", "  F12", "F12", function(12)},
    {124, "PRINT", " SCRN", "Print Screen", nothing()},
    {125, "SCROL", " LOCK", "Scroll Lock", nothing()},
    {126, "     ", "PAUSE", "Pause", nothing()},
};

// kKeys by key number; null for the numbers that name no key.
struct ByNumber {
    const CatalogueKey* key[kLastKey + 1] = {};
    constexpr ByNumber()
    {
        for (const CatalogueKey& k : kKeys) key[k.number] = &k;
    }
};
constexpr ByNumber kByNumber;

const char kBlankLabel[] = "     ";
const char kBlankMark[] = "  ";

// Copies exactly one label line (kLabelLen characters and the terminator).
void copyLabel(char* to, const char* from)
{
    std::memcpy(to, from, kLabelLen);
    to[kLabelLen] = '\0';
}

void copyMark(char* to, const char* from)
{
    std::memcpy(to, from, kMarkLen);
    to[kMarkLen] = '\0';
}

}  // namespace

const CatalogueKey* catalogueKey(int keyNumber)
{
    return keyNumber >= 0 && keyNumber <= kLastKey ? kByNumber.key[keyNumber] : nullptr;
}

bool isCatalogueKey(int keyValue) { return catalogueKey(keyValue) != nullptr; }

void keyLabels(int keyValue, char* topprn, char* botprn)
{
    copyLabel(topprn, kBlankLabel);
    copyLabel(botprn, kBlankLabel);
    if (!isCatalogueKey(keyValue)) {
        copyLabel(topprn, " not ");
        copyLabel(botprn, " used");
        return;
    }
    copyLabel(topprn, catalogueKey(keyValue)->top);
    copyLabel(botprn, catalogueKey(keyValue)->bot);
}

void modifierMarks(int keyAttrib, char* topadd, char* botadd)
{
    const char* top = kBlankMark;
    const char* bot = kBlankMark;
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
    case kModAlt | kModShift | kModCtrl:
        top = " a";
        bot = " c";
        break;
    default: break;
    }
    copyMark(topadd, top);
    copyMark(botadd, bot);
}

const char* keyName(int keyNumber)
{
    const CatalogueKey* k = catalogueKey(keyNumber);
    return k ? k->name : nullptr;
}

int keyByName(std::string_view name)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (const CatalogueKey& k : kKeys) {
        const std::string_view known = k.name;
        if (known.size() == name.size()
            && std::equal(known.begin(), known.end(), name.begin(),
                          [&](char a, char b) { return lower(a) == lower(b); }))
            return k.number;
    }
    return 0;
}

std::string keyWithModifiers(int flags, int keyNumber)
{
    std::string text;
    if (flags & kModCtrl) text += "Ctrl+";
    if (flags & kModAlt) text += "Alt+";
    if (flags & kModShift) text += "Shift+";
    const char* name = keyName(keyNumber);
    return text + (name ? name : "no key");
}
