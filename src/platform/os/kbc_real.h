// The PC's own keyboard controller, reached through the port device file
// (status at offset 0x64, data at offset 0x60).
#pragma once
#include "platform/os/kbc.h"

#include <string>

class RealController : public KeyboardController {
public:
    // Nothing is opened here: the file is opened at the first port access,
    // with the rights the program was installed with, which are given up for
    // good right after that one attempt.
    explicit RealController(std::string path = "/dev/port");
    ~RealController() override;
    RealController(const RealController&) = delete;
    RealController& operator=(const RealController&) = delete;

    // A controller that cannot be reached reads as busy for ever.
    uint8_t readStatus() override;
    void writeData(uint8_t byte) override;
    std::string diagnostic() const override { return problem_; }

    bool opened() const { return fd_ >= 0; }

private:
    bool open();
    void fail(const char* what);

    std::string path_;
    int fd_ = -1;
    bool tried_ = false;
    std::string problem_;
};
