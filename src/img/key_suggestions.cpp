#include "img/key_suggestions.h"

#include "core/key_catalogue.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

constexpr size_t kMostNames = 3;

bool sameLetter(char a, char b) { return equalInAnyCase(std::string_view(&a, 1), std::string_view(&b, 1)); }

// Edits from a to b: insertions, deletions, substitutions and swaps of two
// neighbours (the optimal string alignment distance).
size_t edits(std::string_view a, std::string_view b)
{
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    std::iota(d[0].begin(), d[0].end(), size_t(0));
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = sameLetter(a[i - 1], b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && sameLetter(a[i - 1], b[j - 2]) && sameLetter(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

std::vector<std::string> nearestKeyNames(std::string_view typed)
{
    const size_t limit = std::max<size_t>(1, typed.size() / 3);
    size_t best = limit + 1;
    std::vector<std::string> names;
    for (int key = 1; key <= kLastKey; ++key) {
        const char* name = keyName(key);
        if (!name) continue;
        // The lengths' difference is the fewest edits there can be: a name
        // already too far off costs no table (a long typo stays cheap).
        const size_t length = std::strlen(name);
        if ((typed.size() > length ? typed.size() - length : length - typed.size()) > best) continue;
        const size_t n = edits(typed, name);
        if (n > best) continue;
        if (n < best) names.clear();
        best = n;
        if (names.size() < kMostNames) names.push_back(name);
    }
    return names;
}
