// The operating system's file services that configuration files need: an
// exclusive create that tells "exists" apart, a create-or-truncate, open for
// reading, a 32-bit length, and byte-for-byte read, write and close.
#pragma once
#include <cstdint>

constexpr int kFileExists = -2;  // fileCreateNew: a file of that name is there

// The services behind the free functions below. Tests put their own in place
// to make a transfer fail where no real file system would.
class FileServices {
public:
    virtual ~FileServices() = default;
    // A handle (>= 0), kFileExists, or -1.
    virtual int createNew(const char* name) = 0;
    // A handle, or -1.
    virtual int createOrTruncate(const char* name) = 0;
    virtual int openRead(const char* name) = 0;
    // The length of an open file, or -1; lengths beyond 32 bits read as INT32_MAX.
    virtual int32_t length(int handle) = 0;
    // Reads up to n bytes, stopping early only at the end of the file: the
    // number read, or -1 on an error.
    virtual int read(int handle, void* buffer, int n) = 0;
    // Writes all n bytes: n, or -1 when any of them could not be written.
    virtual int write(int handle, const void* buffer, int n) = 0;
    // 0, or -1 when the system reports a failure (data may be lost).
    virtual int close(int handle) = 0;
};

// POSIX files: names are passed to the system unchanged (UTF-8 on this
// program's side), new files get mode 0666 less the umask, handles are not
// inherited by child processes, and no open waits for a FIFO's other end.
class PosixFileServices : public FileServices {
public:
    int createNew(const char* name) override;
    int createOrTruncate(const char* name) override;
    int openRead(const char* name) override;
    int32_t length(int handle) override;
    int read(int handle, void* buffer, int n) override;
    int write(int handle, const void* buffer, int n) override;
    int close(int handle) override;
};

// The services in use; null puts the POSIX ones back.
FileServices& fileServices();
void setFileServices(FileServices* services);

inline int fileCreateNew(const char* name) { return fileServices().createNew(name); }
inline int fileCreate(const char* name) { return fileServices().createOrTruncate(name); }
inline int fileOpenRead(const char* name) { return fileServices().openRead(name); }
inline int32_t fileLength(int handle) { return fileServices().length(handle); }
inline int fileRead(int handle, void* buffer, int n) { return fileServices().read(handle, buffer, n); }
inline int fileWrite(int handle, const void* buffer, int n)
{
    return fileServices().write(handle, buffer, n);
}
inline int fileClose(int handle) { return fileServices().close(handle); }

// True when nothing at all is at that name (not even a dangling link): a name
// given for a new file.
bool fileMissing(const char* name);
