// A configuration and its image as JSON text (vex8img export), and the names
// both directions share.
#pragma once
#include "core/config_state.h"
#include "core/labels.h"

#include <cstdint>
#include <string>

constexpr const char* kJsonFormat = "vex8cfg";
constexpr int kJsonVersion = 1;

// The image the editor would write for the configuration from a fresh start
// (no file loaded before): the reference for "other_bytes".
void freshImage(const ConfigState& config, uint8_t* image);

// Fields: format, version, rows, columns, typematic, column_pins, row_pins,
// cells (those with a key or a modifier: column, row, key (its name) or, for a
// key byte that names no key, key_number, modifiers, and other_flags for bits
// no modifier names) and other_bytes (the
// bits outside the configuration where `image`, the 512 bytes it was loaded
// from, differs from freshImage, by offset), so that importing the text gives
// back the image byte for byte.
// A cell in use with a label has it in `label` (UTF-8), after its column and
// row; a labelled cell without key or modifiers has no other fields.
std::string exportJson(const ConfigState& config, const uint8_t* image, const Labels& labels = Labels());
