// The operating system's file services that configuration files need: a save
// that never leaves a file half written where it can be helped, open for
// reading, the length, byte-for-byte read and close, and removal.
#pragma once
#include <cstdint>
#include <optional>

// What a save came to; after a failure errno holds the system's reason.
enum class SaveResult {
    Saved,
    Exists,  // a new file was asked for and the name is taken: nothing changed
    CannotCreate,  // the file (or its replacement) could not be created: nothing changed
    WriteFailed,  // not all of the data could be written and kept (disk full, file-size limit, I/O error)
};

// The services behind the free functions below. Tests put their own in place
// to make a transfer fail where no real file system would.
class FileServices {
public:
    virtual ~FileServices() = default;
    // Makes the n bytes the whole content of the file `name`. Unless `replace`,
    // a name that is taken gives Exists and is left alone; a directory is never
    // written (CannotCreate).
    virtual SaveResult save(const char* name, const void* data, int n, bool replace) = 0;
    // A handle (>= 0), or -1; a directory cannot be opened.
    virtual int openRead(const char* name) = 0;
    // The length of an open file, or -1.
    virtual int64_t length(int handle) = 0;
    // Reads up to n bytes, stopping early only at the end of the file (a FIFO
    // that nobody writes yet is waited for): the number read, or -1 on an error.
    virtual int read(int handle, void* buffer, int n) = 0;
    // 0, or -1 when the system reports a failure.
    virtual int close(int handle) = 0;
    // Takes the name away (a symbolic link itself, not its target): 0, also
    // when nothing is there; -1 when it cannot go (a directory never does).
    virtual int remove(const char* name) = 0;
};

// POSIX files: names are passed to the system unchanged (UTF-8 on this
// program's side), handles are not inherited by child processes, and no open
// waits for a FIFO's other end.
//
// A save over a regular file, or of a new one, goes to a hidden temporary file
// beside it (".NAME.XXXXXX"), which gets the old file's owner, permission bits
// and extended attributes, its ACL among them (a new file: 0666 less the
// umask), is synced to disk and then renamed over the name; through a symbolic
// link the link's target is replaced and the link stays (but a link in a
// sticky directory that everyone may write in is followed only where it is
// the user's own or the directory owner's: CannotCreate otherwise). On any failure the
// temporary file goes and the old file stays as it was. Where a rename could
// not keep the file as it was (the directory is not writable, the owner or
// group or an attribute cannot be given back, other hard links would keep the
// old content) and for FIFOs, terminals and devices, the file is written in
// place (a FIFO whose reader has gone fails with EPIPE, never with SIGPIPE): a
// regular file over its old bytes, which come back if anything fails
// after the write began (its sync included), and cut to the new length only
// once the write is whole.
class PosixFileServices : public FileServices {
public:
    SaveResult save(const char* name, const void* data, int n, bool replace) override;
    int openRead(const char* name) override;
    int64_t length(int handle) override;
    int read(int handle, void* buffer, int n) override;
    int close(int handle) override;
    int remove(const char* name) override;
};

// The services in use (attached with attachPlatform, platform.h; the POSIX
// ones unless others are).
FileServices& fileServices();

inline int fileOpenRead(const char* name) { return fileServices().openRead(name); }
inline int64_t fileLength(int handle) { return fileServices().length(handle); }
inline int fileRead(int handle, void* buffer, int n) { return fileServices().read(handle, buffer, n); }
inline int fileClose(int handle) { return fileServices().close(handle); }
inline int fileRemove(const char* name) { return fileServices().remove(name); }
// The handle of standard input, to read like an open file (and not to close).
constexpr int kStandardInput = 0;

// Removes the temporary file of a save that has not reached its rename, for
// the handler of a signal that ends the program; async-signal-safe.
void removeUnfinishedSave();
// For a program that takes no terminal (vex8img; the terminal's handlers call
// removeUnfinishedSave themselves): every signal that ends the program removes
// that temporary file first, then ends it as the signal would have.
void removeUnfinishedSaveOnFatalSignals();

// True when nothing at all is at that name (not even a dangling link): a name
// given for a new file.
bool fileMissing(const char* name);

// Which file a name stands for on disk (through symbolic links), as far as a
// save must tell whether it is still the one last read or written there: its
// device, inode, size, modification time and change time (which no one can
// set back, so that a rewrite whose modification time was put back still
// shows), to the nanosecond where the file system keeps them.
struct FileIdentity {
    uint64_t device = 0, inode = 0;
    int64_t size = 0;
    int64_t modifiedSec = 0, modifiedNsec = 0;
    int64_t changedSec = 0, changedNsec = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The identity of the file at `name`; nothing when there is none to be found.
std::optional<FileIdentity> fileIdentity(const char* name);
