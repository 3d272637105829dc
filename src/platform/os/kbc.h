// The PC keyboard controller as the encoder link sees it: a status port to read
// and a data port to write.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The controller's ports (as offsets of the port device) and its status bit
// that says its input buffer is still full: no byte may be written yet.
constexpr int kStatusPort = 0x64;
constexpr int kDataPort = 0x60;
constexpr uint8_t kStatusInputFull = 0x02;

class KeyboardController {
public:
    virtual ~KeyboardController() = default;
    virtual uint8_t readStatus() = 0;  // port 0x64
    virtual void writeData(uint8_t byte) = 0;  // port 0x60
    // Why the controller could not be used, for a line on stderr after the
    // program ends; empty when there is nothing to say.
    virtual std::string diagnostic() const { return {}; }
};

// The controller the link uses (attached with attachPlatform, platform.h); null
// counts as a controller that is never ready.
KeyboardController* kbc();

// Each program makes its own controller.
using ControllerFactory = std::unique_ptr<KeyboardController> (*)();
