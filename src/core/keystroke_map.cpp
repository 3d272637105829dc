#include "core/keystroke_map.h"

#include "core/config_model.h"
#include "core/key_catalogue.h"
#include "platform/console/key_codes.h"

#include <bit>
#include <cstdio>

// The table runs forwards, as the keys travel: for a key with its modifiers,
// what a terminal of the xterm kind sends and the console delivers. Looking a
// keystroke up is then finding every key whose keystroke it is.
//
// What the console delivers: characters as their code page 437 codes, upper
// case and the shifted symbols for Shift; Ctrl with a letter as 1 to 26, and
// with [ \ ] 6 - as the ASCII codes 27 to 31; Alt with a character key, and
// function and cursor keys with one modifier, as the PC BIOS's extended codes.
// A terminal does not say whether Shift was held with Ctrl and a letter, with
// Alt and a letter, with Space, Enter, Backspace or Esc, or with a cursor key,
// nor Ctrl with Enter, Backspace, Tab or Esc; function and cursor keys with two
// modifiers or more arrive without them; Ctrl and Alt with a key that sends a
// control code of its own (Ctrl+H as Backspace ...) arrive as Alt with that
// key, other Ctrl and Alt chords not at all; the keypad gives its digit or its
// cursor key, as Num Lock decides.

namespace {

// Key numbers of the catalogue that the table treats on their own.
enum : int {
    kKeyBackspace = 15,
    kKeyTab = 16,
    kKeyEnter = 43,
    kKeyPadEnter = 108,
    kKeyEsc = 110,
    kKeyF1 = 112,
    kKeyF12 = 123,
};

// A key of the typing area: its character, its character with Shift, what
// Ctrl gives with it other than with a letter (0: nothing that terminals send
// alike) and its Alt code other than with a letter (0: none).
struct CharKey {
    int key;
    char plain, shifted;
    int ctrl;
    int alt;
};

constexpr CharKey kCharKeys[] = {
    {1, '`', '~', 0, key::AltBackquote},
    {2, '1', '!', 0, key::AltDigit(1)},
    {3, '2', '@', 0, key::AltDigit(2)},
    {4, '3', '#', 0, key::AltDigit(3)},
    {5, '4', '$', 0, key::AltDigit(4)},
    {6, '5', '%', 0, key::AltDigit(5)},
    {7, '6', '^', 30, key::AltDigit(6)},
    {8, '7', '&', 0, key::AltDigit(7)},
    {9, '8', '*', 0, key::AltDigit(8)},
    {10, '9', '(', 0, key::AltDigit(9)},
    {11, '0', ')', 0, key::AltDigit(0)},
    {12, '-', '_', 31, key::AltMinus},
    {13, '=', '+', 0, key::AltEquals},
    {17, 'q', 'Q', 0, 0},
    {18, 'w', 'W', 0, 0},
    {19, 'e', 'E', 0, 0},
    {20, 'r', 'R', 0, 0},
    {21, 't', 'T', 0, 0},
    {22, 'y', 'Y', 0, 0},
    {23, 'u', 'U', 0, 0},
    {24, 'i', 'I', 0, 0},
    {25, 'o', 'O', 0, 0},
    {26, 'p', 'P', 0, 0},
    {27, '[', '{', 27, key::AltLeftBracket},
    {28, ']', '}', 29, key::AltRightBracket},
    {29, '\\', '|', 28, key::AltBackslash},
    {31, 'a', 'A', 0, 0},
    {32, 's', 'S', 0, 0},
    {33, 'd', 'D', 0, 0},
    {34, 'f', 'F', 0, 0},
    {35, 'g', 'G', 0, 0},
    {36, 'h', 'H', 0, 0},
    {37, 'j', 'J', 0, 0},
    {38, 'k', 'K', 0, 0},
    {39, 'l', 'L', 0, 0},
    {40, ';', ':', 0, key::AltSemicolon},
    {41, '\'', '"', 0, key::AltQuote},
    {46, 'z', 'Z', 0, 0},
    {47, 'x', 'X', 0, 0},
    {48, 'c', 'C', 0, 0},
    {49, 'v', 'V', 0, 0},
    {50, 'b', 'B', 0, 0},
    {51, 'n', 'N', 0, 0},
    {52, 'm', 'M', 0, 0},
    {53, ',', '<', 0, key::AltComma},
    {54, '.', '>', 0, key::AltPeriod},
    {55, '/', '?', 0, key::AltSlash},
    {61, ' ', ' ', 0, 0},
};

// A cursor key: its own code, with Ctrl and with Alt.
struct CursorKey {
    int key;
    int plain, ctrl, alt;
};

constexpr CursorKey kCursorKeys[] = {
    {75, key::Insert, key::CtrlInsert, key::AltInsert}, {76, key::Delete, key::CtrlDelete, key::AltDelete},
    {79, key::Left, key::CtrlLeft, key::AltLeft},       {80, key::Home, key::CtrlHome, key::AltHome},
    {81, key::End, key::CtrlEnd, key::AltEnd},          {83, key::Up, key::CtrlUp, key::AltUp},
    {84, key::Down, key::CtrlDown, key::AltDown},       {85, key::PgUp, key::CtrlPgUp, key::AltPgUp},
    {86, key::PgDn, key::CtrlPgDn, key::AltPgDn},       {89, key::Right, key::CtrlRight, key::AltRight},
};

// A keypad key: its character with Num Lock on, and the cursor key it is with
// Num Lock off (0: none).
struct PadKey {
    int key;
    char ch;
    int cursorKey;
};

constexpr PadKey kPadKeys[] = {
    {91, '7', 80},  {92, '4', 79},  {93, '1', 81},  {95, '/', 0},  {96, '8', 83},
    {97, '5', 0},   {98, '2', 84},  {99, '0', 75},  {100, '*', 0}, {101, '9', 85},
    {102, '6', 89}, {103, '3', 86}, {104, '.', 76}, {105, '-', 0}, {106, '+', 0},
};

template <typename T, size_t N>
const T* find(const T (&table)[N], int keyNumber)
{
    for (const T& entry : table)
        if (entry.key == keyNumber) return &entry;
    return nullptr;
}

// The keystrokes a key with its modifiers may arrive as; at most two.
struct Produced {
    int n = 0;
    int keystroke[2];
    void add(int k) { keystroke[n++] = k; }
};

// A function or cursor key: one modifier has its own code, none or several
// arrive as the plain key. Shift has a code only with a function key.
int modifiedCode(int flags, int plain, int shift, int ctrl, int alt)
{
    switch (flags) {
    case kModShift: return key::ext(shift ? shift : plain);
    case kModCtrl: return key::ext(ctrl);
    case kModAlt: return key::ext(alt);
    default: return key::ext(plain);
    }
}

int cursorKeystroke(const CursorKey& k, int flags) { return modifiedCode(flags, k.plain, 0, k.ctrl, k.alt); }

// Alt with a key that sends a control code: Esc and that code, which the
// console reads as the BIOS's Alt code of Backspace, Tab, Enter or Esc; 0 for
// any other code (the chord is dropped).
int altWithControlCode(int code)
{
    switch (code) {
    case key::Backspace: return key::ext(key::AltBackspace);
    case key::Tab: return key::ext(key::AltTab);
    case key::Enter: return key::ext(key::AltEnter);
    case key::Esc: return key::ext(key::AltEsc);
    default: return 0;
    }
}

Produced produced(int flags, int keyNumber)
{
    flags &= 7;
    const bool ctrl = flags & kModCtrl, shift = flags & kModShift, alt = flags & kModAlt;
    Produced p;
    if (const CharKey* k = find(kCharKeys, keyNumber)) {
        const bool letter = k->plain >= 'a' && k->plain <= 'z';
        const int ctrlCode = letter ? k->plain - 'a' + 1 : k->ctrl;
        const int altCode = letter ? key::AltLetter(k->plain) : k->alt;
        if (!ctrl && !alt)
            p.add(uint8_t(shift ? k->shifted : k->plain));
        else if (!alt && ctrlCode)
            p.add(ctrlCode);
        else if (!ctrl && altCode && (!shift || letter))
            p.add(key::ext(altCode));
        else if (ctrl && alt && altWithControlCode(ctrlCode))
            p.add(altWithControlCode(ctrlCode));
        return p;
    }
    if (const CursorKey* k = find(kCursorKeys, keyNumber)) {
        p.add(cursorKeystroke(*k, flags));
        return p;
    }
    if (const PadKey* k = find(kPadKeys, keyNumber)) {
        if (!ctrl && !alt) p.add(uint8_t(k->ch));
        if (k->cursorKey) p.add(cursorKeystroke(*find(kCursorKeys, k->cursorKey), flags));
        return p;
    }
    if (keyNumber >= kKeyF1 && keyNumber <= kKeyF12) {
        const int n = keyNumber - kKeyF1 + 1;
        const int plain = n <= 10 ? key::F1 + n - 1 : key::F11 + n - 11;
        p.add(modifiedCode(flags, plain, key::ShiftF(n), key::CtrlF(n), key::AltF(n)));
        return p;
    }
    // Ctrl changes nothing that these keys send, nor Shift but with Tab.
    int code = 0;
    switch (keyNumber) {
    case kKeyBackspace: code = key::Backspace; break;
    case kKeyTab: code = key::Tab; break;
    case kKeyEnter:
    case kKeyPadEnter: code = key::Enter; break;
    case kKeyEsc: code = key::Esc; break;
    default: return p;  // Shift, Ctrl, Alt, the Windows keys, the locks ...: nothing arrives
    }
    if (code == key::Tab && shift) {
        if (!alt) p.add(key::ext(key::ShiftTab));  // Alt+Shift+Tab: dropped
    } else {
        p.add(alt ? altWithControlCode(code) : code);
    }
    return p;
}

}  // namespace

bool keystrokeMatches(int keystroke, int flags, int keyNumber)
{
    if (!isCatalogueKey(keyNumber)) return false;
    const Produced p = produced(flags, keyNumber);
    for (int i = 0; i < p.n; ++i)
        if (p.keystroke[i] == keystroke) return true;
    return false;
}

int keystrokeCandidates(int keystroke, KeyCandidate* out)
{
    int n = 0;
    for (int k = 1; k <= kLastKey; ++k)
        for (int f = 0; f <= 7; ++f)
            if (keystrokeMatches(keystroke, f, k) && n < kMaxCandidates) out[n++] = {f, k};
    return n;
}

std::string keystrokeText(int keystroke)
{
    KeyCandidate c[kMaxCandidates];
    const int n = keystrokeCandidates(keystroke, c);
    if (n > 0) {
        const KeyCandidate* best = &c[0];
        for (int i = 1; i < n; ++i)
            if (std::popcount(unsigned(c[i].flags)) < std::popcount(unsigned(best->flags))) best = &c[i];
        return keyWithModifiers(best->flags, best->keyNumber);
    }
    if (!key::isExtended(keystroke)) return std::string(1, char(keystroke));
    char text[24];
    std::snprintf(text, sizeof text, "Extended %d", keystroke - key::Extended);
    return text;
}
