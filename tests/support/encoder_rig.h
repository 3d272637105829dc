// A simulated encoder with a hook that sees every completed write or read
// command as it reaches the controller, attached to a rig; and what a new
// encoder holds, for any simulated encoder.
#pragma once
#include "core/device_image.h"
#include "core/simulated_encoder.h"
#include "support/core_rig.h"

#include <functional>
#include <vector>

class WatchedEncoder : public SimulatedEncoder {
public:
    using SimulatedEncoder::SimulatedEncoder;

    struct Command {
        uint8_t code;  // 0xD9 or 0xDA
        int address;
    };
    std::vector<Command> commands;
    std::function<void(const Command&)> onCommand;

    void writeData(uint8_t byte) override
    {
        SimulatedEncoder::writeData(byte);
        if (left_ == 0) {
            if (byte == 0xD9 || byte == 0xDA) {
                code_ = byte;
                left_ = byte == 0xD9 ? 3 : 2;
                got_ = 0;
            }
            return;
        }
        bytes_[got_++] = byte;
        if (--left_ == 0) {
            const Command c{code_, bytes_[0] * 256 + bytes_[1]};
            commands.push_back(c);
            if (onCommand) onCommand(c);
        }
    }

    std::vector<int> addresses(uint8_t code) const
    {
        std::vector<int> out;
        for (const auto& c : commands)
            if (c.code == code) out.push_back(c.address);
        return out;
    }

private:
    uint8_t code_ = 0;
    int left_ = 0, got_ = 0;
    uint8_t bytes_[3] = {};
};

// What a new encoder holds: the default image.
inline const uint8_t (&newEncoderMemory())[kImageSize]
{
    static uint8_t memory[kImageSize];
    defaultImage(memory);
    return memory;
}

// A watched encoder attached to a rig with a virtual clock (CoreRig, or the
// editor's harness).
template <class Rig>
struct EncoderOn {
    explicit EncoderOn(const SimulatedEncoder::Options& o = {}) : sim(newEncoderMemory(), o)
    {
        attachController(&sim);
    }
    int64_t ms() { return ed.clock.nowUs() / 1000; }

    Rig ed;  // first: it resets the state and detaches any controller
    WatchedEncoder sim;
};
