#include "keys/keystroke_map.h"

#include "config/config_model.h"
#include "keys/key_catalogue.h"
#include "platform/key_codes.h"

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
// modifiers or more arrive without them; the keypad gives its digit or its
// cursor key, as Num Lock decides.

namespace {

// Extended codes of the PC BIOS beyond those of the main screen's commands.
enum : int {
    kAltEsc = 1,
    kAltBackspace = 14,
    kAltEnter = 28,
    kShiftF1 = 84,
    kCtrlF1 = 94,
    kAltF1 = 104,
    kShiftF11 = 135,
    kCtrlF11 = 137,
    kAltF11 = 139,
    kAltTab = 165,
};

// Key numbers of the catalogue that the table treats on their own.
enum : int {
    kKeyBackspace = 15,
    kKeyTab = 16,
    kKeyEnter = 43,
    kKeyPadEnter = 108,
    kKeyEsc = 110,
    kKeyF1 = 112,
    kKeyF10 = 121,
    kKeyF11 = 122,
    kKeyF12 = 123,
};

// A key of the typing area: its character, its character with Shift, what
// Ctrl gives with it other than with a letter (0: nothing that terminals send
// alike) and its Alt code (0: none).
struct CharKey {
    int key;
    char plain, shifted;
    int ctrl;
    int alt;
};

constexpr CharKey kCharKeys[] = {
    {1, '`', '~', 0, 41},   {2, '1', '!', 0, 120},   {3, '2', '@', 0, 121},  {4, '3', '#', 0, 122},
    {5, '4', '$', 0, 123},  {6, '5', '%', 0, 124},   {7, '6', '^', 30, 125}, {8, '7', '&', 0, 126},
    {9, '8', '*', 0, 127},  {10, '9', '(', 0, 128},  {11, '0', ')', 0, 129}, {12, '-', '_', 31, 130},
    {13, '=', '+', 0, 131}, {17, 'q', 'Q', 0, 16},   {18, 'w', 'W', 0, 17},  {19, 'e', 'E', 0, 18},
    {20, 'r', 'R', 0, 19},  {21, 't', 'T', 0, 20},   {22, 'y', 'Y', 0, 21},  {23, 'u', 'U', 0, 22},
    {24, 'i', 'I', 0, 23},  {25, 'o', 'O', 0, 24},   {26, 'p', 'P', 0, 25},  {27, '[', '{', 27, 26},
    {28, ']', '}', 29, 27}, {29, '\\', '|', 28, 43}, {31, 'a', 'A', 0, 30},  {32, 's', 'S', 0, 31},
    {33, 'd', 'D', 0, 32},  {34, 'f', 'F', 0, 33},   {35, 'g', 'G', 0, 34},  {36, 'h', 'H', 0, 35},
    {37, 'j', 'J', 0, 36},  {38, 'k', 'K', 0, 37},   {39, 'l', 'L', 0, 38},  {40, ';', ':', 0, 39},
    {41, '\'', '"', 0, 40}, {46, 'z', 'Z', 0, 44},   {47, 'x', 'X', 0, 45},  {48, 'c', 'C', 0, 46},
    {49, 'v', 'V', 0, 47},  {50, 'b', 'B', 0, 48},   {51, 'n', 'N', 0, 49},  {52, 'm', 'M', 0, 50},
    {53, ',', '<', 0, 51},  {54, '.', '>', 0, 52},   {55, '/', '?', 0, 53},  {61, ' ', ' ', 0, 0},
};

// A cursor key: its own code, with Ctrl and with Alt.
struct CursorKey {
    int key;
    int plain, ctrl, alt;
};

constexpr CursorKey kCursorKeys[] = {
    {75, key::Insert, 146, 162}, {76, key::Delete, 147, 163}, {79, key::Left, 115, 155},
    {80, key::Home, 119, 151},   {81, key::End, 117, 159},    {83, key::Up, 141, 152},
    {84, key::Down, 145, 160},   {85, key::PgUp, 132, 153},   {86, key::PgDn, 118, 161},
    {89, key::Right, 116, 157},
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

Produced produced(int flags, int keyNumber)
{
    flags &= 7;
    const bool ctrl = flags & kModCtrl, shift = flags & kModShift, alt = flags & kModAlt;
    Produced p;
    if (const CharKey* k = find(kCharKeys, keyNumber)) {
        const bool letter = k->plain >= 'a' && k->plain <= 'z';
        if (!ctrl && !alt)
            p.add(uint8_t(shift ? k->shifted : k->plain));
        else if (ctrl && !alt && (letter || k->ctrl))
            p.add(letter ? k->plain - 'a' + 1 : k->ctrl);
        else if (alt && !ctrl && k->alt && (!shift || letter))
            p.add(key::ext(k->alt));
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
        const int i = keyNumber - kKeyF1;
        if (keyNumber <= kKeyF10)
            p.add(modifiedCode(flags, key::F1 + i, kShiftF1 + i, kCtrlF1 + i, kAltF1 + i));
        else
            p.add(modifiedCode(flags, key::F11 + (i - 10), kShiftF11 + (i - 10), kCtrlF11 + (i - 10),
                               kAltF11 + (i - 10)));
        return p;
    }
    switch (keyNumber) {
    case kKeyBackspace:
        if (!alt)
            p.add(key::Backspace);
        else if (!ctrl)
            p.add(key::ext(kAltBackspace));
        break;
    case kKeyTab:
        if (!alt)
            p.add(shift ? key::ext(key::ShiftTab) : key::Tab);
        else if (!ctrl && !shift)
            p.add(key::ext(kAltTab));
        break;
    case kKeyEnter:
    case kKeyPadEnter:
        if (!alt)
            p.add(key::Enter);
        else if (!ctrl)
            p.add(key::ext(kAltEnter));
        break;
    case kKeyEsc:
        if (!alt)
            p.add(key::Esc);
        else if (!ctrl)
            p.add(key::ext(kAltEsc));
        break;
    default: break;  // Shift, Ctrl, Alt, the Windows keys, the locks, ...: nothing arrives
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
    for (int k = 1; k <= 126; ++k)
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
