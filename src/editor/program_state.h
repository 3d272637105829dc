// The program's state as a whole: where a run starts from.
#pragma once

// The defaults at the start of a run: DataDefault, the cursor on the rows field
// with the view at column 1, row 1, the key picker on its first key.
void editorDefaults();
// Every global of the program as a new process has it, then the defaults: for
// runs of the editor one after another in one process (the tests, the fuzz
// targets, the benchmarks).
void resetProgramState();
