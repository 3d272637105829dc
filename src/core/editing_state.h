// The state around the configuration while it is edited: the defaults it
// starts from, and with them the undo history and the state last saved.
#pragma once

// The default configuration, no hidden cells, no labels, no history, and that
// configuration counted as saved: the start of a run. The editor puts its
// cursor, view and key picker to their starting places itself.
void DataDefault();
// Everything the core holds as a new process has it: the device image all
// zero, no current file, no copied cell, then DataDefault. For runs of the
// editor one after another in one process (the tests, the fuzz targets).
void resetCoreState();
