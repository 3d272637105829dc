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

// Opens without waiting: without O_NONBLOCK a FIFO would hold the program until
// someone opens its other end (for writing, a FIFO nobody reads is refused).
// For regular files the flag changes nothing; it is cleared again so that
// transfers block as usual.
int openWithoutWaiting(const char* name, int flags, mode_t mode = 0)
{
    const int fd = ::open(name, flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0) return -1;
    const int now = ::fcntl(fd, F_GETFL);
    if (now >= 0) ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
    return fd;
}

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
    return openWithoutWaiting(name, O_WRONLY | O_CREAT | O_TRUNC, kNewFileMode);
}

int PosixFileServices::openRead(const char* name) { return openWithoutWaiting(name, O_RDONLY); }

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

bool fileMissing(const char* name)
{
    struct stat st {};
    return ::lstat(name, &st) != 0 && errno == ENOENT;
}
