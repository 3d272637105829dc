/*
 * Reaches the keyboard controller by transferring single bytes at the port's own offset in the
 * file at path_. The first access opens that file, with raised rights held just for the open, and
 * later ones share the descriptor. Failures surface as text in problem_, where fail() keeps the
 * first.
 */
#include "platform/kbc_real.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr off_t kStatusPort = 0x64;
constexpr off_t kDataPort = 0x60;
constexpr uint8_t kInputFull = 0x02;

// Opens with the saved set-user-ID (root for a set-user-ID install), then
// drops back to the real user; errno is that of the open.
int openPrivileged(const char* path)
{
    uid_t ruid, euid, suid;
    const bool raise = getresuid(&ruid, &euid, &suid) == 0 && suid != euid;
    if (raise && seteuid(suid) != 0) return -1;
    const int fd = ::open(path, O_RDWR | O_CLOEXEC);
    const int err = errno;
    if (raise && seteuid(ruid) != 0) {
        // Never carry on with the raised rights.
        if (fd >= 0) ::close(fd);
        _exit(127);
    }
    errno = err;
    return fd;
}
}  // namespace

// Changes just the effective ID; the saved one stays, and openPrivileged() relies on it to raise
// the rights again later.
void dropPrivileges()
{
    if (geteuid() != getuid() && seteuid(getuid()) != 0) _exit(127);
}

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
    // A failed open is not tried again, so later calls return false at once.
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
    // Without a descriptor the status reads as input full, not as ready for a byte.
    if (!open()) return kInputFull;
    errno = 0;
    if (::pread(fd_, &status, 1, kStatusPort) != 1) {
        // A transfer of 0 bytes sets no errno; EIO gives strerror() a cause to name.
        if (errno == 0) errno = EIO;
        fail("could not read the keyboard controller status from");
        return kInputFull;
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
