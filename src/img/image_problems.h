// Everything that is wrong with a configuration file, one problem a line, for
// vex8img check and for the messages of the other commands.
#pragma once
#include "core/image_file.h"

#include <cstdint>
#include <string>
#include <vector>

// Why a file could not be read: "No such file or directory", "511 bytes long,
// not 512" ...; empty when it was.
std::string readProblem(const ImageRead& read);
// What keeps the editor from loading a 512-byte image: counts out of limits,
// pins in use off the header. Empty when the editor loads it.
std::vector<std::string> loadProblems(const uint8_t* image);
// Everything that kept a file from loading: why it could not be read, or the
// image's problems. Empty when it loaded.
std::vector<std::string> loadProblems(const ImageLoad& load);
// What keeps the editor from saving a configuration: one line per pin that
// more than one column or row in use is on, naming them.
std::vector<std::string> pinProblems(const ConfigState& config);
// A cell with the same key and modifiers as a cell before it (column by
// column) on other pins: legal, but most often a mistake.
struct SameKey {
    int col, row;  // the cell
    int firstCol, firstRow;  // the first cell with that key and those modifiers
    int mods, key;
};
std::vector<SameKey> sameKeys(const ConfigState& config);
// One line for each of those, naming both cells.
std::vector<std::string> sameKeyWarnings(const ConfigState& config);
// Why a file could not be written, in the system's words where it gave a
// reason ("cannot be written: No space left on device"); empty when it was.
std::string saveProblem(const FileSave& save);
