// The kitty keyboard protocol's key reports ("CSI number ; modifiers u" and
// the event type on the legacy forms): as the keystrokes the same keys send
// without the protocol, or as key events naming the keys themselves.
#pragma once
#include "platform/console/input_queue.h"

#include <cstdint>
#include <deque>

namespace term {

// A key the kitty protocol reports by number and modifiers ("CSI 97;5u"),
// as the keystroke the same key sends without the protocol: so every key acts
// as it did before, Esc at once.
void kittyKeystroke(int code, int modifierParam, std::deque<uint8_t>& out);

// A key report of the kitty protocol as a key event, each key in its one form
// (the catalogue's): F1 to F4, Home and End in their letter forms, the
// keypad's cursor keys as the keypad's digits, Alt Gr as Right Alt. False for
// a report that names no key. `eventType`: 1 or absent a press, 2 a repeat,
// 3 a release.
bool kittyEvent(int number, char form, int eventType, con::KeyEvent& e);

}  // namespace term
