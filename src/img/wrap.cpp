/*
 * Breaks text greedily, cutting the longest fitting piece off the front until the rest fits.
 * "Ctrl+Alt+F1" at width 6 gives "Ctrl+" and "Alt+F1".
 */
#include "img/wrap.h"

std::vector<std::string> wrapped(const std::string& text, double width, const TextWidth& measure)
{
    auto fits = [&](std::string_view piece) {
        return (measure ? measure(piece) : double(piece.size())) <= width;
    };
    std::vector<std::string> lines;
    std::string rest = text;
    while (!fits(rest)) {
        size_t cut = 0, longest = 0;
        for (size_t i = 1; i < rest.size() && fits(std::string_view(rest).substr(0, i)); ++i) {
            longest = i;
            if (rest[i - 1] == '+' || rest[i] == ' ') cut = i;
        }
        // Without a break point the word is split; taking at least one character keeps the loop
        // advancing even when nothing fits.
        if (cut == 0) cut = longest > 0 ? longest : 1;
        lines.push_back(rest.substr(0, cut));
        rest.erase(0, cut);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    }
    if (!rest.empty() || lines.empty()) lines.push_back(rest);
    return lines;
}
