// Everything that is wrong with a configuration file, one problem a line, for
// vex8img check and for the messages of the other commands.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What keeps the editor from loading a 512-byte image: counts out of limits,
// pins in use off the header. Empty when the editor loads it.
std::vector<std::string> loadProblems(const uint8_t* image);
// What keeps the editor from saving the configuration in memory: one line per
// pin that more than one column or row in use is on, naming them. With the
// pins in use on the header, empty exactly when verifyCFG accepts them.
std::vector<std::string> pinProblems();
