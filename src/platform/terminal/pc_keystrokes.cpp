/*
 * Turns decoded terminal input into PC keystroke bytes. letterKey gives a plain key code that
 * withModifiers can then change for Shift, Alt or Ctrl, while altChord maps a character directly
 * to its Alt code. These three only return the second byte of an extended keystroke, which ext
 * queues behind a 0; typed queues a character as one byte. No state is kept between calls.
 */
#include "platform/terminal/pc_keystrokes.h"

#include "platform/console/cp437.h"
#include "platform/console/key_codes.h"

namespace term {

void ext(std::deque<uint8_t>& out, uint8_t second)
{
    out.push_back(0);
    out.push_back(second);
}

uint8_t withModifiers(uint8_t k, int modifierParam)
{
    enum { kShift = 1, kAlt = 2, kCtrl = 4 };
    // The parameter is one more than the modifier bits: 5 gives 4, Ctrl alone, while 6 gives 5,
    // Shift with Ctrl, which matches no test below and leaves k as it is.
    const int mods = modifierParam - 1;
    // Number of the function key from 1 to 12, or 0 for another key. F11 and F12 are counted from
    // their own base, so key::F12 gives 1 + 11 = 12.
    int fn = 0;
    if (k >= key::F1 && k <= key::F10) fn = k - key::F1 + 1;
    if (k == key::F11 || k == key::F12) fn = k - key::F11 + 11;
    if (fn && mods == kShift) return uint8_t(key::ShiftF(fn));
    if (fn && mods == kCtrl) return uint8_t(key::CtrlF(fn));
    if (fn && mods == kAlt) return uint8_t(key::AltF(fn));
    if (mods == kCtrl) {
        switch (k) {
        case key::Left: return key::CtrlLeft;
        case key::Right: return key::CtrlRight;
        case key::End: return key::CtrlEnd;
        case key::PgDn: return key::CtrlPgDn;
        case key::Home: return key::CtrlHome;
        case key::PgUp: return key::CtrlPgUp;
        case key::Up: return key::CtrlUp;
        case key::Down: return key::CtrlDown;
        case key::Insert: return key::CtrlInsert;
        case key::Delete: return key::CtrlDelete;
        default: break;
        }
    }
    if (mods == kAlt) {
        switch (k) {
        case key::Home: return key::AltHome;
        case key::Up: return key::AltUp;
        case key::PgUp: return key::AltPgUp;
        case key::Left: return key::AltLeft;
        case key::Right: return key::AltRight;
        case key::End: return key::AltEnd;
        case key::Down: return key::AltDown;
        case key::PgDn: return key::AltPgDn;
        case key::Insert: return key::AltInsert;
        case key::Delete: return key::AltDelete;
        default: break;
        }
    }
    return k;
}

uint8_t altChord(uint8_t c)
{
    if (const int letter = key::AltLetter(char(c))) return uint8_t(letter);
    if (c >= '0' && c <= '9') return uint8_t(key::AltDigit(c - '0'));
    switch (c) {
    case 0x1B: return key::AltEsc;
    // Backspace may arrive as either DEL or BS, so both give the same chord.
    case 0x7F:
    case 0x08: return key::AltBackspace;
    case '\t': return key::AltTab;
    case '\r': return key::AltEnter;
    case '[': return key::AltLeftBracket;
    case ']': return key::AltRightBracket;
    case ';': return key::AltSemicolon;
    case '\'': return key::AltQuote;
    case '`': return key::AltBackquote;
    case '\\': return key::AltBackslash;
    case ',': return key::AltComma;
    case '.': return key::AltPeriod;
    case '/': return key::AltSlash;
    case '-': return key::AltMinus;
    case '=': return key::AltEquals;
    default: return 0;
    }
}

uint8_t letterKey(char final)
{
    switch (final) {
    case 'A': return key::Up;
    case 'B': return key::Down;
    case 'C': return key::Right;
    case 'D': return key::Left;
    case 'H': return key::Home;
    case 'F': return key::End;
    case 'P': return key::F1;
    case 'Q': return key::F1 + 1;
    case 'R': return key::F1 + 2;
    case 'S': return key::F1 + 3;
    // Shift is already part of this code, and withModifiers has no case that changes it.
    case 'Z': return key::ShiftTab;
    default: return 0;
    }
}

void typed(std::deque<uint8_t>& out, char32_t cp)
{
    const int code = unicodeToCp437(cp);
    // A 0 must not be queued as a character, because it would read as the first byte of an
    // extended keystroke and swallow the next one.
    if (code > 0) out.push_back(uint8_t(code));
}

}  // namespace term
