#include "core/key_catalogue.h"

#include "core/config_model.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

struct Label {
    const char* top;
    const char* bot;
};

// Indexed by key number; numbers without a key have no labels. The arrows are
// the code page 437 characters 27, 24, 25 and 26.
constexpr Label kCatalogue[kLastKey + 1] = {
    /*   0 */ {nullptr, nullptr},
    /*   1 */ {"  ~  ", "  `  "},
    /*   2 */ {"  !  ", "  1  "},
    /*   3 */ {"  @  ", "  2  "},
    /*   4 */ {"  #  ", "  3  "},
    /*   5 */ {"  $  ", "  4  "},
    /*   6 */ {"  %  ", "  5  "},
    /*   7 */ {"  ^  ", "  6  "},
    /*   8 */ {"  &  ", "  7  "},
    /*   9 */ {"  *  ", "  8  "},
    /*  10 */ {"  (  ", "  9  "},
    /*  11 */ {"  )  ", "  0  "},
    /*  12 */ {"  _  ", "  -  "},
    /*  13 */ {"  +  ", "  =  "},
    /*  14 */ {nullptr, nullptr},
    /*  15 */ {"BACK ", "SPACE"},
    /*  16 */ {"     ", " TAB "},
    /*  17 */ {"     ", "  Q  "},
    /*  18 */ {"     ", "  W  "},
    /*  19 */ {"     ", "  E  "},
    /*  20 */ {"     ", "  R  "},
    /*  21 */ {"     ", "  T  "},
    /*  22 */ {"     ", "  Y  "},
    /*  23 */ {"     ", "  U  "},
    /*  24 */ {"     ", "  I  "},
    /*  25 */ {"     ", "  O  "},
    /*  26 */ {"     ", "  P  "},
    /*  27 */ {"  {  ", "  [  "},
    /*  28 */ {"  }  ", "  ]  "},
    /*  29 */ {"  |  ", "  \\  "},
    /*  30 */ {"CAPS ", "LOCK "},
    /*  31 */ {"     ", "  A  "},
    /*  32 */ {"     ", "  S  "},
    /*  33 */ {"     ", "  D  "},
    /*  34 */ {"     ", "  F  "},
    /*  35 */ {"     ", "  G  "},
    /*  36 */ {"     ", "  H  "},
    /*  37 */ {"     ", "  J  "},
    /*  38 */ {"     ", "  K  "},
    /*  39 */ {"     ", "  L  "},
    /*  40 */ {"  :  ", "  ;  "},
    /*  41 */ {"  \"  ", "  '  "},
    /*  42 */ {nullptr, nullptr},
    /*  43 */ {"     ", "ENTER"},
    /*  44 */ {"LEFT ", "SHIFT"},
    /*  45 */ {nullptr, nullptr},
    /*  46 */ {"     ", "  Z  "},
    /*  47 */ {"     ", "  X  "},
    /*  48 */ {"     ", "  C  "},
    /*  49 */ {"     ", "  V  "},
    /*  50 */ {"     ", "  B  "},
    /*  51 */ {"     ", "  N  "},
    /*  52 */ {"     ", "  M  "},
    /*  53 */ {"  <  ", "  ,  "},
    /*  54 */ {"  >  ", "  .  "},
    /*  55 */ {"  ?  ", "  /  "},
    /*  56 */ {nullptr, nullptr},
    /*  57 */ {"RIGHT", "SHIFT"},
    /*  58 */ {"LEFT ", "CTRL "},
    /*  59 */ {nullptr, nullptr},
    /*  60 */ {"LEFT ", " ALT "},
    /*  61 */ {"     ", "SPACE"},
    /*  62 */ {"RIGHT", " ALT "},
    /*  63 */ {nullptr, nullptr},
    /*  64 */ {"RIGHT", "CTRL "},
    /*  65 */ {nullptr, nullptr},
    /*  66 */ {nullptr, nullptr},
    /*  67 */ {nullptr, nullptr},
    /*  68 */ {nullptr, nullptr},
    /*  69 */ {nullptr, nullptr},
    /*  70 */ {"     ", "L Win"},
    /*  71 */ {"     ", "R Win"},
    /*  72 */ {"     ", "W apl"},
    /*  73 */ {nullptr, nullptr},
    /*  74 */ {nullptr, nullptr},
    /*  75 */ {"     ", " INS "},
    /*  76 */ {"     ", " DEL "},
    /*  77 */ {nullptr, nullptr},
    /*  78 */ {nullptr, nullptr},
    /*  79 */ {"     ", "  \x1B  "},
    /*  80 */ {"     ", " HOME"},
    /*  81 */ {"     ", " END "},
    /*  82 */ {nullptr, nullptr},
    /*  83 */ {"     ", "  \x18  "},
    /*  84 */ {"     ", "  \x19  "},
    /*  85 */ {" PAGE", "  UP "},
    /*  86 */ {" PAGE", " DOWN"},
    /*  87 */ {nullptr, nullptr},
    /*  88 */ {nullptr, nullptr},
    /*  89 */ {"     ", "  \x1A  "},
    /*  90 */ {" NUM ", " LOCK"},
    /*  91 */ {"(NUM)", "  7  "},
    /*  92 */ {"(NUM)", "  4  "},
    /*  93 */ {"(NUM)", "  1  "},
    /*  94 */ {nullptr, nullptr},
    /*  95 */ {"(NUM)", "  /  "},
    /*  96 */ {"(NUM)", "  8  "},
    /*  97 */ {"(NUM)", "  5  "},
    /*  98 */ {"(NUM)", "  2  "},
    /*  99 */ {"(NUM)", "  0  "},
    /* 100 */ {"(NUM)", "  *  "},
    /* 101 */ {"(NUM)", "  9  "},
    /* 102 */ {"(NUM)", "  6  "},
    /* 103 */ {"(NUM)", "  3  "},
    /* 104 */ {"(NUM)", "  .  "},
    /* 105 */ {"(NUM)", "  -  "},
    /* 106 */ {"(NUM)", "  +  "},
    /* 107 */ {nullptr, nullptr},
    /* 108 */ {"(NUM)", "ENTER"},
    /* 109 */ {nullptr, nullptr},
    /* 110 */ {"     ", " ESC "},
    /* 111 */ {nullptr, nullptr},
    /* 112 */ {"     ", "  F1 "},
    /* 113 */ {"     ", "  F2 "},
    /* 114 */ {"     ", "  F3 "},
    /* 115 */ {"     ", "  F4 "},
    /* 116 */ {"     ", "  F5 "},
    /* 117 */ {"     ", "  F6 "},
    /* 118 */ {"     ", "  F7 "},
    /* 119 */ {"     ", "  F8 "},
    /* 120 */ {"     ", "  F9 "},
    /* 121 */ {"     ", "  F10"},
    /* 122 */ {"     ", "  F11"},
    /* 123 */ {"     ", "  F12"},
    /* 124 */ {"PRINT", " SCRN"},
    /* 125 */ {"SCROL", " LOCK"},
    /* 126 */ {"     ", "PAUSE"},
};

// Each key's name in words, unique: for charts, comparisons and files of text.
constexpr const char* kNames[kLastKey + 1] = {
    /*   0 */ nullptr,
    /*   1 */ "`",
    /*   2 */ "1",
    /*   3 */ "2",
    /*   4 */ "3",
    /*   5 */ "4",
    /*   6 */ "5",
    /*   7 */ "6",
    /*   8 */ "7",
    /*   9 */ "8",
    /*  10 */ "9",
    /*  11 */ "0",
    /*  12 */ "-",
    /*  13 */ "=",
    /*  14 */ nullptr,
    /*  15 */ "Backspace",
    /*  16 */ "Tab",
    /*  17 */ "Q",
    /*  18 */ "W",
    /*  19 */ "E",
    /*  20 */ "R",
    /*  21 */ "T",
    /*  22 */ "Y",
    /*  23 */ "U",
    /*  24 */ "I",
    /*  25 */ "O",
    /*  26 */ "P",
    /*  27 */ "[",
    /*  28 */ "]",
    /*  29 */ "\\",
    /*  30 */ "Caps Lock",
    /*  31 */ "A",
    /*  32 */ "S",
    /*  33 */ "D",
    /*  34 */ "F",
    /*  35 */ "G",
    /*  36 */ "H",
    /*  37 */ "J",
    /*  38 */ "K",
    /*  39 */ "L",
    /*  40 */ ";",
    /*  41 */ "'",
    /*  42 */ nullptr,
    /*  43 */ "Enter",
    /*  44 */ "Left Shift",
    /*  45 */ nullptr,
    /*  46 */ "Z",
    /*  47 */ "X",
    /*  48 */ "C",
    /*  49 */ "V",
    /*  50 */ "B",
    /*  51 */ "N",
    /*  52 */ "M",
    /*  53 */ ",",
    /*  54 */ ".",
    /*  55 */ "/",
    /*  56 */ nullptr,
    /*  57 */ "Right Shift",
    /*  58 */ "Left Ctrl",
    /*  59 */ nullptr,
    /*  60 */ "Left Alt",
    /*  61 */ "Space",
    /*  62 */ "Right Alt",
    /*  63 */ nullptr,
    /*  64 */ "Right Ctrl",
    /*  65 */ nullptr,
    /*  66 */ nullptr,
    /*  67 */ nullptr,
    /*  68 */ nullptr,
    /*  69 */ nullptr,
    /*  70 */ "Left Win",
    /*  71 */ "Right Win",
    /*  72 */ "Menu",
    /*  73 */ nullptr,
    /*  74 */ nullptr,
    /*  75 */ "Insert",
    /*  76 */ "Delete",
    /*  77 */ nullptr,
    /*  78 */ nullptr,
    /*  79 */ "Left",
    /*  80 */ "Home",
    /*  81 */ "End",
    /*  82 */ nullptr,
    /*  83 */ "Up",
    /*  84 */ "Down",
    /*  85 */ "Page Up",
    /*  86 */ "Page Down",
    /*  87 */ nullptr,
    /*  88 */ nullptr,
    /*  89 */ "Right",
    /*  90 */ "Num Lock",
    /*  91 */ "Keypad 7",
    /*  92 */ "Keypad 4",
    /*  93 */ "Keypad 1",
    /*  94 */ nullptr,
    /*  95 */ "Keypad /",
    /*  96 */ "Keypad 8",
    /*  97 */ "Keypad 5",
    /*  98 */ "Keypad 2",
    /*  99 */ "Keypad 0",
    /* 100 */ "Keypad *",
    /* 101 */ "Keypad 9",
    /* 102 */ "Keypad 6",
    /* 103 */ "Keypad 3",
    /* 104 */ "Keypad .",
    /* 105 */ "Keypad -",
    /* 106 */ "Keypad +",
    /* 107 */ nullptr,
    /* 108 */ "Keypad Enter",
    /* 109 */ nullptr,
    /* 110 */ "Esc",
    /* 111 */ nullptr,
    /* 112 */ "F1",
    /* 113 */ "F2",
    /* 114 */ "F3",
    /* 115 */ "F4",
    /* 116 */ "F5",
    /* 117 */ "F6",
    /* 118 */ "F7",
    /* 119 */ "F8",
    /* 120 */ "F9",
    /* 121 */ "F10",
    /* 122 */ "F11",
    /* 123 */ "F12",
    /* 124 */ "Print Screen",
    /* 125 */ "Scroll Lock",
    /* 126 */ "Pause",
};

const char kBlankLabel[] = "     ";
const char kBlankMark[] = "  ";

// Copies exactly one label line (kLabelLen characters and the terminator).
void copyLabel(char* to, const char* from)
{
    std::memcpy(to, from, kLabelLen);
    to[kLabelLen] = '\0';
}

void copyMark(char* to, const char* from)
{
    std::memcpy(to, from, kMarkLen);
    to[kMarkLen] = '\0';
}

}  // namespace

bool isCatalogueKey(int keyValue)
{
    return keyValue >= 1 && keyValue <= kLastKey && kCatalogue[keyValue].bot != nullptr;
}

void keyLabels(int keyValue, char* topprn, char* botprn)
{
    copyLabel(topprn, kBlankLabel);
    copyLabel(botprn, kBlankLabel);
    if (!isCatalogueKey(keyValue)) {
        copyLabel(topprn, " not ");
        copyLabel(botprn, " used");
        return;
    }
    copyLabel(topprn, kCatalogue[keyValue].top);
    copyLabel(botprn, kCatalogue[keyValue].bot);
}

void modifierMarks(int keyAttrib, char* topadd, char* botadd)
{
    const char* top = kBlankMark;
    const char* bot = kBlankMark;
    switch (keyAttrib) {
    case kModCtrl: bot = " c"; break;
    case kModShift: top = " s"; break;
    case kModCtrl | kModShift:
        top = " s";
        bot = " c";
        break;
    case kModAlt: top = " a"; break;
    case kModAlt | kModCtrl:
        top = " a";
        bot = " c";
        break;
    case kModAlt | kModShift:
        top = " a";
        bot = " s";
        break;
    case kModAlt | kModShift | kModCtrl:
        top = " a";
        bot = " c";
        break;
    default: break;
    }
    copyMark(topadd, top);
    copyMark(botadd, bot);
}

const char* keyName(int keyNumber) { return isCatalogueKey(keyNumber) ? kNames[keyNumber] : nullptr; }

int keyByName(std::string_view name)
{
    for (int k = 1; k <= kLastKey; ++k)
        if (kNames[k] && name == kNames[k]) return k;
    return 0;
}

std::string keyWithModifiers(int flags, int keyNumber)
{
    std::string text;
    if (flags & kModCtrl) text += "Ctrl+";
    if (flags & kModAlt) text += "Alt+";
    if (flags & kModShift) text += "Shift+";
    const char* name = keyName(keyNumber);
    return text + (name ? name : "no key");
}
