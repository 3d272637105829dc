// The four seams between the program and the machine, attached at one point:
// the console's backend (where its screen is shown and its keys come from),
// the clock of its pauses and timed keys, the keyboard controller of the
// encoder link, and the file services.
#pragma once

class Clock;
class FileServices;
class KeyboardController;
namespace con {
class Backend;
}

struct Platform {
    con::Backend* console = nullptr;  // null: no screen shown, no keys
    Clock* clock = nullptr;
    KeyboardController* controller = nullptr;  // null: a controller that is never ready
    FileServices* files = nullptr;  // null: the system's files
};

// Attaches the four (none owned). A console or clock other than the one
// attached resets the console: its screen, window, colours, cursor and keys.
void attachPlatform(const Platform& platform);
// What is attached now.
const Platform& attachedPlatform();
