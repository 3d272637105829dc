// A paste that arrives while F5 reads the encoder: the keys typed in one go
// land in the key buffer among the encoder's answers, and the load must get
// rid of them in time that grows with their number, not with its square.
#pragma once
#include <cstddef>

// Runs F5's load (Enter, then a key for its outcome) against the simulated
// encoder on the virtual clock, with `keys` keys pasted at its first read.
// Returns the CPU seconds from the paste to the end of the load; negative when
// keys were still waiting after it.
double cpuSecondsAfterPasteDuringLoad(size_t keys);
