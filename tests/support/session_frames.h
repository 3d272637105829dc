// One session of the editor, step by step, as the frames a terminal would get:
// the main screen, cursor moves, count changes, help, the keyboard picture, a
// key given and Alt with it, the key test with keys, a load of a full 12 x 12
// configuration, its view scrolled to every edge and back twice (down, right,
// up and left), a Delete, its undo and redo, and the load undone and redone.
// For measuring and checking what a painter sends for real screens.
#pragma once
#include "support/frame_recorder.h"

#include <string>
#include <vector>

// What each step does, by index (a frame's step).
const std::vector<std::string>& sessionSteps();
// Runs the session on the headless console, on a terminal of cols x rows
// (the view as large as it has room for); it loads "full.cfg" from the
// working directory, which it writes first.
std::vector<Frame> recordSession(int cols = 80, int rows = 25);
