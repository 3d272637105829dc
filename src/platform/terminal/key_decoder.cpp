// The key decoder: terminal bytes to console key codes.
#include "platform/terminal/key_decoder.h"

#include "platform/console/cp437.h"
#include "platform/console/key_codes.h"
#include "platform/terminal/kitty_keys.h"
#include "platform/terminal/pc_keystrokes.h"

#include <algorithm>

namespace term {

namespace {

constexpr char kEsc = 0x1B;
constexpr size_t kMaxSequence = 32;  // longer "sequences" are noise

// What to take of a sequence whose final byte is not among the first `seen`
// bytes: nothing yet while it may still come, else the first kMaxSequence
// bytes, dropped. Counted from the sequence's start, never from what has
// arrived, so that the keys do not depend on how the bytes were split.
size_t tooLong(size_t seen) { return seen == kMaxSequence ? kMaxSequence : 0; }

// What follows the `index`th separator in `text` ("1;5" holds "1" and "5"),
// or nothing when there are not so many; `absent` tells which.
std::string_view field(std::string_view text, int index, char separator, bool& absent)
{
    for (; index > 0; --index) {
        const size_t at = text.find(separator);
        if (at == std::string_view::npos) {
            absent = true;
            return {};
        }
        text.remove_prefix(at + 1);
    }
    absent = false;
    return text;
}

// The number at the front of `text`, -1 for none.
int number(std::string_view text)
{
    int n = -1;
    for (char c : text) {
        if (c < '0' || c > '9' || n > 1000000) break;
        n = (n < 0 ? 0 : n * 10) + (c - '0');
    }
    return n;
}

// The number at `index` of a sequence's parameters ("1;5"), -1 when absent.
int parameter(std::string_view params, int index)
{
    bool absent;
    const std::string_view f = field(params, index, ';', absent);
    return absent ? -1 : number(f);
}

// The number in sub-parameter `sub` of parameter `index` (the kitty
// protocol's "5:3" holds 5 and 3), -1 when absent.
int subParameter(std::string_view params, int index, int sub)
{
    bool absent;
    const std::string_view f = field(params, index, ';', absent);
    if (absent) return -1;
    const std::string_view s = field(f.substr(0, f.find(';')), sub, ':', absent);
    return absent ? -1 : number(s);
}

// The key of "CSI n ~".
uint8_t tildeKey(int n)
{
    switch (n) {
    case 1:
    case 7: return key::Home;
    case 2: return key::Insert;
    case 3: return key::Delete;
    case 4:
    case 8: return key::End;
    case 5: return key::PgUp;
    case 6: return key::PgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return uint8_t(key::F1 + n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return uint8_t(key::F1 + 5 + n - 17);
    case 23: return key::F11;
    case 24: return key::F12;
    default: return 0;
    }
}

// The character of an application-keypad key ("SS3 x"), 0 for none.
uint8_t keypadChar(char c)
{
    if (c >= 'p' && c <= 'y') return uint8_t('0' + (c - 'p'));
    switch (c) {
    case 'M': return 13;
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'X': return '=';
    default: return 0;
    }
}

// ---- Strings the terminal sends unasked ------------------------------------

constexpr size_t kNoString = std::string_view::npos;

// The C1 controls that open a string (DCS, SOS, OSC, PM, APC) and the one
// that ends it (ST), as bytes of their own or, in a UTF-8 locale, as the
// characters of those codes.
bool opensString(uint8_t c1) { return c1 == 0x90 || c1 == 0x98 || c1 == 0x9D || c1 == 0x9E || c1 == 0x9F; }
constexpr uint8_t kStringTerminator = 0x9C;
constexpr char kBel = 0x07, kCan = 0x18, kSub = 0x1A;

// The length of the string at the front of `p` (an OSC, DCS, APC, PM or SOS,
// as a reply to some other program's question may arrive), from its opening
// to its end: BEL, ST, or CAN or SUB, which cancel it; an Esc that begins
// anything but ST ends it before that Esc. 0 while its end may still come;
// kNoString when `p` does not begin a string. A string whose end has not come
// within kMaxTerminalString bytes is cut there: so much of it is dropped, and
// what follows is read as keys again.
//
// Esc ] and Esc P are also Alt with ] and with P: they open a string only
// when what follows could begin one (a digit after ], a parameter or an
// intermediate after P).
size_t terminalString(std::string_view p, bool utf8)
{
    size_t begin;
    bool eightBit = false;  // opened by a C1 byte of its own, so ended by one too
    const uint8_t b = uint8_t(p[0]);
    if (b == uint8_t(kEsc)) {
        if (p.size() < 2) return 0;
        const char kind = p[1];
        if (kind == ']' || kind == 'P') {
            if (p.size() < 3) return 0;
            const char c = p[2];
            const bool opens = kind == ']' ? c >= '0' && c <= '9' : c >= 0x20 && c <= 0x3F;
            if (!opens) return kNoString;
        } else if (kind != '_' && kind != '^' && kind != 'X') {
            return kNoString;
        }
        begin = 2;
    } else if (opensString(b)) {
        begin = 1;
        eightBit = true;
    } else if (utf8 && b == 0xC2) {
        if (p.size() < 2) return 0;
        if (!opensString(uint8_t(p[1]))) return kNoString;
        begin = 2;
    } else {
        return kNoString;
    }
    const size_t end = std::min(p.size(), kMaxTerminalString);
    for (size_t i = begin; i < end; ++i) {
        const uint8_t c = uint8_t(p[i]);
        if (c == kBel || c == kCan || c == kSub) return i + 1;
        if (c == kStringTerminator && (eightBit || !utf8)) return i + 1;
        if (c == uint8_t(kEsc) || (utf8 && c == 0xC2)) {
            if (i + 1 >= p.size()) return 0;
            const uint8_t next = uint8_t(p[i + 1]);
            if (c == uint8_t(kEsc)) return next == '\\' ? i + 2 : i;
            if (next == kStringTerminator) return i + 2;
        }
    }
    return end == kMaxTerminalString ? kMaxTerminalString : 0;
}

}  // namespace

void KeyDecoder::addSequence(std::string_view bytes, std::vector<uint8_t> codes)
{
    if (bytes.empty() || codes.empty()) return;
    extra_.push_back({std::string(bytes), std::move(codes)});
}

void KeyDecoder::mouseReport(int code, int col, int row, bool release) const
{
    enum { kButtons = 3, kShift = 4, kMeta = 8, kCtrl = 16, kMotion = 32, kWheel = 64, kMoreButtons = 128 };
    const int button = code & kButtons;
    const bool modified = code & (kShift | kMeta | kCtrl);
    if (!mouse_ || release || col < 1 || row < 1 || (code & (kMotion | kMoreButtons))) return;
    if (code & kWheel) {
        if (button < 2)
            mouse_(
                {button == 0 ? con::MouseKind::WheelUp : con::MouseKind::WheelDown, 0, col, row, modified});
        return;
    }
    if (button != kButtons)
        mouse_({con::MouseKind::Press, button, col, row, modified});  // 3: a legacy release
}

void KeyDecoder::reply(std::string_view params, char final) const
{
    if (!reply_) return;
    if (final == 'u') {
        reply_({Reply::KittyFlags, 0, std::max(parameter(params, 0), 0)});
    } else if (final == 'c') {
        reply_({Reply::DeviceAttributes, 0, 0});
    } else if (final == 'y' && !params.empty() && params.back() == '$') {
        reply_({Reply::PrivateMode, parameter(params, 0), parameter(params, 1)});
    }
}

bool KeyDecoder::keyReport(std::string_view params, char final, std::deque<uint8_t>& out) const
{
    const int eventType = subParameter(params, 1, 1);
    con::KeyEvent e;
    if (keyEvents_ && keyEvent_
        && kittyEvent(std::max(parameter(params, 0), final == 'u' ? -1 : 1), final, eventType, e)) {
        keyEvent_(e);
        return true;
    }
    if (eventType == 3) return true;  // a key let go is no keystroke
    if (final != 'u') return false;
    kittyKeystroke(parameter(params, 0), parameter(params, 1), out);
    return true;
}

size_t KeyDecoder::decodeEscape(std::string_view p, std::deque<uint8_t>& out) const
{
    if (p.size() < 2) return 0;
    const char kind = p[1];
    if (kind == '[') {
        // The Linux console's F1 to F5: ESC [ [ A to E.
        if (p.size() >= 3 && p[2] == '[') {
            if (p.size() < 4) return 0;
            if (p[3] >= 'A' && p[3] <= 'E') ext(out, uint8_t(key::F1 + (p[3] - 'A')));
            return 4;
        }
        // A legacy mouse report: ESC [ M and three bytes, each its value + 32.
        if (p.size() >= 3 && p[2] == 'M') {
            if (p.size() < 6) return 0;
            mouseReport(uint8_t(p[3]) - 32, uint8_t(p[4]) - 32, uint8_t(p[5]) - 32, false);
            return 6;
        }
        // ESC [ parameters intermediates final.
        const size_t end = std::min(p.size(), kMaxSequence);
        size_t i = 2;
        while (i < end && p[i] >= 0x30 && p[i] <= 0x3F) ++i;
        while (i < end && p[i] >= 0x20 && p[i] <= 0x2F) ++i;
        if (i == end) return tooLong(end);
        const char final = p[i];
        if (final < 0x40 || final > 0x7E) return i;  // broken: drop what came before
        const std::string_view params = p.substr(2, i - 2);
        if (!params.empty() && params[0] == '<') {  // an SGR mouse report: ESC [ < b ; x ; y M or m
            const std::string_view numbers = params.substr(1);
            const int code = parameter(numbers, 0), col = parameter(numbers, 1), row = parameter(numbers, 2);
            if ((final == 'M' || final == 'm') && code >= 0) mouseReport(code, col, row, final == 'm');
            return i + 1;
        }
        if (!params.empty() && params[0] == '?') {
            reply(params.substr(1), final);
            return i + 1;
        }
        if (keyReport(params, final, out)) return i + 1;
        if (final == '~') {
            if (const uint8_t k = tildeKey(parameter(params, 0)))
                ext(out, withModifiers(k, parameter(params, 1)));
        } else if (const uint8_t k = letterKey(final)) {
            ext(out, k == key::ShiftTab ? k : withModifiers(k, parameter(params, 1)));
        }
        return i + 1;
    }
    if (kind == 'O') {
        // ESC O, an optional modifier ("5" or "1;5"), a final character.
        const size_t end = std::min(p.size(), kMaxSequence);
        size_t i = 2;
        while (i < end && ((p[i] >= '0' && p[i] <= '9') || p[i] == ';')) ++i;
        if (i == end) return tooLong(end);
        const char final = p[i];
        if (final < 0x40 || final > 0x7E) return i;
        const std::string_view params = p.substr(2, i - 2);
        const size_t last = params.rfind(';');
        const int modifier = parameter(last == std::string_view::npos ? params : params.substr(last + 1), 0);
        if (const uint8_t k = letterKey(final); k && final != 'Z')
            ext(out, withModifiers(k, modifier));
        else if (const uint8_t c = keypadChar(final))
            out.push_back(c);
        return i + 1;
    }
    // Esc and Esc alone: Alt+Esc.
    if (kind == kEsc) {
        if (p.size() < 3) return 0;
        if (p[2] != '[' && p[2] != 'O') {
            ext(out, key::AltEsc);
            return 2;
        }
    }
    // Esc and a key that sends a sequence of its own (Alt with an arrow on
    // some terminals), or Esc and a character beyond ASCII: that key or
    // character is dropped whole.
    if (kind == kEsc || uint8_t(kind) >= 0x80) {
        std::deque<uint8_t> dropped;
        const size_t used = decodeOne(p.substr(1), dropped);
        return used == 0 ? 0 : used + 1;
    }
    // Esc and any other character at once is an Alt chord, never Esc and then
    // that character.
    if (const uint8_t code = altChord(uint8_t(kind))) ext(out, code);
    return 2;
}

size_t KeyDecoder::decodeOne(std::string_view p, std::deque<uint8_t>& out) const
{
    // The terminal's own key sequences first.
    bool prefixOfExtra = false;
    for (const Seq& s : extra_) {
        if (p.size() >= s.bytes.size() && p.substr(0, s.bytes.size()) == s.bytes) {
            out.insert(out.end(), s.codes.begin(), s.codes.end());
            return s.bytes.size();
        }
        if (p.size() < s.bytes.size() && s.bytes.compare(0, p.size(), p) == 0) prefixOfExtra = true;
    }
    if (prefixOfExtra) return 0;

    if (const size_t string = terminalString(p, utf8_); string != kNoString) return string;
    const uint8_t b = uint8_t(p[0]);
    if (b == uint8_t(kEsc)) return decodeEscape(p, out);
    if (b == 0x7F || b == 0x08) {
        out.push_back(8);
        return 1;
    }
    if (b == 0) return 1;  // would read as the start of an extended key
    if (b < 0x80) {
        out.push_back(b);
        return 1;
    }
    if (!utf8_) {
        typed(out, char32_t(b));  // an 8-bit locale: taken as Latin-1
        return 1;
    }
    size_t len;
    char32_t cp;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        cp = b & 0x07;
    } else {
        return 1;  // not a lead byte
    }
    for (size_t i = 1; i < len; ++i) {
        if (i >= p.size()) return 0;
        const uint8_t c = uint8_t(p[i]);
        if ((c & 0xC0) != 0x80) return i;  // broken character: dropped
        cp = (cp << 6) | (c & 0x3F);
    }
    typed(out, cp);
    return len;
}

KeyDecoder::Rest KeyDecoder::decode(std::string& pending, std::deque<uint8_t>& out, bool force)
{
    size_t pos = 0;
    while (pos < pending.size()) {
        const std::string_view rest = std::string_view(pending).substr(pos);
        const size_t used = decodeOne(rest, out);
        if (used > 0) {
            pos += used;
            continue;
        }
        if (!force) break;
        // Settle what cannot be finished: a lone Esc is the Esc key, Esc and
        // one character that could have begun a sequence is Alt with that
        // character; the start of a sequence or of a string that never
        // completed is dropped up to the next Esc.
        const bool string = rest.size() > 2 && terminalString(rest, utf8_) != kNoString;
        if (rest[0] == kEsc && rest.size() <= 2) {
            if (rest.size() == 1)
                out.push_back(key::Esc);
            else if (const uint8_t code = altChord(uint8_t(rest[1])))
                ext(out, code);
            pos += rest.size();
        } else if (rest[0] == kEsc || string) {
            const size_t next = rest.find(kEsc, 1);
            pos += next == std::string_view::npos ? rest.size() : next;
        } else {
            pos += 1;
        }
    }
    pending.erase(0, pos);
    if (pending.empty()) return Rest::None;
    return pending.size() == 1 && pending[0] == kEsc ? Rest::Escape : Rest::Partial;
}

}  // namespace term
