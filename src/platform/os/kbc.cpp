#include "platform/os/kbc.h"

namespace {
KeyboardController* gController = nullptr;
}

KeyboardController* kbc() { return gController; }
void setKbc(KeyboardController* controller) { gController = controller; }
