// Saving the device image to a 512-byte file (F2, and Ctrl-S to the current
// file) and loading it back (F4), each through a small dialog over the lower
// middle of the main screen.
#pragma once

// The caller has validated the configuration. Builds the image and writes all
// 512 bytes; an existing file is replaced only when the user answers y, and
// keeps its old content when the save fails. True when it saved.
bool writeCFGtoFile();
// Replaces the image and the configuration only with a file of exactly 512
// bytes, read completely, whose counts are within limits and whose rows and
// columns in use are all on header pins. True when it did.
bool readCFGfromFile();
// The file named on the command line (UTF-8), loaded as F4 loads it: nothing
// happens when no file has that name; a failure shows F4's message in F4's box
// until a key is pressed. True when it loaded. Either way it is the current file.
bool readCFGatStart(const char* name);

// Ctrl-S, once the configuration has been validated: saves to the current file
// (current_file.h), asking nothing, while it is on disk as this run last read
// or wrote it (or there is still no file of that name); otherwise it is F2
// with that name offered. A failure is reported in F2's box until a key is
// pressed. True when it saved.
bool saveCFGtoCurrentFile();
// The confirmation of a quick save, in the save dialog's box: "Saved to" and
// the current file's name. It stays until the caller clears it.
void showSaveConfirmation();
