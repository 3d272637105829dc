#include "core/config_model.h"
#include "core/key_catalogue.h"
#include "editor/cell_view.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <set>
#include <string>

namespace {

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

const Key* findKey(int number)
{
    for (const auto& k : kKeys)
        if (k.number == number) return &k;
    return nullptr;
}

// Puts one cell's bytes into cell 0 and draws it at (x, y) in the given colours.
void drawCell(int flags, int keyByte, int x = 30, int y = 10, int fg = 7, int bg = 1)
{
    chMatrix[0] = int8_t(flags);
    chMatrix[1] = int8_t(keyByte);
    gotoxy(x, y);
    textcolor(fg);
    textbackground(bg);
    showKeystroke(0);
}

}  // namespace

TEST(KeyCatalogue, HoldsTheHundredAndFourKeys)
{
    EXPECT_EQ(std::size(kKeys), 104u);
    int count = 0;
    for (int n = -128; n <= 127; ++n) count += isCatalogueKey(n);
    EXPECT_EQ(count, 104);
}

TEST(KeyCatalogue, EveryKeyByteShowsItsLabels)
{
    Editor ed;
    for (int b = 0; b <= 255; ++b) {
        SCOPED_TRACE(b);
        drawCell(0, b);
        const Key* k = findKey(b);
        EXPECT_EQ(Editor::text(30, 10, 8), std::string(" ") + (k ? k->top : " not ") + "  ");
        EXPECT_EQ(Editor::text(30, 11, 8), std::string(" ") + (k ? k->bot : " used") + "  ");
        EXPECT_EQ(isCatalogueKey(int8_t(b)), k != nullptr);
    }
}

TEST(KeyCatalogue, EveryModifierByteShowsItsMarks)
{
    const char* const marks[8][2] = {
        {"  ", "  "}, {"  ", " c"}, {" s", "  "}, {" s", " c"},
        {" a", "  "}, {" a", " c"}, {" a", " s"}, {" a", " c"},
    };
    Editor ed;
    for (int keyByte : {17, 0}) {  // also beside the "not used" label
        for (int m = 0; m <= 255; ++m) {
            SCOPED_TRACE(testing::Message() << "key " << keyByte << " modifiers " << m);
            drawCell(m, keyByte);
            EXPECT_EQ(Editor::text(36, 10, 2), m < 8 ? marks[m][0] : "  ");
            EXPECT_EQ(Editor::text(36, 11, 2), m < 8 ? marks[m][1] : "  ");
        }
    }
}

TEST(KeyCatalogue, CellPlacementColoursAndWhatItLeaves)
{
    struct Case {
        const char* name;
        int fg, bg;
    };
    const Case cases[] = {
        {"plain cell", 7, 1},
        {"highlighted cell", 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        textbackground(3);
        clrscr();
        drawCell(kModAlt | kModCtrl, 15, 30, 10, c.fg, c.bg);
        EXPECT_EQ(Editor::text(30, 10, 8), " BACK  a");
        EXPECT_EQ(Editor::text(30, 11, 8), " SPACE c");
        for (int y : {10, 11}) {
            EXPECT_TRUE(Editor::colours(30, y, 6, c.fg, c.bg)) << "label, row " << y;
            EXPECT_TRUE(Editor::colours(36, y, 2, 4, c.bg)) << "marks, row " << y;
        }
        // Nothing around the 8 x 2 cell is touched.
        for (auto [x, y] : {std::pair{29, 10}, {38, 10}, {29, 11}, {38, 11}, {30, 9}, {37, 12}}) {
            EXPECT_EQ(Editor::ch(x, y), ' ') << x << "," << y;
            EXPECT_EQ(Editor::bg(x, y), 3) << x << "," << y;
        }
        EXPECT_EQ(wherex(), 38) << "just right of the top mark";
        EXPECT_EQ(wherey(), 10);
        EXPECT_EQ(con::textAttr(), c.bg << 4 | 4) << "red on the caller's background";
    }
}

TEST(KeyCatalogue, CellIndexSelectsTheCellsBytes)
{
    Editor ed;
    chMatrix[2 * 143] = kModShift;
    chMatrix[2 * 143 + 1] = 126;
    gotoxy(5, 5);
    showKeystroke(143);
    EXPECT_EQ(Editor::text(5, 5, 8), "       s");
    EXPECT_EQ(Editor::text(5, 6, 8), " PAUSE  ");
    // An index outside the cells draws an empty cell and reads nothing.
    for (int index : {-1, 144, 1000}) {
        gotoxy(5, 5);
        showKeystroke(index);
        EXPECT_EQ(Editor::text(5, 5, 8), "  not   ");
        EXPECT_EQ(Editor::text(5, 6, 8), "  used  ");
    }
}

TEST(KeyCatalogue, EveryKeyHasOneUniqueNameThatLeadsBackToIt)
{
    std::set<std::string> seen;
    for (int k = 0; k < 256; ++k) {
        const char* name = keyName(k);
        EXPECT_EQ(name != nullptr, isCatalogueKey(k)) << k;
        if (!name) continue;
        std::string lower = name, upper = name;
        for (char& c : lower) c = char(std::tolower(uint8_t(c)));
        for (char& c : upper) c = char(std::toupper(uint8_t(c)));
        EXPECT_TRUE(seen.insert(lower).second) << "two names differ only in case: " << name;
        EXPECT_EQ(keyByName(name), k) << name;
        EXPECT_EQ(keyByName(lower), k) << lower;
        EXPECT_EQ(keyByName(upper), k) << upper;
    }
    EXPECT_EQ(seen.size(), 104u);
    EXPECT_EQ(keyByName("lEFT sHIFT"), 44);
    EXPECT_EQ(keyByName("Left Shif"), 0);
    EXPECT_EQ(keyByName("no such key"), 0);
    EXPECT_EQ(keyByName(""), 0);
}

TEST(KeyCatalogue, EveryKeyHasOneLinuxCodeAndOneKittyCodeThatLeadBackToIt)
{
    std::set<int> linuxCodes;
    std::set<std::pair<int, char>> kittyCodes;
    for (int k = 1; k <= kLastKey; ++k) {
        const CatalogueKey* key = catalogueKey(k);
        if (!key) continue;
        EXPECT_TRUE(linuxCodes.insert(key->linuxCode).second) << key->name;
        EXPECT_TRUE(kittyCodes.insert({key->kitty.number, key->kitty.form}).second) << key->name;
        EXPECT_EQ(keyByLinuxCode(key->linuxCode), k) << key->name;
        EXPECT_EQ(keyByKittyKey(key->kitty.number, key->kitty.form), k) << key->name;
    }
    // Keys told apart only this way, and keys the catalogue lacks.
    const struct {
        int linuxCode;
        int kittyNumber;
        char kittyForm;
        int key;
    } cases[] = {
        {29, 57442, 'u', 58},  // Left Ctrl
        {97, 57448, 'u', 64},  // Right Ctrl
        {42, 57441, 'u', 44},  // Left Shift
        {100, 57449, 'u', 62},  // Right Alt
        {79, 57400, 'u', 93},  // Keypad 1
        {2, '1', 'u', 2},  // 1
        {96, 57414, 'u', 108},  // Keypad Enter
        {28, 13, 'u', 43},  // Enter
        {99, 57361, 'u', 124},  // Print Screen
        {119, 57362, 'u', 126},  // Pause
        {127, 57363, 'u', 72},  // Menu
        {65, 18, '~', 118},  // F7
        {59, 1, 'P', 112},  // F1
        {103, 1, 'A', 83},  // Up
        {86, 57376, 'u', 0},  // the ISO keyboard's extra key; F13
        {0, 0, 'u', 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyByLinuxCode(c.linuxCode), c.key) << c.linuxCode;
        EXPECT_EQ(keyByKittyKey(c.kittyNumber, c.kittyForm), c.key) << c.kittyNumber << c.kittyForm;
    }
    EXPECT_EQ(keyByLinuxCode(-1), 0);
    EXPECT_EQ(keyByLinuxCode(500), 0);
    EXPECT_EQ(keyByKittyKey(97, '~'), 0) << "the form counts";
}

TEST(KeyCatalogue, KeyWithModifiersNamesCtrlAltShiftInThatOrder)
{
    const struct {
        int flags, key;
        const char* text;
    } cases[] = {
        {0, 112, "F1"},
        {kModCtrl | kModAlt, 112, "Ctrl+Alt+F1"},
        {kModShift, 31, "Shift+A"},
        {kModShift | kModAlt, 44, "Alt+Shift+Left Shift"},
        {kModCtrl, 0, "Ctrl+no key"},
        {7, 61, "Ctrl+Alt+Shift+Space"},
    };
    for (const auto& c : cases) EXPECT_EQ(keyWithModifiers(c.flags, c.key), c.text);
}
