/*
 * Turns pin numbers, matrix positions, cell bytes and lists into readable text; the functions keep
 * no state between calls.
 */
#include "img/names.h"

#include "core/config_model.h"
#include "core/key_catalogue.h"

#include <string_view>

std::string pinText(int pin)
{
    if (pin >= 1 && pin <= kPins) return std::string(1, char(pinLetter(pin)));
    // The mask shows a negative pin as its unsigned byte: -1 reads "pin byte 255".
    return "pin byte " + std::to_string(pin & 0xFF);
}

std::string positionText(int col, int row)
{
    return "column " + std::to_string(col) + ", row " + std::to_string(row);
}

std::string cellText(int flags, int keyNumber)
{
    const int key = keyNumber & 0xFF;
    if ((flags & 0xFF) == 0 && key == 0) return "";
    std::string text = keyWithModifiers(flags, key);
    constexpr std::string_view kNoKey = "no key";
    // Swaps the ending alone, so the modifiers stay: "Ctrl+no key" with key 14 becomes "Ctrl+key
    // 14".
    if (key != 0 && !keyName(key) && text.ends_with(kNoKey))
        text.replace(text.size() - kNoKey.size(), kNoKey.size(), "key " + std::to_string(key));
    return text;
}

std::string listed(const std::vector<std::string>& items, const char* last, const char* between)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        // Two items are joined by `last` alone; `between` first appears with three.
        if (i > 0) text += i + 1 == items.size() ? last : between;
        text += items[i];
    }
    return text;
}
