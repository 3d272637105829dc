/*
 * Plays controller and encoder as a state machine fed one byte at a time. writeData gathers a
 * command and its address across calls, then changes memory_ or schedules typed digits; readStatus
 * reports busy until the time that writeData last set. Both go by the console's clock.
 */
#include "core/simulated_encoder.h"

#include "core/protocol.h"
#include "platform/console/key_input.h"
#include "platform/os/clock.h"

#include <cctype>
#include <cstring>

SimulatedEncoder::SimulatedEncoder(const uint8_t (&memory)[512]) : SimulatedEncoder(memory, Options{}) {}

SimulatedEncoder::SimulatedEncoder(const uint8_t (&memory)[512], const Options& options) : options_(options)
{
    std::memcpy(memory_, memory, sizeof memory_);
}

uint8_t SimulatedEncoder::readStatus()
{
    ++statusReads_;
    if (options_.stuckBusy) return kStatusInputFull;
    return con::clock().nowUs() < busyUntilUs_ ? kStatusInputFull : 0;
}

void SimulatedEncoder::typeAnswer(int64_t atUs, char c)
{
    if (!options_.absent) con::scheduleKey(atUs, uint8_t(c));
}

char SimulatedEncoder::digit(unsigned value) const
{
    // Only 0 to 9 have a shifted form here; 10 to 15 go on to the hex digits.
    if (value < 10 && options_.shiftedDigits) return kShiftedDigits[value];
    const char c = kHexDigits[value & 0x0F];
    return options_.lowerCase ? char(std::tolower(c)) : c;
}

void SimulatedEncoder::answerRead(int64_t now, uint16_t addr)
{
    if (int(addr) == options_.failReadAt) return;
    const uint8_t value = memory_[addr % 512];
    const char first = options_.answer ? options_.answer[0] : digit(value >> 4);
    const char second = options_.answer ? options_.answer[1] : digit(value & 0x0F);
    const int64_t firstAt = now + options_.answerDelayUs;
    if (!options_.dropFirstDigit) typeAnswer(firstAt, first);
    // Timed from when the first digit is due, even if that one is dropped.
    if (!options_.dropSecondDigit) typeAnswer(firstAt + options_.secondDigitDelayUs, second);
}

void SimulatedEncoder::writeData(uint8_t byte)
{
    const int64_t now = con::clock().nowUs();
    received_.push_back(byte);
    busyUntilUs_ = now + kBusyUs;
    // Must run before lastByteUs_ moves on, as it measures the gap since the previous byte. After
    // a timeout this byte is read as a new command.
    if (command_ != 0 && now - lastByteUs_ > kCommandTimeoutUs) command_ = 0;
    lastByteUs_ = now;

    if (command_ == 0) {
        switch (byte) {
        case kCmdProbe: typeAnswer(now + options_.answerDelayUs, options_.probeAnswer); break;
        case kCmdWrite:
        case kCmdRead:
            command_ = byte;
            pending_ = 0;
            address_ = 0;
            break;
        default: break;  // not a command of the encoder's
        }
        return;
    }

    ++pending_;
    if (pending_ == 1) {
        // High byte first: 0x01 then 0x23 give 0x0123.
        address_ = uint16_t(byte << 8);
        return;
    }
    if (pending_ == 2) {
        address_ = uint16_t(address_ | byte);
        if (command_ == kCmdRead) {
            command_ = 0;
            answerRead(now, address_);
        } else if (int(address_) == options_.failWriteAt) {
            // Replaces the shorter kBusyUs wait. The stall outlasts kCommandTimeoutUs, so a byte
            // sent after it no longer completes this write.
            busyUntilUs_ = now + kStallUs;
        }
        return;
    }
    // The data byte of a write.
    memory_[address_ % 512] = byte;
    command_ = 0;
}
