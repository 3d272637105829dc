// What differs between two configurations (vex8img diff).
#pragma once
#include "core/config_state.h"
#include "core/labels.h"

#include <cstdint>
#include <string>
#include <vector>

// One line per difference between two loaded configurations: the counts,
// typematic, the pins of the columns and rows that both have, then the cells
// position by position ("column 3 (pin C), row 2 (pin N): F1 -> Shift+F1").
// Empty when they are the same configuration; bytes outside the configuration
// in use are not looked at.
std::vector<std::string> configurationDifferences(const ConfigState& a, const ConfigState& b);
// One line per cell whose label differs, among the cells in use in either
// configuration ("column 3 (pin C), row 2 (pin N): label "Coin" -> "Coin 2"",
// "(none)" for a cell without one), column by column.
std::vector<std::string> labelDifferences(const ConfigState& a, const Labels& labelsA, const ConfigState& b,
                                          const Labels& labelsB);
// One line per byte that differs between two whole images.
std::vector<std::string> byteDifferences(const uint8_t* a, const uint8_t* b);
