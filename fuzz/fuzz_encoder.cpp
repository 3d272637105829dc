// An encoder that answers with characters and at times chosen by the input,
// behind a controller whose status port is busy when the input says so, during
// a load from the encoder (F5), optionally after a save (F3).
//
// Two encoders: one of this file, whose every answer the input writes, and the
// simulated encoder of vex8cfg-sim with its faults and its memory chosen by
// the input.
//
// Input layout, read front to back (zeros once it runs out):
//   byte 0            bit 0: save to the encoder first; bit 1: the simulated
//                     encoder (layout below) instead of this file's
//   per command sent  one control byte: 0-239 the controller is ready at every
//                     wait of the command; 240-255: busy for (b & 15) * 16
//                     status reads from the wait after the command's
//                     (1 + next byte & 3)th byte
//   per answer        (probe, EEPROM read) one byte, bits 0-1: number of
//                     characters typed (0-3); then per character the
//                     character and its delay in 2 ms steps after the previous
//
// With the simulated encoder: a byte of fault switches (bit 0 absent, 1 stuck
// busy, 2 first digit dropped, 3 second digit dropped, 4 shifted digits,
// 5 lower case, 6 a fixed two-character answer), the probe answer, the answer
// delay and the second digit's delay (in ms), the fixed answer's two
// characters, the addresses of a stalled write and of an unanswered read (two
// bytes each, high first; 1 to 512 name addresses 0 to 511, other values
// none), then its memory.
//
// The controller of this file also checks the link's manners: no byte is written unless the
// last status read showed the controller ready, addresses stay inside the
// 512-byte memory, and once a load reads the data area it never again reads
// the configuration block before the next probe.
#include "core/config_model.h"
#include "core/simulated_encoder.h"
#include "input_bytes.h"
#include "platform/console/console.h"
#include "platform/os/kbc.h"
#include "scratch_dir.h"
#include "support/editing_invariants.h"
#include "support/encoder_fixture.h"
#include "support/harness.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_encoder: %s\n", what);
    std::abort();
}

class FuzzedEncoder : public KeyboardController {
public:
    explicit FuzzedEncoder(fuzz::Bytes& in) : in_(in) {}

    uint8_t readStatus() override
    {
        if (busy_ > 0) {
            --busy_;
            ready_ = false;
            return 2;
        }
        ready_ = true;
        return 0;
    }

    void writeData(uint8_t byte) override
    {
        if (!ready_) fail("a byte was written while the controller was busy");
        ready_ = false;
        if (left_ == 0) {
            command(byte);
        } else {
            --left_;
            if (left_ == (command_ == 0xD9 ? 2 : 1))
                address_ = byte << 8;
            else if (left_ == (command_ == 0xD9 ? 1 : 0))
                address_ |= byte;
            if (left_ == 0 && command_ == 0xDA) readDone();
        }
        ++writes_;
        if (writes_ == busyAt_) busy_ = busyFor_;
    }

private:
    void command(uint8_t byte)
    {
        command_ = byte;
        left_ = byte == 0xD9 ? 3 : byte == 0xDA ? 2 : 0;
        const uint8_t ctl = in_.next();
        writes_ = 0;
        busyAt_ = -1;
        if (ctl >= 240) {
            busyFor_ = (ctl & 15) * 16;
            busyAt_ = 1 + (in_.next() & 3);
        }
        if (byte == 0xD8) {
            inData_ = false;
            answer();
        } else if (byte != 0xD9 && byte != 0xDA) {
            fail("unknown command byte");
        }
    }

    void readDone()
    {
        if (address_ >= 512) fail("read outside the 512-byte memory");
        if (address_ < 480)
            inData_ = true;
        else if (inData_)
            fail("configuration block read after the data area");
        answer();
    }

    void answer()
    {
        int64_t at = con::clock().nowUs();
        const int chars = in_.next() & 3;
        for (int i = 0; i < chars; ++i) {
            // A '/' (a digit of no value) could make a path of a typed file
            // name if a late answer reached a file dialog.
            uint8_t ch = in_.next();
            if (ch == '/') ch = '_';
            at += int64_t(in_.next()) * 2000;
            con::scheduleKey(at, ch);
        }
    }

    fuzz::Bytes& in_;
    int busy_ = 0, busyFor_ = 0, busyAt_ = -1, writes_ = 0;
    bool ready_ = false;
    bool inData_ = false;
    uint8_t command_ = 0;
    int left_ = 0;
    unsigned address_ = 0;
};

// A simulated encoder set up from the input.
struct FaultySim {
    char answer[3] = {};
    SimulatedEncoder sim;

    explicit FaultySim(fuzz::Bytes& in) : sim(newEncoderMemory(), options(in))
    {
        for (uint8_t& b : sim.memory())
            if (!in.empty()) b = in.next();
    }

    SimulatedEncoder::Options options(fuzz::Bytes& in)
    {
        SimulatedEncoder::Options o;
        const uint8_t faults = in.next();
        o.absent = faults & 1;
        o.stuckBusy = faults & 2;
        o.dropFirstDigit = faults & 4;
        o.dropSecondDigit = faults & 8;
        o.shiftedDigits = faults & 16;
        o.lowerCase = faults & 32;
        o.probeAnswer = char(in.next() ^ '*');  // 0 gives the right answer
        o.answerDelayUs = int64_t(in.next()) * 1000 + 5000;
        o.secondDigitDelayUs = int64_t(in.next()) * 1000 + 5000;
        answer[0] = char(in.next());
        answer[1] = char(in.next());
        for (char& c : answer)
            if (c == '/') c = '_';
        if (faults & 64) o.answer = answer;
        auto address = [&in] {
            const int high = in.next();
            const int v = high << 8 | in.next();
            return v >= 1 && v <= 512 ? v - 1 : -1;
        };
        o.failWriteAt = address();
        o.failReadAt = address();
        return o;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::enterScratchDir(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Bytes in(data, size);
    {
        Editor ed;
        const uint8_t mode = in.next();
        const bool saveFirst = mode & 1;
        FuzzedEncoder fuzzed(in);
        std::unique_ptr<FaultySim> sim;
        if (mode & 2) {
            sim = std::make_unique<FaultySim>(in);
            attachController(&sim->sim);
        } else {
            attachController(&fuzzed);
        }
        // Enough keys to dismiss whatever the transfers show, then the quit.
        if (saveFirst) {
            ed.keys.ext(key::F3);
            ed.keys.key(key::Enter);
            ed.keys.key(' ');
        }
        ed.keys.ext(key::F5);
        ed.keys.key(key::Enter);
        ed.keys.key(' ');
        ed.keys.key(' ');
        ed.keys.key(key::Esc);
        ed.keys.key('Y');
        ed.run();
        if (const std::string broken = brokenCountRule(); !broken.empty())
            fail(("after a load: " + broken).c_str());
        attachController(nullptr);
    }
    fuzz::clearScratchDir();
    return 0;
}
