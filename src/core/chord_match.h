// Switches pressed together: which cells a key answers that the keyboard
// reported with modifier keys held. A player holds a button wired to Left Ctrl
// while pushing the joystick Up; the encoder then types Up with Ctrl held, and
// Up's cell must answer as well as a cell with Ctrl+Up.
#pragma once

// How a cell answers a key that went down with `flags` held (1 Ctrl, 2 Shift,
// 4 Alt). `ownFlags` are those of them that modifier keys give whose own press
// answered a cell (the Left Ctrl button, held): a cell with the key and fewer
// modifiers answers when every modifier it lacks is one of those.
enum class ChordAnswer {
    None,
    Exact,  // the key with exactly those modifiers
    WithHeld,  // the key with fewer, the rest held by switches of their own
};
ChordAnswer chordAnswer(int cellFlags, int cellKey, int keyNumber, int flags, int ownFlags);
