// Start-up of the two programs: arguments, the terminal, the controller.
#pragma once
#include "platform/kbc.h"

int programMain(int argc, char** argv, const char* name, ControllerFactory makeController);
