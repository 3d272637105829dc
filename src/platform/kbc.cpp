#include "platform/kbc.h"

namespace {
KeyboardController* gController = nullptr;
}

KeyboardController* kbc() { return gController; }
void setKbc(KeyboardController* controller) { gController = controller; }

std::unique_ptr<KeyboardController> makeRealController() { return nullptr; }
std::unique_ptr<KeyboardController> makeSimulatedController() { return nullptr; }
