// A loose wire: a header pin none of whose switches answers. Once some cells
// have answered in the key test, the first pin whose cells all stay silent is
// most likely the one to look at.
#pragma once

struct ConfigState;

// A column or row pin none of whose cells in use that carry a key has
// answered: the pin number (0: none), and the first column on it (else the
// first row), from 1.
struct QuietPin {
    int pin = 0;
    bool column = false;
    int index = 0;
    bool operator==(const QuietPin&) const = default;
};

// The quiet pin of the lowest number, given which cells have answered (by cell
// number in `config`). None while no cell has answered: then every pin is quiet.
QuietPin firstQuietPin(const ConfigState& config, const bool* answered);
