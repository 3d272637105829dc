// The core on its own: its state as a new process has it, on a headless
// console and a virtual clock of its own, with no encoder attached. For the
// tests of the core, which need no editor.
#pragma once
#include "core/editing_state.h"
#include "platform/console/headless.h"
#include "platform/os/clock.h"
#include "platform/platform.h"

class CoreRig {
public:
    CoreRig()
    {
        resetCoreState();
        attachPlatform({&keys, &clock, nullptr, nullptr});
    }
    ~CoreRig() { attachPlatform({}); }
    CoreRig(const CoreRig&) = delete;
    CoreRig& operator=(const CoreRig&) = delete;

    HeadlessBackend keys;
    VirtualClock clock;
};

// Attaches another keyboard controller or other file services (null: none, or
// the system's files), keeping the console and clock as they are.
inline void attachController(KeyboardController* controller)
{
    Platform p = attachedPlatform();
    p.controller = controller;
    attachPlatform(p);
}

inline void attachFiles(FileServices* files)
{
    Platform p = attachedPlatform();
    p.files = files;
    attachPlatform(p);
}
