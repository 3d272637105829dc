/*
 * Holds the one controller pointer that kbc() hands out, null until setKbc() sets it; setKbc()
 * takes no ownership, so the object must outlive its use.
 */
#include "platform/kbc.h"

#include "platform/kbc_real.h"
#include "platform/kbc_sim.h"

namespace {
KeyboardController* gController = nullptr;
}

KeyboardController* kbc() { return gController; }
void setKbc(KeyboardController* controller) { gController = controller; }

std::unique_ptr<KeyboardController> makeRealController() { return std::make_unique<RealController>(); }
std::unique_ptr<KeyboardController> makeSimulatedController() { return std::make_unique<SimulatedEncoder>(); }
