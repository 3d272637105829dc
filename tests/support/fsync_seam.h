// The system's fsync as the unit tests have it: a test can have something
// happen while a save waits for the disk (a signal between the temporary file
// and the rename), or have the disk fail there. Set them in a child process
// (inChild), so that they go with it.
#pragma once
#include <functional>

// Called at the start of every fsync, when set.
extern std::function<void()> gDuringFsync;
// When not 0, every fsync fails with this errno, as a failing disk's does.
extern int gFsyncFailsWith;
