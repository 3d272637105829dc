/*
 * Turns the key catalogue into aligned lines: a first pass over the key numbers finds the widest
 * name, a second formats number, name and label, the label's two lines being trimmed, joined and
 * then rendered as UTF-8 or ASCII.
 */
#include "img/key_list.h"

#include "core/key_catalogue.h"
#include "platform/console/cp437.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

std::string trimmed(const char* text)
{
    std::string s = text;
    // For a text of spaces only, the search gives npos and this erases everything; below, npos + 1
    // wraps to 0, and erasing from 0 leaves the string empty.
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// A label in ASCII: the arrows (code page 437's 24 to 27) drawn as text.
std::string inAscii(const std::string& label)
{
    static constexpr const char* kArrows[] = {"^", "v", "->", "<-"};
    std::string out;
    for (const char c : label) {
        const uint8_t code = uint8_t(c);
        if (code >= 24 && code <= 27)
            out += kArrows[code - 24];
        else
            out += code >= 0x20 && code < 0x7F ? c : '?';
    }
    return out;
}

// A cell's two label lines as one: "BACK SPACE", "F1", "(NUM) 7".
std::string labelOf(int key, bool utf8)
{
    char top[kLabelLen + 1], bot[kLabelLen + 1];
    keyLabels(key, top, bot);
    const std::string upper = trimmed(top), lower = trimmed(bot);
    const std::string label = upper.empty() ? lower : upper + " " + lower;
    return utf8 ? cp437ToUtf8(label) : inAscii(label);
}

}  // namespace

std::vector<std::string> keyList(bool utf8)
{
    size_t nameWidth = 0;
    for (int k = 1; k <= kLastKey; ++k)
        if (const char* name = keyName(k)) nameWidth = std::max(nameWidth, std::strlen(name));
    std::vector<std::string> lines;
    for (int k = 1; k <= kLastKey; ++k) {
        const char* name = keyName(k);
        if (!name) continue;
        char head[64];
        // The * takes nameWidth, so the labels start in one column; snprintf cuts a head longer
        // than 63 characters.
        std::snprintf(head, sizeof head, "%3d  %-*s  ", k, int(nameWidth), name);
        lines.push_back(head + labelOf(k, utf8));
    }
    return lines;
}
