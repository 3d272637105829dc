// The console's keystrokes for what terminals send: the PC BIOS's codes of
// modified keys and Alt chords, and characters in code page 437. Shared by
// the key decoder and the kitty protocol's reports.
#pragma once
#include <cstdint>
#include <deque>

namespace term {

// Appends the extended keystroke 0, `second`.
void ext(std::deque<uint8_t>& out, uint8_t second);
// A function, cursor or editing key with the modifiers of an xterm parameter
// (1 + 1 Shift, 2 Alt, 4 Ctrl), as the BIOS codes it. Shift alone on cursor
// keys, and modifiers together, give the plain key.
uint8_t withModifiers(uint8_t k, int modifierParam);
// The extended code of Alt with a character (Esc and the character sent
// together); 0 where the BIOS has none, and the chord is dropped.
uint8_t altChord(uint8_t c);
// The key of a CSI or SS3 sequence ending in a letter (before modifiers);
// 0 for none.
uint8_t letterKey(char final);
// A character typed, as its code page 437 code; dropped where it has none.
void typed(std::deque<uint8_t>& out, char32_t cp);

}  // namespace term
