// The key decoder: terminal bytes to console key codes.
#include "platform/key_decoder.h"

#include "platform/cp437.h"
#include "platform/key_codes.h"

namespace term {

namespace {

constexpr char kEsc = 0x1B;
constexpr size_t kMaxSequence = 32;  // longer "sequences" are noise

void ext(std::deque<uint8_t>& out, uint8_t second)
{
    out.push_back(0);
    out.push_back(second);
}

// The key of a CSI or SS3 sequence ending in a letter (modifiers ignored);
// 0 for none.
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
    case 'Z': return key::ShiftTab;
    default: return 0;
    }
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

void typed(std::deque<uint8_t>& out, char32_t cp)
{
    const int code = unicodeToCp437(cp);
    if (code > 0) out.push_back(uint8_t(code));
}

}  // namespace

void KeyDecoder::addSequence(std::string_view bytes, std::vector<uint8_t> codes)
{
    if (bytes.empty() || codes.empty()) return;
    extra_.push_back({std::string(bytes), std::move(codes)});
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
        // ESC [ parameters intermediates final.
        size_t i = 2;
        while (i < p.size() && p[i] >= 0x30 && p[i] <= 0x3F) ++i;
        while (i < p.size() && p[i] >= 0x20 && p[i] <= 0x2F) ++i;
        if (i == p.size()) return p.size() >= kMaxSequence ? p.size() : 0;
        const char final = p[i];
        if (final < 0x40 || final > 0x7E) return i;  // broken: drop what came before
        const std::string_view params = p.substr(2, i - 2);
        if (final == '~') {
            int n = 0;
            for (char c : params) {
                if (c < '0' || c > '9') break;
                n = n * 10 + (c - '0');
                if (n > 1000) break;
            }
            if (const uint8_t k = tildeKey(n)) ext(out, k);
        } else if (params.empty() || params[0] != '?') {
            if (const uint8_t k = letterKey(final)) ext(out, k);
        }
        return i + 1;
    }
    if (kind == 'O') {
        // ESC O, an optional modifier digit, a final character.
        size_t i = 2;
        while (i < p.size() && ((p[i] >= '0' && p[i] <= '9') || p[i] == ';')) ++i;
        if (i == p.size()) return p.size() >= kMaxSequence ? p.size() : 0;
        const char final = p[i];
        if (final < 0x40 || final > 0x7E) return i;
        if (const uint8_t k = letterKey(final); k && final != 'Z')
            ext(out, k);
        else if (const uint8_t c = keypadChar(final))
            out.push_back(c);
        return i + 1;
    }
    // Esc followed by anything else is Esc, then that.
    out.push_back(27);
    return 1;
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
        // Settle what cannot be finished: a lone Esc is the Esc key; the
        // start of a sequence that never completed is dropped up to the next Esc.
        if (rest[0] == kEsc) {
            if (rest.size() == 1) out.push_back(27);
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
