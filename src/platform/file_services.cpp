#include "platform/file_services.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

PosixFileServices gPosix;
FileServices* gServices = &gPosix;

constexpr mode_t kNewFileMode = 0666;  // the umask takes away what the user wants kept

}  // namespace

FileServices& fileServices() { return *gServices; }
void setFileServices(FileServices* services) { gServices = services ? services : &gPosix; }

int PosixFileServices::createNew(const char* name)
{
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd >= 0) return fd;
    return errno == EEXIST ? kFileExists : -1;
}

int PosixFileServices::createOrTruncate(const char* name)
{
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
    return fd >= 0 ? fd : -1;
}

int PosixFileServices::openRead(const char* name)
{
    // Without O_NONBLOCK a FIFO would hold the program until someone writes to
    // it; for regular files the flag changes nothing.
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

int32_t PosixFileServices::length(int handle)
{
    struct stat st {};
    if (::fstat(handle, &st) != 0) return -1;
    if (st.st_size > INT32_MAX) return INT32_MAX;
    return int32_t(st.st_size);
}

int PosixFileServices::read(int handle, void* buffer, int n)
{
    auto* p = static_cast<char*>(buffer);
    int done = 0;
    while (done < n) {
        const ssize_t got = ::read(handle, p + done, size_t(n - done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        done += int(got);
    }
    return done;
}

int PosixFileServices::write(int handle, const void* buffer, int n)
{
    const auto* p = static_cast<const char*>(buffer);
    int done = 0;
    while (done < n) {
        const ssize_t put = ::write(handle, p + done, size_t(n - done));
        if (put < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (put == 0) return -1;
        done += int(put);
    }
    return n;
}

int PosixFileServices::close(int handle)
{
    // After an interrupted close the descriptor is gone on Linux: never retry.
    return ::close(handle) == 0 || errno == EINTR ? 0 : -1;
}
