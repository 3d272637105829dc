#include "platform/os/kbc.h"

#include "platform/seams.h"

namespace {
KeyboardController* gController = nullptr;
}

KeyboardController* kbc() { return gController; }
void setKbc(KeyboardController* controller) { gController = controller; }
