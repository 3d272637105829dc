#include "platform/os/file_services.h"

#include "platform/seams.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

PosixFileServices gPosix;
FileServices* gServices = &gPosix;

constexpr mode_t kNewFileMode = 0666;  // the umask takes away what the user wants kept
constexpr size_t kLeafKept = 200;  // of a long name, in the temporary file's name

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

bool writeAll(int fd, const void* data, int n)
{
    const auto* p = static_cast<const char*>(data);
    int done = 0;
    while (done < n) {
        const ssize_t put = ::write(fd, p + done, size_t(n - done));
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (put == 0) return false;
        done += int(put);
    }
    return true;
}

// After an interrupted close the descriptor is gone on Linux: never retry.
bool closeFd(int fd) { return ::close(fd) == 0 || errno == EINTR; }

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The old way, for what a rename cannot stand in for: open (creating, or
// truncating) and write over.
SaveResult saveInPlace(const char* name, const void* data, int n, bool exclusive)
{
    const int flags = O_WRONLY | O_CREAT | (exclusive ? O_EXCL : O_TRUNC);
    const int fd = openWithoutWaiting(name, flags, kNewFileMode);
    if (fd < 0) return exclusive && errno == EEXIST ? SaveResult::Exists : SaveResult::CannotCreate;
    const bool written = writeAll(fd, data, n);
    const bool closed = closeFd(fd);
    return written && closed ? SaveResult::Saved : SaveResult::WriteFailed;
}

// Puts a finished temporary file in the place of a name that must still be
// free: 0, or the errno (EEXIST when the name has been taken meanwhile).
int placeNew(const char* temp, const char* target)
{
    if (::renameat2(AT_FDCWD, temp, AT_FDCWD, target, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    // A file system without that rename: a hard link is just as exclusive.
    if (::link(temp, target) != 0) return errno;
    ::unlink(temp);
    return 0;
}

// The careful save: a temporary file beside `target`, written, synced and
// renamed over it (or, with `mustBeFree`, into a name that must still be free).
// `old` describes the file it replaces, or is null for a new one. Nothing when
// the rename could not keep the file as it was; then nothing has been touched.
std::optional<SaveResult> saveByRename(const std::string& target, const struct stat* old, bool mustBeFree,
                                       const void* data, int n)
{
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string leaf = target.substr(dir.size());
    if (leaf.empty()) return SaveResult::CannotCreate;
    std::string temp = dir + "." + leaf.substr(0, kLeafKept) + ".XXXXXX";

    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        // A directory the user may not write into, over a file that can be.
        if (old && (errno == EACCES || errno == EPERM)) return std::nullopt;
        return SaveResult::CannotCreate;
    }
    auto discard = [&](std::optional<SaveResult> r) {
        ::close(fd);
        ::unlink(temp.c_str());
        return r;
    };
    if (old) {
        struct stat now {};
        if (::fstat(fd, &now) != 0) return discard(SaveResult::CannotCreate);
        if ((now.st_uid != old->st_uid || now.st_gid != old->st_gid)
            && ::fchown(fd, old->st_uid, old->st_gid) != 0)
            return discard(std::nullopt);  // an owner or group the user cannot give back
        // After the chown, which clears set-user-ID and set-group-ID bits.
        if (::fchmod(fd, old->st_mode & 07777) != 0) return discard(std::nullopt);
    } else {
        ::fchmod(fd, kNewFileMode & ~currentUmask());
    }
    if (!writeAll(fd, data, n) || ::fsync(fd) != 0) return discard(SaveResult::WriteFailed);
    if (!closeFd(fd)) {
        ::unlink(temp.c_str());
        return SaveResult::WriteFailed;
    }

    int err = 0;
    if (mustBeFree)
        err = placeNew(temp.c_str(), target.c_str());
    else if (::rename(temp.c_str(), target.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        if (err == EEXIST && mustBeFree) return SaveResult::Exists;
        // A sticky directory, a file mounted on its own, no hard links, and the like.
        if (err == EPERM || err == EACCES || err == EBUSY || err == EXDEV) return std::nullopt;
        return SaveResult::WriteFailed;
    }
    // The rename itself on disk, as far as the file system lets us.
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return SaveResult::Saved;
}

bool isDirectory(const char* name)
{
    struct stat st {};
    return ::stat(name, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

FileServices& fileServices() { return *gServices; }
void setFileServices(FileServices* services) { gServices = services ? services : &gPosix; }

SaveResult PosixFileServices::save(const char* name, const void* data, int n, bool replace)
{
    if (!*name || isDirectory(name)) return SaveResult::CannotCreate;
    struct stat st {};
    if (!replace) {
        // A dangling symbolic link takes the name as well.
        if (::lstat(name, &st) == 0) return SaveResult::Exists;
        if (auto r = saveByRename(name, nullptr, true, data, n)) return *r;
        return saveInPlace(name, data, n, true);
    }

    std::string target = name;
    if (::lstat(name, &st) == 0 && S_ISLNK(st.st_mode)) {
        char* real = ::realpath(name, nullptr);
        if (!real) return saveInPlace(name, data, n, false);  // dangling: the link's target is created
        target = real;
        std::free(real);
    }
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) return SaveResult::CannotCreate;
        // Gone since the caller saw it: a new file.
        return saveByRename(target, nullptr, false, data, n).value_or(SaveResult::CannotCreate);
    }
    if (S_ISDIR(st.st_mode)) return SaveResult::CannotCreate;
    if (!S_ISREG(st.st_mode)) return saveInPlace(target.c_str(), data, n, false);
    // A file the user may not write is not replaced either.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return SaveResult::CannotCreate;
    if (auto r = saveByRename(target, &st, false, data, n)) return *r;
    return saveInPlace(target.c_str(), data, n, false);
}

int PosixFileServices::openRead(const char* name)
{
    const int fd = openWithoutWaiting(name, O_RDONLY);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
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

int PosixFileServices::close(int handle) { return closeFd(handle) ? 0 : -1; }

bool fileMissing(const char* name)
{
    struct stat st {};
    return ::lstat(name, &st) != 0 && errno == ENOENT;
}

std::optional<FileIdentity> fileIdentity(const char* name)
{
    struct stat st {};
    if (::stat(name, &st) != 0) return std::nullopt;
    return FileIdentity{uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size),
                        int64_t(st.st_mtim.tv_sec), int64_t(st.st_mtim.tv_nsec)};
}
