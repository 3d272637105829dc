/*
 * Turns key events into presses, repeats and releases by means of one table of the keys down. A
 * press stores the modifiers held at that moment, and its repeats and release report those same
 * flags even if the modifiers have changed since. The table is shared by all callers and keeps its
 * entries until a release event or releaseAllKeys.
 */
#include "core/held_keys.h"

#include "core/key_catalogue.h"

#include <cstdint>

namespace {

// For each key held: 1 + the modifier flags it was pressed with; 0 for a key
// not down.
uint8_t gHeld[kLastKey + 1];

bool down(int keyNumber) { return gHeld[keyNumber] != 0; }
int pressedWith(int keyNumber) { return gHeld[keyNumber] - 1; }

// The modifiers that the keys held now give: either key of each pair.
int modifiersHeld()
{
    int flags = 0;
    for (int k = 1; k <= kLastKey; ++k)
        if (down(k)) flags |= modifierOf(k);
    return flags;
}

}  // namespace

int modifierOf(int keyNumber)
{
    const CatalogueKey* k = catalogueKey(keyNumber);
    return k && k->sends.kind == Sends::Modifier ? k->sends.plain : 0;
}

int catalogueKeyOf(const con::KeyEvent& e)
{
    return e.scheme == con::KeyEvent::Scheme::Kitty ? keyByKittyKey(e.code, e.form) : keyByLinuxCode(e.code);
}

KeyChange applyKeyEvent(const con::KeyEvent& e)
{
    using A = con::KeyEvent::Action;
    const int k = catalogueKeyOf(e);
    if (k == 0) {
        const KeyChange::Kind kind = e.action == A::Press ? KeyChange::Pressed
            : e.action == A::Repeat                       ? KeyChange::Repeated
                                                          : KeyChange::Released;
        return {kind, 0, modifiersHeld()};
    }
    if (e.action == A::Release) {
        if (!down(k)) return {KeyChange::None, k, 0};
        const int flags = pressedWith(k);
        gHeld[k] = 0;
        return {KeyChange::Released, k, flags};
    }
    if (down(k)) return {KeyChange::Repeated, k, pressedWith(k)};
    if (e.action == A::Repeat) return {KeyChange::None, k, 0};  // down since before anyone listened
    // Taken before the key itself is entered, so a modifier's own press does not count itself:
    // Left Ctrl alone gives flags 0, stored as 1.
    const int flags = modifiersHeld();
    gHeld[k] = uint8_t(flags + 1);
    return {KeyChange::Pressed, k, flags};
}

bool cellKeyHeld(int keyNumber, int flags)
{
    // isCatalogueKey has to come first: it keeps the index within gHeld.
    return isCatalogueKey(keyNumber) && down(keyNumber) && pressedWith(keyNumber) == (flags & 7);
}

void releaseAllKeys()
{
    for (uint8_t& h : gHeld) h = 0;
}
