#include "platform/os/file_services.h"

#include "platform/os/fatal_signals.h"
#include "platform/seams.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

PosixFileServices gPosix;
FileServices* gServices = &gPosix;

constexpr mode_t kNewFileMode = 0666;  // the umask takes away what the user wants kept
constexpr size_t kLeafKept = 200;  // of a long name, in the temporary file's name
constexpr off_t kOldKept = 16 << 20;  // of a file written in place, to be put back
constexpr int kMostLinks = 40;  // followed one after another, as the system follows them

// The temporary file of the save under way, by name, for removeUnfinishedSave()
// in a fatal signal's handler: set once the file exists, cleared once it has
// been renamed or removed.
char gUnfinished[PATH_MAX + kLeafKept];
volatile sig_atomic_t gHaveUnfinished = 0;

void noteUnfinished(const std::string& temp)
{
    if (temp.size() >= sizeof gUnfinished) return;  // longer than any name the system takes
    std::memcpy(gUnfinished, temp.c_str(), temp.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the name before the flag
    gHaveUnfinished = 1;
}

void forgetUnfinished() { gHaveUnfinished = 0; }

// A failure, with the system's reason for it in errno.
SaveResult failed(SaveResult result, int error)
{
    errno = error;
    return result;
}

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

// Writes all n bytes from `offset` on (or, at -1, at the file's position);
// false with errno set when the system takes no more.
bool writeAll(int fd, const void* data, int n, off_t offset = -1)
{
    const auto* p = static_cast<const char*>(data);
    int done = 0;
    while (done < n) {
        const ssize_t put = offset < 0 ? ::write(fd, p + done, size_t(n - done))
                                       : ::pwrite(fd, p + done, size_t(n - done), offset + done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (put == 0) {
            errno = EIO;
            return false;
        }
        done += int(put);
    }
    return true;
}

// writeAll where a FIFO's reader may have gone: that write fails with EPIPE and
// its SIGPIPE, held off meanwhile, is taken back, so that it ends no program.
bool writeAllWithoutSigpipe(int fd, const void* data, int n)
{
    sigset_t pipeOnly, before, pending;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipeOnly, &before);
    const bool waiting = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE);
    const bool written = writeAll(fd, data, n);
    const int error = errno;
    if (!written && error == EPIPE && !waiting) {
        const timespec now{0, 0};
        while (sigtimedwait(&pipeOnly, nullptr, &now) < 0 && errno == EINTR) {}
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return written;
}

// Reads n bytes from the start of the file; false when they cannot all be read.
bool readStart(int fd, char* to, size_t n)
{
    size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, to + done, n - done, off_t(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += size_t(got);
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

// For what a rename cannot stand in for: the file itself written over. A
// regular file is never cut short first: its old bytes are read, the new ones
// written over them from the start; only after a whole write is a longer file
// cut to the new length, then synced. When any of that fails, the sync and
// the close included, the old bytes and the old length are put back. FIFOs, terminals
// and devices are written and nothing else. `regular` says what the caller
// found at the name (true for nothing there).
SaveResult saveInPlace(const char* name, const void* data, int n, bool exclusive, bool regular = true)
{
    const int create = O_CREAT | (exclusive ? O_EXCL : 0);
    // Read and write for a regular file; write-only for a file that may not
    // be read, and for anything else, which a reader might be waiting on.
    int fd = regular ? openWithoutWaiting(name, O_RDWR | create, kNewFileMode) : -1;
    if (fd < 0 && (!regular || errno == EACCES))
        fd = openWithoutWaiting(name, O_WRONLY | create, kNewFileMode);
    if (fd < 0) return exclusive && errno == EEXIST ? SaveResult::Exists : SaveResult::CannotCreate;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool written = writeAllWithoutSigpipe(fd, data, n);
        const int error = errno;
        const bool closed = closeFd(fd);
        return written && closed ? SaveResult::Saved
                                 : failed(SaveResult::WriteFailed, written ? errno : error);
    }

    // All of the old bytes (as far as any file that is saved over in place
    // could want), so that they can be put back whichever step fails, the
    // cut to the new length included.
    std::vector<char> old(size_t(std::min<off_t>(st.st_size, kOldKept)));
    const bool haveOld =
        (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR && readStart(fd, old.data(), old.size());
    auto putBack = [&](int to) {
        const int error = errno;
        if (haveOld) writeAll(to, old.data(), int(old.size()), 0);
        if ((haveOld || st.st_size < n) && ::ftruncate(to, st.st_size) != 0) {}  // nothing more to be done
        ::fsync(to);
        ::close(to);
        if (exclusive) ::unlink(name);  // made just now: nothing was there
        return failed(SaveResult::WriteFailed, error);
    };
    if (!writeAll(fd, data, n, 0)) return putBack(fd);
    if (st.st_size > n && ::ftruncate(fd, n) != 0) return putBack(fd);
    if (::fsync(fd) != 0) return putBack(fd);
    if (closeFd(fd)) return SaveResult::Saved;
    // A write error reported only by the close: the file is opened again for
    // its old bytes.
    const int error = errno;
    const int again = openWithoutWaiting(name, O_WRONLY);
    errno = error;
    return again < 0 ? failed(SaveResult::WriteFailed, error) : putBack(again);
}

// The directory part of a name, with its slash ("" for none).
std::string directoryOf(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? "" : name.substr(0, slash + 1);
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

// Gives the temporary file `fd` the extended attributes of `from` (the ACL
// among them); false when one of them cannot be read or set.
bool copyAttributes(const char* from, int fd)
{
    ssize_t size = ::listxattr(from, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;  // a file system without them
    std::vector<char> names(size_t(size) + 1);
    size = ::listxattr(from, names.data(), names.size());
    if (size < 0) return false;
    std::vector<char> value;
    for (const char* name = names.data(); name < names.data() + size; name += std::strlen(name) + 1) {
        const ssize_t length = ::getxattr(from, name, nullptr, 0);
        if (length < 0) return false;
        value.resize(size_t(length) + 1);
        const ssize_t got = ::getxattr(from, name, value.data(), value.size());
        if (got < 0 || ::fsetxattr(fd, name, value.data(), size_t(got), 0) != 0) return false;
    }
    return true;
}

// The careful save: a temporary file beside `target`, written, synced and
// renamed over it (or, with `mustBeFree`, into a name that must still be free).
// `old` describes the file it replaces, or is null for a new one. Nothing when
// the rename could not keep the file as it was; then nothing has been touched.
std::optional<SaveResult> saveByRename(const std::string& target, const struct stat* old, bool mustBeFree,
                                       const void* data, int n)
{
    const std::string dir = directoryOf(target);
    const std::string leaf = target.substr(dir.size());
    if (leaf.empty()) return failed(SaveResult::CannotCreate, EISDIR);
    std::string temp = dir + "." + leaf.substr(0, kLeafKept) + ".XXXXXX";

    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        // A directory the user may not write into, over a file that can be.
        if (old && (errno == EACCES || errno == EPERM)) return std::nullopt;
        return SaveResult::CannotCreate;
    }
    noteUnfinished(temp);
    auto discard = [&](std::optional<SaveResult> r) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        forgetUnfinished();
        errno = error;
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
        // After the chmod: an ACL sets the group bits from its mask.
        if (!copyAttributes(target.c_str(), fd)) return discard(std::nullopt);
    } else {
        ::fchmod(fd, kNewFileMode & ~currentUmask());
    }
    if (!writeAll(fd, data, n) || ::fsync(fd) != 0) return discard(SaveResult::WriteFailed);
    if (!closeFd(fd)) {
        const int error = errno;
        ::unlink(temp.c_str());
        forgetUnfinished();
        return failed(SaveResult::WriteFailed, error);
    }

    int err = 0;
    if (mustBeFree)
        err = placeNew(temp.c_str(), target.c_str());
    else if (::rename(temp.c_str(), target.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        forgetUnfinished();
        errno = err;
        if (err == EEXIST && mustBeFree) return SaveResult::Exists;
        // A sticky directory, a file mounted on its own, no hard links, and the like.
        if (err == EPERM || err == EACCES || err == EBUSY || err == EXDEV) return std::nullopt;
        return err == ENAMETOOLONG ? SaveResult::CannotCreate : SaveResult::WriteFailed;
    }
    forgetUnfinished();
    // The rename itself on disk, as far as the file system lets us.
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return SaveResult::Saved;
}

// Whether the link `link` (its lstat in `st`) may be followed. In a sticky
// directory that everyone may write in (the shared temporary folder), only a
// link of the user's own or of the directory's owner: any other user could
// have put it there to have the save replace or create a file of the user's
// elsewhere. The system's open refuses the same (fs.protected_symlinks).
bool mayFollow(const std::string& link, const struct stat& st)
{
    const std::string dir = directoryOf(link);
    struct stat d {};
    if (::stat(dir.empty() ? "." : dir.c_str(), &d) != 0) return false;
    const bool shared = (d.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || st.st_uid == ::geteuid() || st.st_uid == d.st_uid;
}

// Turns `name`, a link (its lstat in `st`), into the name it stands for;
// false when it cannot be read.
bool followLink(std::string& name, const struct stat& st)
{
    std::vector<char> to(size_t(std::max<off_t>(st.st_size, PATH_MAX)) + 1);
    const ssize_t n = ::readlink(name.c_str(), to.data(), to.size() - 1);
    if (n <= 0) return false;
    const std::string content(to.data(), size_t(n));
    name = content[0] == '/' ? content : directoryOf(name) + content;
    return true;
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
    if (!*name) return failed(SaveResult::CannotCreate, ENOENT);
    if (isDirectory(name)) return failed(SaveResult::CannotCreate, EISDIR);
    struct stat st {};
    if (!replace) {
        // A dangling symbolic link takes the name as well.
        if (::lstat(name, &st) == 0) return failed(SaveResult::Exists, EEXIST);
        if (auto r = saveByRename(name, nullptr, true, data, n)) return *r;
        return saveInPlace(name, data, n, true);
    }

    // Through symbolic links to the file they stand for, by the rule the
    // system's own open follows them by.
    std::string target = name;
    for (int links = 0; ::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode); ++links) {
        if (links == kMostLinks) return failed(SaveResult::CannotCreate, ELOOP);
        if (!mayFollow(target, st)) return failed(SaveResult::CannotCreate, EACCES);
        if (!followLink(target, st)) return SaveResult::CannotCreate;
    }
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) return SaveResult::CannotCreate;
        // Gone since the caller saw it: a new file.
        return saveByRename(target, nullptr, false, data, n).value_or(SaveResult::CannotCreate);
    }
    if (S_ISDIR(st.st_mode)) return failed(SaveResult::CannotCreate, EISDIR);
    if (!S_ISREG(st.st_mode)) return saveInPlace(target.c_str(), data, n, false, false);
    // A file the user may not write is not replaced either.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return SaveResult::CannotCreate;
    // Every name of a file with hard links must go on showing the same file.
    if (st.st_nlink > 1) return saveInPlace(target.c_str(), data, n, false);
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

int64_t PosixFileServices::length(int handle)
{
    struct stat st {};
    if (::fstat(handle, &st) != 0) return -1;
    return int64_t(st.st_size);
}

int PosixFileServices::read(int handle, void* buffer, int n)
{
    auto* p = static_cast<char*>(buffer);
    int done = 0;
    while (done < n) {
        // A FIFO that nobody has opened for writing yet reads as ended: wait
        // for its writer first (a regular file is always ready).
        pollfd ready{handle, POLLIN, 0};
        while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {}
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

int PosixFileServices::remove(const char* name)
{
    struct stat st {};
    if (::lstat(name, &st) != 0) return errno == ENOENT ? 0 : -1;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    return ::unlink(name) == 0 || errno == ENOENT ? 0 : -1;
}

void removeUnfinishedSave()
{
    if (!gHaveUnfinished) return;
    gHaveUnfinished = 0;
    ::unlink(gUnfinished);
}

void removeUnfinishedSaveOnFatalSignals() { catchFatalSignals(removeUnfinishedSave); }

bool fileMissing(const char* name)
{
    struct stat st {};
    return ::lstat(name, &st) != 0 && errno == ENOENT;
}

std::optional<FileIdentity> fileIdentity(const char* name)
{
    struct stat st {};
    if (::stat(name, &st) != 0) return std::nullopt;
    return FileIdentity{.device = uint64_t(st.st_dev),
                        .inode = uint64_t(st.st_ino),
                        .size = int64_t(st.st_size),
                        .modifiedSec = int64_t(st.st_mtim.tv_sec),
                        .modifiedNsec = int64_t(st.st_mtim.tv_nsec),
                        .changedSec = int64_t(st.st_ctim.tv_sec),
                        .changedNsec = int64_t(st.st_ctim.tv_nsec)};
}
