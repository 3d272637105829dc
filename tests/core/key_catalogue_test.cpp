/*
 * Holds the key catalogue to its table of 104 keys and to its lookups by name, Linux key code and
 * kitty keyboard code. The loops walk the key numbers and require that a name or code found for a
 * key leads back to the same key and is shared with no other. Tables with fixed numbers then pin
 * down keys that are easily confused. Throughout, 0 stands for no key.
 */
#include "core/config_model.h"
#include "core/key_catalogue.h"
#include "published_keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <set>
#include <string>

using published::kKeys;

TEST(KeyCatalogue, HoldsTheHundredAndFourKeys)
{
    EXPECT_EQ(std::size(kKeys), 104u);
    int count = 0;
    // Negative numbers are tried as well, since a key may arrive as a signed byte; they must add
    // nothing to the count.
    for (int n = -128; n <= 127; ++n) count += isCatalogueKey(n);
    EXPECT_EQ(count, 104);
}

TEST(KeyCatalogue, EveryKeyHasOneUniqueNameThatLeadsBackToIt)
{
    std::set<std::string> seen;
    for (int k = 0; k < 256; ++k) {
        const char* name = keyName(k);
        EXPECT_EQ(name != nullptr, isCatalogueKey(k)) << k;
        // Numbers without a key have a null name, from which no string may be built.
        if (!name) continue;
        std::string lower = name, upper = name;
        for (char& c : lower) c = char(std::tolower(uint8_t(c)));
        for (char& c : upper) c = char(std::toupper(uint8_t(c)));
        // The lower-case form goes into the set because lookup ignores case: two names differing
        // only in case could not both be found.
        EXPECT_TRUE(seen.insert(lower).second) << "two names differ only in case: " << name;
        EXPECT_EQ(keyByName(name), k) << name;
        EXPECT_EQ(keyByName(lower), k) << lower;
        EXPECT_EQ(keyByName(upper), k) << upper;
    }
    EXPECT_EQ(seen.size(), 104u);
    EXPECT_EQ(keyByName("lEFT sHIFT"), 44);
    // A name one letter short is not completed to the nearest match.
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
        // The key numbers have gaps, and catalogueKey gives null for them.
        if (!key) continue;
        EXPECT_TRUE(linuxCodes.insert(key->linuxCode).second) << key->name;
        // The number alone is not unique: F1 and Up both have 1 and differ only in the form, P or
        // A.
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
    // One code below the range and one far above it must give no key.
    EXPECT_EQ(keyByLinuxCode(-1), 0);
    EXPECT_EQ(keyByLinuxCode(500), 0);
    EXPECT_EQ(keyByKittyKey(97, '~'), 0) << "the form counts";
}

TEST(KeyCatalogue, KeyWithModifiersNamesCtrlAltShiftInThatOrder)
{
    // The order of the text is fixed, whatever the order of the flags: Shift with Alt gives
    // Alt+Shift. The value 7 sets all three flags. Key 0 is written out as no key, and a key that
    // is itself a modifier still follows the prefix.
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
