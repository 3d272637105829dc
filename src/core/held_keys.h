// Keys as the keyboard itself reports them, in the catalogue's terms: which
// key an event names, which keys are down, and with which of Ctrl, Alt and
// Shift each was pressed.
#pragma once
#include "platform/console/key_input.h"

// The catalogue key that a key event names; 0 for a key the catalogue lacks.
int catalogueKeyOf(const con::KeyEvent& e);
// The modifier flag that a key gives while held (kModCtrl for Left and Right
// Ctrl, kModAlt, kModShift); 0 for any other key.
int modifierOf(int keyNumber);

// What a key event did.
struct KeyChange {
    enum Kind {
        Pressed,
        Repeated,  // held on repeat (also a press of a key already down)
        Released,
        None,  // a repeat or a release of a key not known to be down
    } kind;
    int keyNumber;  // 0 for a key the catalogue lacks
    int flags;  // Ctrl, Alt and Shift held when it was pressed (by either key of the pair)
    bool operator==(const KeyChange&) const = default;
};

// Takes a key event into the keys held and says what it did.
KeyChange applyKeyEvent(const con::KeyEvent& e);
// True while a cell with this key and these modifier flags is held down: its
// key is down, pressed with exactly those modifiers (bits 0 to 2 count).
bool cellKeyHeld(int keyNumber, int flags);
// No key is held any more.
void releaseAllKeys();
