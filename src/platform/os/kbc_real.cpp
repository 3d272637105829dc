#include "platform/os/kbc_real.h"

#include "platform/os/privileges.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The one attempt to open the port device: with the installed rights, which
// are then given up for good, whatever the outcome; errno is that of the open.
int openPrivileged(const char* path)
{
    takeInstalledPrivileges();
    const int fd = ::open(path, O_RDWR | O_CLOEXEC);
    const int err = errno;
    dropPrivilegesForGood();
    errno = err;
    return fd;
}
}  // namespace

RealController::RealController(std::string path) : path_(std::move(path)) {}

RealController::~RealController()
{
    if (fd_ >= 0) ::close(fd_);
}

void RealController::fail(const char* what)
{
    if (problem_.empty()) problem_ = std::string(what) + " " + path_ + ": " + std::strerror(errno);
}

bool RealController::open()
{
    if (!tried_) {
        tried_ = true;
        fd_ = openPrivileged(path_.c_str());
        if (fd_ < 0) fail("could not open");
    }
    return fd_ >= 0;
}

uint8_t RealController::readStatus()
{
    uint8_t status = 0;
    if (!open()) return kStatusInputFull;
    errno = 0;
    if (::pread(fd_, &status, 1, kStatusPort) != 1) {
        if (errno == 0) errno = EIO;
        fail("could not read the keyboard controller status from");
        return kStatusInputFull;
    }
    return status;
}

void RealController::writeData(uint8_t byte)
{
    if (!open()) return;
    errno = 0;
    if (::pwrite(fd_, &byte, 1, kDataPort) != 1) {
        if (errno == 0) errno = EIO;
        fail("could not write the keyboard controller data port through");
    }
}
