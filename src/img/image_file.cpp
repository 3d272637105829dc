/*
 * Reads a configuration file into memory and writes files so that a failure leaves no half-written
 * file under the target's name. Loading goes through readImageFile and loadProblems before
 * anything in memory changes. Writing goes to a temporary file in the target's directory, which is
 * synced, closed and only then given the target's name.
 */
#include "img/image_file.h"

#include "config/device_image.h"
#include "img/image_problems.h"
#include "platform/file_services.h"

#include <atomic>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

ReadResult readImageFile(const char* path, uint8_t* image, std::string& why)
{
    const int handle = fileOpenRead(path);
    if (handle < 0) {
        why = std::strerror(errno);
        return ReadResult::unreadable;
    }
    // The length is checked before any read, so the buffer is filled only from a file of exactly
    // kImageSize bytes. Every outcome from here on passes through the one fileClose below.
    const int32_t length = fileLength(handle);
    ReadResult result = ReadResult::read;
    if (length < 0) {
        why = "its length cannot be read";
        result = ReadResult::unreadable;
    } else if (length != kImageSize) {
        why = std::to_string(length) + " bytes long, not " + std::to_string(kImageSize);
        result = ReadResult::wrongLength;
    } else if (fileRead(handle, image, kImageSize) != kImageSize) {
        why = "cannot be read";
        result = ReadResult::unreadable;
    }
    fileClose(handle);
    return result;
}

bool loadConfigurationFile(const char* path, std::string& why)
{
    uint8_t image[kImageSize];
    if (readImageFile(path, image, why) != ReadResult::read) return false;
    const auto problems = loadProblems(image);
    if (!problems.empty()) {
        why.clear();
        for (const auto& p : problems) why += (why.empty() ? "" : "; ") + p;
        return false;
    }
    // The image in memory is replaced only after the whole file has been read and found free of
    // problems; a refused file leaves it as it was.
    std::memcpy(gEEPROM, image, kImageSize);
    readEEPROMarray();
    return true;
}

namespace {

std::string directoryOf(const std::string& path)
{
    // "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const void* data, size_t n)
{
    const auto* p = static_cast<const char*>(data);
    while (n > 0) {
        // A write may take only part of the data, so the loop goes on from where it stopped. An
        // interrupted call is repeated; a result of zero counts as a failure, or the loop could
        // spin forever.
        const ssize_t put = ::write(fd, p, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        n -= size_t(put);
    }
    return true;
}

// A new file beside `path`, named so that nobody else's is taken; -1 on failure.
int createTemporary(const std::string& path, std::string& temp)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + ".vex8img-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        // O_EXCL makes an existing name fail with EEXIST, and the next counter value is tried. Any
        // other error ends the search at once, with errno left for the caller.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives the file `temp` the name `path` unless a file already has it (a file
// that appeared after the first look is not lost either).
int placeWithoutReplacing(const std::string& temp, const char* path)
{
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    return ::link(temp.c_str(), path);  // file systems without the exclusive rename
}

}  // namespace

WriteResult writeFileSafely(const char* path, const void* data, size_t n, bool overwrite, std::string& why)
{
    const std::string target = path;
    // This early look only saves work; the exclusive placing below is what decides when a file
    // appears in the meantime.
    if (!overwrite && ::access(path, F_OK) == 0) return WriteResult::exists;
    std::string temp;
    const int fd = createTemporary(target, temp);
    if (fd < 0) {
        why = std::strerror(errno);
        return WriteResult::failed;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    bool ok = writeAll(fd, data, n) && ::fsync(fd) == 0;
    // Kept now because close may change errno; a close error is reported only when nothing failed
    // before it.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    WriteResult result = WriteResult::failed;
    if (ok) {
        const int placed = overwrite ? ::rename(temp.c_str(), path) : placeWithoutReplacing(temp, path);
        err = errno;
        if (placed == 0)
            result = WriteResult::written;
        else if (!overwrite && err == EEXIST)
            result = WriteResult::exists;
    }
    // After a successful rename the temporary name is gone. After link it still exists beside the
    // target, so the case without overwriting removes it even on success.
    if (result != WriteResult::written || !overwrite) ::unlink(temp.c_str());
    if (result == WriteResult::written) {
        // Syncing the directory makes the new name itself last through a crash. A failure here
        // does not change the result, since the file is already in place.
        const int dir = ::open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    } else if (result == WriteResult::failed) {
        why = std::strerror(err);
    }
    return result;
}
