// The published labels of the hundred and four keys a cell can carry, as
// the cells show them: for the tests of the catalogue and of the cell view.
#pragma once

namespace published {

struct Key {
    int number;
    const char* top;
    const char* bot;
};

// Every key a cell can carry, with the labels it shows (arrows in code page 437).
const Key kKeys[] = {
    {1, "  ~  ", "  `  "},  // grave accent and tilde
    {2, "  !  ", "  1  "},  // digit 1
    {3, "  @  ", "  2  "},  // digit 2
    {4, "  #  ", "  3  "},  // digit 3
    {5, "  $  ", "  4  "},  // digit 4
    {6, "  %  ", "  5  "},  // digit 5
    {7, "  ^  ", "  6  "},  // digit 6
    {8, "  &  ", "  7  "},  // digit 7
    {9, "  *  ", "  8  "},  // digit 8
    {10, "  (  ", "  9  "},  // digit 9
    {11, "  )  ", "  0  "},  // digit 0
    {12, "  _  ", "  -  "},  // minus and underscore
    {13, "  +  ", "  =  "},  // equals and plus
    {15, "BACK ", "SPACE"},  // Backspace
    {16, "     ", " TAB "},  // Tab
    {17, "     ", "  Q  "},  // letter Q
    {18, "     ", "  W  "},  // letter W
    {19, "     ", "  E  "},  // letter E
    {20, "     ", "  R  "},  // letter R
    {21, "     ", "  T  "},  // letter T
    {22, "     ", "  Y  "},  // letter Y
    {23, "     ", "  U  "},  // letter U
    {24, "     ", "  I  "},  // letter I
    {25, "     ", "  O  "},  // letter O
    {26, "     ", "  P  "},  // letter P
    {27, "  {  ", "  [  "},  // left bracket and brace
    {28, "  }  ", "  ]  "},  // right bracket and brace
    {29, "  |  ", "  \\  "},  // backslash and vertical bar
    {30, "CAPS ", "LOCK "},  // Caps Lock
    {31, "     ", "  A  "},  // letter A
    {32, "     ", "  S  "},  // letter S
    {33, "     ", "  D  "},  // letter D
    {34, "     ", "  F  "},  // letter F
    {35, "     ", "  G  "},  // letter G
    {36, "     ", "  H  "},  // letter H
    {37, "     ", "  J  "},  // letter J
    {38, "     ", "  K  "},  // letter K
    {39, "     ", "  L  "},  // letter L
    {40, "  :  ", "  ;  "},  // semicolon and colon
    {41, "  \"  ", "  '  "},  // apostrophe and double quote
    {43, "     ", "ENTER"},  // Enter
    {44, "LEFT ", "SHIFT"},  // left Shift
    {46, "     ", "  Z  "},  // letter Z
    {47, "     ", "  X  "},  // letter X
    {48, "     ", "  C  "},  // letter C
    {49, "     ", "  V  "},  // letter V
    {50, "     ", "  B  "},  // letter B
    {51, "     ", "  N  "},  // letter N
    {52, "     ", "  M  "},  // letter M
    {53, "  <  ", "  ,  "},  // comma and less-than
    {54, "  >  ", "  .  "},  // full stop and greater-than
    {55, "  ?  ", "  /  "},  // slash and question mark
    {57, "RIGHT", "SHIFT"},  // right Shift
    {58, "LEFT ", "CTRL "},  // left Ctrl
    {60, "LEFT ", " ALT "},  // left Alt
    {61, "     ", "SPACE"},  // Space bar
    {62, "RIGHT", " ALT "},  // right Alt
    {64, "RIGHT", "CTRL "},  // right Ctrl
    {70, "     ", "L Win"},  // left Windows key
    {71, "     ", "R Win"},  // right Windows key
    {72, "     ", "W apl"},  // application key
    {75, "     ", " INS "},  // Insert
    {76, "     ", " DEL "},  // Delete
    {79, "     ", "  \x1B  "},  // Left arrow
    {80, "     ", " HOME"},  // Home
    {81, "     ", " END "},  // End
    {83, "     ", "  \x18  "},  // Up arrow
    {84, "     ", "  \x19  "},  // Down arrow
    {85, " PAGE", "  UP "},  // Page Up
    {86, " PAGE", " DOWN"},  // Page Down
    {89, "     ", "  \x1A  "},  // Right arrow
    {90, " NUM ", " LOCK"},  // Num Lock
    {91, "(NUM)", "  7  "},  // keypad 7
    {92, "(NUM)", "  4  "},  // keypad 4
    {93, "(NUM)", "  1  "},  // keypad 1
    {95, "(NUM)", "  /  "},  // keypad slash
    {96, "(NUM)", "  8  "},  // keypad 8
    {97, "(NUM)", "  5  "},  // keypad 5
    {98, "(NUM)", "  2  "},  // keypad 2
    {99, "(NUM)", "  0  "},  // keypad 0
    {100, "(NUM)", "  *  "},  // keypad asterisk
    {101, "(NUM)", "  9  "},  // keypad 9
    {102, "(NUM)", "  6  "},  // keypad 6
    {103, "(NUM)", "  3  "},  // keypad 3
    {104, "(NUM)", "  .  "},  // keypad full stop
    {105, "(NUM)", "  -  "},  // keypad minus
    {106, "(NUM)", "  +  "},  // keypad plus
    {108, "(NUM)", "ENTER"},  // keypad Enter
    {110, "     ", " ESC "},  // Esc
    {112, "     ", "  F1 "},  // F1
    {113, "     ", "  F2 "},  // F2
    {114, "     ", "  F3 "},  // F3
    {115, "     ", "  F4 "},  // F4
    {116, "     ", "  F5 "},  // F5
    {117, "     ", "  F6 "},  // F6
    {118, "     ", "  F7 "},  // F7
    {119, "     ", "  F8 "},  // F8
    {120, "     ", "  F9 "},  // F9
    {121, "     ", "  F10"},  // F10
    {122, "     ", "  F11"},  // F11
    {123, "     ", "  F12"},  // F12
    {124, "PRINT", " SCRN"},  // Print Screen
    {125, "SCROL", " LOCK"},  // Scroll Lock
    {126, "     ", "PAUSE"},  // Pause
};

inline const Key* findKey(int number)
{
    for (const auto& k : kKeys)
        if (k.number == number) return &k;
    return nullptr;
}

}  // namespace published
