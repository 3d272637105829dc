/*
 * Picks the one pin clash to name to the user. pinCheck chooses the kind, then pairOfKind searches
 * the list from pinClashes for the first pin with a clash of that kind.
 */
#include "core/first_clash.h"

namespace {

PinUser column(int n) { return {false, n}; }
PinUser row(int n) { return {true, n}; }

// The first clash's pair of the kind pinCheck's code names.
std::optional<PinPair> pairOfKind(const std::vector<PinClash>& clashes, int code)
{
    // The clashes ascend by pin and their lists by number, so the first match is the lowest.
    for (const PinClash& c : clashes) {
        if (code == -3 && c.columns.size() > 1)
            return PinPair{c.pin, column(c.columns[0]), column(c.columns[1])};
        if (code == -4 && c.rows.size() > 1) return PinPair{c.pin, row(c.rows[0]), row(c.rows[1])};
        if (code == -5 && !c.columns.empty() && !c.rows.empty())
            return PinPair{c.pin, column(c.columns[0]), row(c.rows[0])};
    }
    return std::nullopt;
}

}  // namespace

std::optional<PinPair> firstClash(const ConfigState& config)
{
    const int code = pinCheck(config);
    if (code == 1) return std::nullopt;
    // If pin 2 has a column and a row and pin 5 two columns, the code is -3 and pin 5 is returned.
    return pairOfKind(pinClashes(config), code);
}

bool pinInClash(const std::vector<PinClash>& clashes, int pin)
{
    for (const PinClash& c : clashes)
        if (c.pin == pin) return true;
    return false;
}
