// A simulated keyboard controller with a VEX8 behind it. It takes the encoder's
// command bytes and types its answers into the console's key input, on the
// console's clock, with the timing of the real device.
#pragma once
#include "platform/os/kbc.h"

#include <cstdint>
#include <vector>

class SimulatedEncoder : public KeyboardController {
public:
    // Faults a test can inject; the defaults give a healthy encoder.
    struct Options {
        bool absent = false;  // the controller works, nothing answers
        bool stuckBusy = false;  // the input buffer never empties
        char probeAnswer = '*';
        int64_t answerDelayUs = 5000;  // probe answer and first digit, after the last byte
        int64_t secondDigitDelayUs = 5000;  // after the first digit
        bool dropFirstDigit = false;
        bool dropSecondDigit = false;
        bool shiftedDigits = false;  // ')' '!' ... '(' for 0..9, as with Shift held
        bool lowerCase = false;  // 'a'..'f'
        const char* answer = nullptr;  // two characters typed for every read instead
        int failWriteAt = -1;  // the controller stalls in a write of this address
        int failReadAt = -1;  // a read of this address is never answered
    };

    static constexpr int64_t kBusyUs = 1000;  // input buffer full after each byte
    static constexpr int64_t kStallUs = 300000;  // a failing write holds the buffer full
    static constexpr int64_t kCommandTimeoutUs = 100000;  // a command left unfinished is dropped

    // The encoder's memory starts as a copy of `memory`.
    explicit SimulatedEncoder(const uint8_t (&memory)[512]);  // a healthy encoder
    SimulatedEncoder(const uint8_t (&memory)[512], const Options& options);

    uint8_t readStatus() override;
    void writeData(uint8_t byte) override;

    uint8_t (&memory())[512] { return memory_; }
    const std::vector<uint8_t>& received() const { return received_; }
    int statusReads() const { return statusReads_; }
    Options& options() { return options_; }

private:
    void typeAnswer(int64_t atUs, char c);
    void answerRead(int64_t now, uint16_t addr);
    char digit(unsigned value) const;

    Options options_;
    uint8_t memory_[512];
    std::vector<uint8_t> received_;
    int statusReads_ = 0;
    int64_t busyUntilUs_ = 0;
    uint8_t command_ = 0;  // the command whose bytes are still coming, 0 when none
    int pending_ = 0;  // how many of them have come
    uint16_t address_ = 0;
    int64_t lastByteUs_ = 0;
};
