// From a keystroke back to the keys that produce it: which key of the
// catalogue, with which modifiers, the encoder must have typed for the console
// to deliver that keystroke through a terminal.
#pragma once
#include <string>

// A key with its modifier flags (1 Ctrl, 2 Shift, 4 Alt).
struct KeyCandidate {
    int flags;
    int keyNumber;
    bool operator==(const KeyCandidate&) const = default;
};

constexpr int kMaxCandidates = 32;

// Every key with its modifiers that the console delivers as `keystroke` (a
// plain code, or key::ext(second code) as readKeystroke gives it), in order of
// key number, then flags. Writes at most kMaxCandidates; returns how many.
// Keys a terminal cannot tell apart give several: '7' is the main 7 and
// keypad 7, Enter is Enter, keypad Enter and Ctrl+M.
int keystrokeCandidates(int keystroke, KeyCandidate* out);

// The keystrokes a key with these modifier flags arrives as through a
// terminal (a keypad key as its digit and as its cursor key): writes at most
// two; returns how many, 0 for one that no terminal reports.
int keystrokesOf(int flags, int keyNumber, int (&out)[2]);

// True when a cell with these modifier flags (bits 0 to 2 count) and key
// number produces `keystroke`.
bool keystrokeMatches(int keystroke, int flags, int keyNumber);

// The key with its modifiers that produces the keystroke with the fewest
// modifiers (the lower key number on a tie): Ctrl with A for 1, Shift with 1
// for '!', Backspace for 8; key number 0 where no key produces it.
KeyCandidate keystrokeKey(int keystroke);

// The keystroke in words, as keystrokeKey names it: "Ctrl+A", "Shift+1" for
// '!', "Home". A character no key produces is shown as itself; an extended
// code no key produces as "Extended" and its number.
std::string keystrokeText(int keystroke);
