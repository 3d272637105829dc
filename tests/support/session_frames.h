// One session of the editor, step by step, as the frames a terminal would get:
// the main screen, cursor moves, a count change, help, the keyboard picture,
// the key test, a load of a full 12 x 12 configuration, scrolls of its view
// down, right and up, a Delete and its undo. For measuring and checking what
// a painter sends for real screens.
#pragma once
#include "support/frame_recorder.h"

#include <vector>

// What each step does, by index (a frame's step).
const std::vector<const char*>& sessionSteps();
// Runs the session on the headless console, on a terminal of cols x rows
// (the view as large as it has room for); it loads "full.cfg" from the
// working directory, which it writes first.
std::vector<Frame> recordSession(int cols = 80, int rows = 25);
