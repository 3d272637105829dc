// The console's key codes. A plain key reads as one code; an extended key (a
// function, cursor or editing key) reads as 0 followed by its second code.
#pragma once

namespace key {

// Plain codes.
constexpr int CtrlA = 1;
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int CtrlY = 25;
constexpr int CtrlZ = 26;
constexpr int Esc = 27;
constexpr int Plus = '+';
constexpr int Minus = '-';

// Second codes of extended keys.
constexpr int ShiftTab = 15;
constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
constexpr int F11 = 133, F12 = 134;
constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81;
constexpr int Insert = 82, Delete = 83;
// Not a key: a mouse press or wheel step, whose details the console keeps
// beside the key buffer (con::lastMouse()). No key has this second code.
constexpr int Mouse = 255;

// A whole keystroke as readKeystroke() gives it: a plain code, or Extended
// plus the second code of an extended key.
constexpr int Extended = 0x100;
constexpr int ext(int second) { return Extended + second; }
constexpr bool isExtended(int keystroke) { return keystroke >= Extended; }

}  // namespace key
