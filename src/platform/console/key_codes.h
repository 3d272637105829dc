// The console's key codes. A plain key reads as one code; an extended key (a
// function, cursor or editing key) reads as 0 followed by its second code.
#pragma once

namespace key {

// Plain codes.
constexpr int CtrlA = 1;
constexpr int CtrlC = 3;
constexpr int CtrlS = 19;
constexpr int CtrlV = 22;
constexpr int CtrlX = 24;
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
// Not a key: a mouse press or wheel step, read as a keystroke (its details
// come with the whole input, con::readInput()). No key has this second code.
constexpr int Mouse = 255;
// Not a key either: a key as the keyboard itself reported it (pressed, held on
// repeat, let go), read as a keystroke (its details come with the whole
// input, con::readInput()). Only while a screen listens to the keyboard.
constexpr int Exact = 254;
// Not a key: the terminal's size changed (con::terminalResized()). Only the
// main screen's reader gets it.
constexpr int Resize = 253;

// Modified keys, as the PC BIOS reports them: each its own extended key.
// Alt with a letter (either case): the scan code of the letter's key; 0 for a
// character that is not a letter.
constexpr int AltLetter(char c)
{
    constexpr const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    constexpr int first[] = {16, 30, 44};
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == c) return first[r] + i;
    return 0;
}
// Alt with a digit: 1 to 9 give 120 to 128, 0 gives 129.
constexpr int AltDigit(int d) { return d == 0 ? 129 : 119 + d; }
constexpr int AltEsc = 1, AltBackspace = 14, AltLeftBracket = 26, AltRightBracket = 27, AltEnter = 28;
constexpr int AltSemicolon = 39, AltQuote = 40, AltBackquote = 41, AltBackslash = 43;
constexpr int AltComma = 51, AltPeriod = 52, AltSlash = 53, AltMinus = 130, AltEquals = 131, AltTab = 165;
// F1 to F12 with Shift, Ctrl or Alt.
constexpr int ShiftF(int n) { return n <= 10 ? 83 + n : 124 + n; }
constexpr int CtrlF(int n) { return n <= 10 ? 93 + n : 126 + n; }
constexpr int AltF(int n) { return n <= 10 ? 103 + n : 128 + n; }
// Cursor and editing keys with Ctrl or Alt (with Shift they read as the plain key).
constexpr int CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPgDn = 118, CtrlHome = 119;
constexpr int CtrlPgUp = 132, CtrlUp = 141, CtrlDown = 145, CtrlInsert = 146, CtrlDelete = 147;
constexpr int AltHome = 151, AltUp = 152, AltPgUp = 153, AltLeft = 155, AltRight = 157;
constexpr int AltEnd = 159, AltDown = 160, AltPgDn = 161, AltInsert = 162, AltDelete = 163;

// A whole keystroke as readKeystroke() gives it: a plain code, or Extended
// plus the second code of an extended key.
constexpr int Extended = 0x100;
constexpr int ext(int second) { return Extended + second; }
constexpr bool isExtended(int keystroke) { return keystroke >= Extended; }
// The second code of an extended keystroke.
constexpr int second(int keystroke) { return keystroke - Extended; }

}  // namespace key
