// The pin clash a person is told about first, and whether a pin is in a clash:
// for naming a clash beside the pin check's message and marking it on screen.
#pragma once
#include "core/config_model.h"

#include <optional>

// A column or a row in use (from 1).
struct PinUser {
    bool row;
    int number;
    bool operator==(const PinUser&) const = default;
};

// Two of the columns and rows in use on one pin.
struct PinPair {
    int pin;  // as stored
    PinUser first, second;
    bool operator==(const PinPair&) const = default;
};

// The first pair of the kind pinCheck reports: two columns (-3) before two
// rows (-4) before a column and a row (-5); within a kind, the lowest pin,
// then its lowest column or row. Nothing when the pins are pairwise different.
std::optional<PinPair> firstClash(const ConfigState& config);

// Whether `pin` is one that more than one of the columns and rows in use is
// on, among `clashes` (as pinClashes gives them).
bool pinInClash(const std::vector<PinClash>& clashes, int pin);
