#include "core/device_image.h"
#include "core/simulated_encoder.h"
#include "editor/program.h"

namespace {

// A new encoder: its memory holds the default configuration, marked "OK".
std::unique_ptr<KeyboardController> makeSimulatedController()
{
    uint8_t memory[kImageSize];
    defaultImage(memory);
    return std::make_unique<SimulatedEncoder>(memory);
}

}  // namespace

int main(int argc, char** argv)
{
    return programMain(argc, argv, "vex8cfg-sim", Encoder::Simulated, makeSimulatedController);
}
