#include "editor/program.h"
#include "platform/os/kbc_real.h"
#include "platform/os/privileges.h"

namespace {
std::unique_ptr<KeyboardController> makeRealController() { return std::make_unique<RealController>(); }
}  // namespace

int main(int argc, char** argv)
{
    // Installed set-user-ID or set-group-ID, the program still runs with the
    // user's own rights; the controller takes the installed ones back only to
    // open the port device, once.
    dropPrivileges();
    return programMain(argc, argv, "vex8cfg", Encoder::Real, makeRealController);
}
