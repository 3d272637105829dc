#include "core/keystroke_map.h"

#include "core/config_model.h"
#include "core/key_catalogue.h"
#include "platform/console/key_codes.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

// The map runs forwards, as the keys travel: for a key with its modifiers,
// what a terminal of the xterm kind sends and the console delivers, from what
// the catalogue says each key sends. Looking a keystroke up is then finding
// every key whose keystroke it is.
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

int cursorKeystroke(const Sends& k, int flags) { return modifiedCode(flags, k.plain, 0, k.ctrl, k.alt); }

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
    const CatalogueKey* entry = catalogueKey(keyNumber);
    if (!entry) return p;
    const Sends& k = entry->sends;
    switch (k.kind) {
    case Sends::Character: {
        const bool letter = k.ch >= 'a' && k.ch <= 'z';
        const int ctrlCode = letter ? k.ch - 'a' + 1 : k.ctrl;
        const int altCode = letter ? key::AltLetter(k.ch) : k.alt;
        if (!ctrl && !alt)
            p.add(uint8_t(shift ? k.shifted : k.ch));
        else if (!alt && ctrlCode)
            p.add(ctrlCode);
        else if (!ctrl && altCode && (!shift || letter))
            p.add(key::ext(altCode));
        else if (ctrl && alt && altWithControlCode(ctrlCode))
            p.add(altWithControlCode(ctrlCode));
        break;
    }
    case Sends::Cursor: p.add(cursorKeystroke(k, flags)); break;
    case Sends::Keypad:
        if (!ctrl && !alt) p.add(uint8_t(k.ch));
        if (k.plain) p.add(cursorKeystroke(catalogueKey(k.plain)->sends, flags));
        break;
    case Sends::Function: {
        const int n = k.plain;
        const int plain = n <= 10 ? key::F1 + n - 1 : key::F11 + n - 11;
        p.add(modifiedCode(flags, plain, key::ShiftF(n), key::CtrlF(n), key::AltF(n)));
        break;
    }
    case Sends::Control:
        // Ctrl changes nothing that these keys send, nor Shift but with Tab.
        if (k.plain == key::Tab && shift) {
            if (!alt) p.add(key::ext(key::ShiftTab));  // Alt+Shift+Tab: dropped
        } else {
            p.add(alt ? altWithControlCode(k.plain) : k.plain);
        }
        break;
    case Sends::Nothing:
    case Sends::Modifier: break;
    }
    return p;
}

}  // namespace

int keystrokesOf(int flags, int keyNumber, int (&out)[2])
{
    if (!isCatalogueKey(keyNumber)) return 0;
    const Produced p = produced(flags, keyNumber);
    const int n = p.n == 2 && p.keystroke[1] == p.keystroke[0] ? 1 : p.n;
    for (int i = 0; i < n; ++i) out[i] = p.keystroke[i];
    return n;
}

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
    // The map turned round once: for every keystroke, the keys that give it,
    // in order of key number, then flags.
    static const std::vector<std::vector<KeyCandidate>> byKeystroke = [] {
        std::vector<std::vector<KeyCandidate>> table(2 * key::Extended);
        for (int k = 1; k <= kLastKey; ++k)
            for (int f = 0; f <= 7; ++f) {
                if (!isCatalogueKey(k)) continue;
                const Produced p = produced(f, k);
                for (int i = 0; i < p.n; ++i)
                    if (p.keystroke[i] >= 0 && p.keystroke[i] < int(table.size())
                        && (i == 0 || p.keystroke[i] != p.keystroke[0]))
                        table[size_t(p.keystroke[i])].push_back({f, k});
            }
        return table;
    }();
    if (keystroke < 0 || keystroke >= int(byKeystroke.size())) return 0;
    const std::vector<KeyCandidate>& all = byKeystroke[size_t(keystroke)];
    const int n = std::min(int(all.size()), kMaxCandidates);
    std::copy_n(all.begin(), n, out);
    return n;
}

KeyCandidate keystrokeKey(int keystroke)
{
    KeyCandidate c[kMaxCandidates];
    const int n = keystrokeCandidates(keystroke, c);
    if (n == 0) return {0, 0};
    const KeyCandidate* best = &c[0];
    for (int i = 1; i < n; ++i)
        if (std::popcount(unsigned(c[i].flags)) < std::popcount(unsigned(best->flags))) best = &c[i];
    return *best;
}

std::string keystrokeText(int keystroke)
{
    if (const KeyCandidate k = keystrokeKey(keystroke); k.keyNumber != 0)
        return keyWithModifiers(k.flags, k.keyNumber);
    if (!key::isExtended(keystroke)) return std::string(1, char(keystroke));
    char text[24];
    std::snprintf(text, sizeof text, "Extended %d", keystroke - key::Extended);
    return text;
}
