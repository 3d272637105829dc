#include "platform/kbc_real.h"
#include "ui/program.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// What the controller had to say, kept past its end for a line on stderr once
// the terminal is back to normal.
std::string gDiagnostic;

class ReportingController : public KeyboardController {
public:
    ~ReportingController() override { gDiagnostic = inner_.diagnostic(); }
    uint8_t readStatus() override { return inner_.readStatus(); }
    void writeData(uint8_t byte) override { inner_.writeData(byte); }
    std::string diagnostic() const override { return inner_.diagnostic(); }

private:
    RealController inner_;
};

std::unique_ptr<KeyboardController> makeController() { return std::make_unique<ReportingController>(); }

}  // namespace

int main(int argc, char** argv)
{
    dropPrivileges();
    const int status = programMain(argc, argv, "vex8cfg", makeController);
    if (!gDiagnostic.empty()) std::fprintf(stderr, "vex8cfg: %s\n", gDiagnostic.c_str());
    return status;
}
