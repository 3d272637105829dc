/*
 * Builds the key listing as plain lines of text. keyList goes over the key numbers twice, first
 * for the widest name and then to format, and labelOf joins the two label lines of each named key
 * into one.
 */
#include "img/key_list.h"

#include "core/key_catalogue.h"
#include "platform/console/cp437.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

std::string trimmed(const char* text)
{
    std::string s = text;
    // A text of blanks alone is emptied here; the next line then erases from 0, which is harmless.
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// A cell's two label lines as one: "BACK SPACE", "F1", "(NUM) 7".
std::string labelOf(int key)
{
    char top[kLabelLen + 1], bot[kLabelLen + 1];
    keyLabels(key, top, bot);
    const std::string upper = trimmed(top), lower = trimmed(bot);
    return cp437ToUtf8(upper.empty() ? lower : upper + " " + lower);
}

}  // namespace

std::vector<std::string> keyList()
{
    size_t nameWidth = 0;
    for (int k = 1; k <= kLastKey; ++k)
        if (const char* name = keyName(k)) nameWidth = std::max(nameWidth, std::strlen(name));
    std::vector<std::string> lines;
    for (int k = 1; k <= kLastKey; ++k) {
        const char* name = keyName(k);
        // Numbers without a name are left out, so the listing can have gaps.
        if (!name) continue;
        char head[64];
        std::snprintf(head, sizeof head, "%3d  %-*s  ", k, int(nameWidth), name);
        lines.push_back(head + labelOf(k));
    }
    return lines;
}
