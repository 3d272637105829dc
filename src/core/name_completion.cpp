#include "core/name_completion.h"

#include "platform/console/cp437.h"
#include "platform/os/directory.h"

std::vector<std::string> matchingNames(const std::string& typed, size_t width)
{
    const size_t slash = typed.rfind('/');
    const std::string dirPart = slash == std::string::npos ? "" : typed.substr(0, slash + 1);
    const std::string start = typed.substr(dirPart.size());
    std::vector<std::string> out;
    for (const auto& e : listDirectory(dirPart.empty() ? "." : cp437ToUtf8(dirPart))) {
        std::string name;
        if (!utf8ToCp437(e.name, name)) continue;  // the field cannot show it
        // Nor give it back: a control character reads back as its glyph (ESC
        // as U+2190), a trailing blank not at all.
        if (cp437ToUtf8(name) != e.name || (!e.isDirectory && name.back() == ' ')) continue;
        if (name.compare(0, start.size(), start) != 0) continue;
        if (name[0] == '.' && (start.empty() || start[0] != '.')) continue;
        std::string shown = dirPart + name + (e.isDirectory ? "/" : "");
        if (shown.size() <= width) out.push_back(std::move(shown));
    }
    return out;
}

std::string commonPrefix(const std::vector<std::string>& names)
{
    if (names.empty()) return "";
    std::string prefix = names[0];
    for (const auto& n : names) {
        size_t k = 0;
        while (k < prefix.size() && k < n.size() && prefix[k] == n[k]) ++k;
        prefix.resize(k);
    }
    return prefix;
}
