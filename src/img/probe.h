// The probe (vex8img probe): a configuration to write into the encoder before
// anyone knows where each wire landed. Every cell sends a key of its own that
// every key source of the key test tells apart, so that pressing any switch in
// the key test shows its cell.
#pragma once
#include "core/config_state.h"
#include "core/keystroke_map.h"

#include <string>
#include <vector>

// Every key with its modifiers that the probe hands out, in the order it hands
// them out (column by column, within a column row by row): first the keys
// alone, then Shift with a character key, then Ctrl and then Alt with a
// letter. None sends
// what another would through a terminal (no two keystrokes alike), none is a
// lone Ctrl, Alt or Shift (a held button of the key test), and none is F7,
// which ends the test. At least as many as a matrix has cells.
const std::vector<KeyCandidate>& probeKeys();

// The shape asked for: counts and pin letters as given on the command line,
// each empty where it was not.
struct ProbeShape {
    std::string rows, columns, rowPins, columnPins;
};

// The probe configuration of that shape (by default 12 x 12 on the default
// pins; pins given without a count set it; a count without pins takes the
// default pins), typematic off, into `config`. Returns what is wrong with the
// shape, or empty.
std::string probeConfig(const ProbeShape& shape, ConfigState& config);
