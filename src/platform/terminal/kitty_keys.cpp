// The kitty keyboard protocol's key reports.
#include "platform/terminal/kitty_keys.h"

#include "platform/console/key_codes.h"
#include "platform/terminal/pc_keystrokes.h"

namespace term {
namespace {

// Its numbers for the keypad (digits, then . / * - + Enter = and the
// separator) and for the keypad's cursor keys, Num Lock off (from Left to
// Begin), and for the Alt Gr of some layouts.
constexpr int kKittyKeypad0 = 57399, kKittyKeypadSeparator = 57416;
constexpr int kKittyKeypadLeft = 57417, kKittyKeypadBegin = 57427;
constexpr int kKittyRightAlt = 57449, kKittyLevel3Shift = 57453;

// The character that Ctrl makes of an ASCII key as terminals send it (the
// protocol's table of the legacy Ctrl codes); the key itself where Ctrl
// changes nothing.
int ctrlCode(int c)
{
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    switch (c) {
    case ' ':
    case '@':
    case '2': return 0;
    case '[':
    case '3': return 27;
    case '\\':
    case '4': return 28;
    case ']':
    case '5': return 29;
    case '^':
    case '~':
    case '6': return 30;
    case '_':
    case '/':
    case '7': return 31;
    case '?':
    case '8': return 127;
    default: return c;
    }
}

}  // namespace

void kittyKeystroke(int code, int modifierParam, std::deque<uint8_t>& out)
{
    const int mods = modifierParam > 1 ? (modifierParam - 1) & 7 : 0;  // Super and the locks do not count
    const bool shift = mods & 1, alt = mods & 2, ctrl = mods & 4;
    if (code >= kKittyKeypad0 && code <= kKittyKeypadSeparator)
        code = "0123456789./*-+\r=,"[code - kKittyKeypad0];
    if (code >= kKittyKeypadLeft && code <= kKittyKeypadBegin) {
        constexpr uint8_t kCursor[] = {key::Left, key::Right, key::Up,     key::Down,   key::PgUp, key::PgDn,
                                       key::Home, key::End,   key::Insert, key::Delete, 0};
        if (const uint8_t k = kCursor[code - kKittyKeypadLeft]) ext(out, withModifiers(k, mods + 1));
        return;
    }
    switch (code) {
    case key::Esc: alt ? ext(out, key::AltEsc) : out.push_back(key::Esc); return;
    case key::Enter: alt ? ext(out, key::AltEnter) : out.push_back(key::Enter); return;
    case key::Tab:
        if (shift) {
            if (!alt) ext(out, key::ShiftTab);
        } else {
            alt ? ext(out, key::AltTab) : out.push_back(key::Tab);
        }
        return;
    case 0x7F:
    case key::Backspace: alt ? ext(out, key::AltBackspace) : out.push_back(key::Backspace); return;
    default: break;
    }
    if (code <= 0 || code >= 0x80) {
        if (code > 0 && !ctrl && !alt) typed(out, char32_t(code));
        return;
    }
    int c = code;
    if (ctrl) {
        c = ctrlCode(c);
    } else if (shift && c != ' ') {
        if (c < 'a' || c > 'z') return;  // its shifted character is the layout's
        c -= 'a' - 'A';
    }
    if (alt) {
        if (const uint8_t chord = altChord(uint8_t(c))) ext(out, chord);
        return;
    }
    if (c == 0x7F) c = key::Backspace;
    if (c != 0) out.push_back(uint8_t(c));
}

bool kittyEvent(int number, char form, int eventType, con::KeyEvent& e)
{
    using con::KeyEvent;
    if (form == '~') {
        switch (number) {
        case 11:
        case 12:
        case 13:
        case 14:
            form = char('P' + number - 11);
            number = 1;
            break;
        case 7:
            form = 'H';
            number = 1;
            break;
        case 8:
            form = 'F';
            number = 1;
            break;
        case kKittyKeypadBegin: form = 'u'; break;
        default: break;
        }
    } else if (form == 'E') {  // the keypad's middle key, Num Lock off
        number = kKittyKeypadBegin;
        form = 'u';
    } else if (form != 'u') {
        if (!letterKey(form) || form == 'Z') return false;
        number = 1;
    }
    if (number < 0) return false;
    if (form == 'u' && number >= kKittyKeypadLeft && number <= kKittyKeypadBegin) {
        // Left Right Up Down PgUp PgDn Home End Insert Delete Begin: 4 6 8 2 9 3 7 1 0 . 5
        constexpr int kDigit[] = {4, 6, 8, 2, 9, 3, 7, 1, 0, 10, 5};
        number = kKittyKeypad0 + kDigit[number - kKittyKeypadLeft];
    }
    if (form == 'u' && number == kKittyLevel3Shift) number = kKittyRightAlt;
    const KeyEvent::Action action = eventType == 3 ? KeyEvent::Action::Release
        : eventType == 2                           ? KeyEvent::Action::Repeat
                                                   : KeyEvent::Action::Press;
    e = {KeyEvent::Scheme::Kitty, number, form, action};
    return true;
}

}  // namespace term
