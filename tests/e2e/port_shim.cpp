// Test-only stand-in for the PC's port device, preloaded (LD_PRELOAD) into the
// real program. It takes the program's open of exactly "/dev/port" and never
// lets it reach the kernel: the descriptor handed out is one of /dev/null, and
// every status read (pread at 0x64) and data write (pwrite at 0x60) on it goes,
// synchronously, to an emulated keyboard controller with a VEX8 behind it. The
// encoder types its answers into the program's terminal with tmux send-keys, on
// the timing of the simulated encoder: the input buffer reads full for 1 ms
// after each byte, '*' comes 5 ms after the probe, the two digits of a read 5
// and 10 ms after the address.
//
// Every other use of that descriptor (read, write, lseek, another offset or
// length) is refused and logged; so is any open of another name for the port
// device, and fopen of it.
//
// Set by the test:
//   VEX8_SHIM_LOG     "ready PID EXE" once loaded and checked, then one line per
//                     refused use
//   VEX8_SHIM_MEMORY  512 bytes: the encoder's memory at start
//   VEX8_SHIM_DUMP    the memory, rewritten (whole, by rename) after each write
//   VEX8_SHIM_TMUX    SOCKET:TARGET where the answers are typed
//   VEX8_SHIM_FAULTS  comma-separated: denied (the open of the port device
//                     fails with EACCES), absent (nothing answers), stuck (the
//                     input buffer never empties), lower (digits a-f),
//                     unanswered=ADDR (a read never answered),
//                     corrupt=ADDR (the byte written there is stored inverted)
// Without a log, a memory file and a tmux target the shim does not announce
// itself, and every open of the port device fails.
//
// Built without the sanitizers: its functions run inside the sanitizer
// runtime's own interceptors (which pass the program's calls on to the next
// definition, this one), and its own I/O goes straight to the kernel through
// syscall() so that nothing of it is intercepted again.
#include "core/protocol.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr char kPortPath[] = "/dev/port";
// Opening this name through the program's own symbols proves that they reach
// the shim: only the shim answers it, with an error the kernel never gives.
constexpr char kSelfTestPath[] = "/nonexistent/vex8-port-shim-self-test";
constexpr int kSelfTestErrno = ENOTRECOVERABLE;
constexpr int64_t kMs = 1000000;
constexpr int64_t kBusyNs = 1 * kMs, kAnswerNs = 5 * kMs, kSecondDigitNs = 5 * kMs;
constexpr int64_t kCommandTimeoutNs = 100 * kMs;

// ---- the shim's own I/O, straight to the kernel --------------------------------

int sysOpen(const char* path, int flags, mode_t mode = 0)
{
    return int(syscall(SYS_openat, AT_FDCWD, path, flags | O_CLOEXEC, mode));
}
ssize_t sysWrite(int fd, const void* buf, size_t n) { return syscall(SYS_write, fd, buf, n); }
ssize_t sysRead(int fd, void* buf, size_t n) { return syscall(SYS_read, fd, buf, n); }
void sysClose(int fd) { syscall(SYS_close, fd); }

bool ready = false;  // configured and checked: only then is anything emulated
char logPath[PATH_MAX], dumpPath[PATH_MAX], dumpTmp[PATH_MAX + 8];
char tmuxSocket[256], tmuxTarget[64];

void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const char* format, ...)
{
    if (!logPath[0]) return;
    char line[512];
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(line, sizeof line - 1, format, ap);
    va_end(ap);
    if (n < 0) return;
    if (n > int(sizeof line) - 2) n = int(sizeof line) - 2;
    line[n++] = '\n';
    const int fd = sysOpen(logPath, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    sysWrite(fd, line, size_t(n));
    sysClose(fd);
}

int64_t nowNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// ---- the encoder's typing: one thread types the answers in order, on time ------

struct Answer {
    int64_t atNs;
    char c;
};
constexpr int kQueue = 64;
Answer queue[kQueue];
int queueHead = 0, queueSize = 0;
pthread_mutex_t queueLock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t queueSignal = PTHREAD_COND_INITIALIZER;
bool typistStarted = false;
char* childEnv[512];  // the environment without LD_PRELOAD, for tmux

void typeKey(char c)
{
    char key[2] = {c, 0};
    char tmux[] = "tmux", l[] = "-L", sendKeys[] = "send-keys", t[] = "-t", lit[] = "-l";
    char* argv[] = {tmux, l, tmuxSocket, sendKeys, t, tmuxTarget, lit, key, nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "tmux", nullptr, nullptr, argv, childEnv) != 0) {
        logLine("failed tmux send-keys");
        return;
    }
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
}

void* typist(void*)
{
    for (;;) {
        pthread_mutex_lock(&queueLock);
        while (queueSize == 0) pthread_cond_wait(&queueSignal, &queueLock);
        const Answer a = queue[queueHead];
        queueHead = (queueHead + 1) % kQueue;
        --queueSize;
        pthread_mutex_unlock(&queueLock);
        const int64_t at = a.atNs;
        timespec due{time_t(at / 1000000000), long(at % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {}
        typeKey(a.c);
    }
    return nullptr;
}

void typeAt(int64_t atNs, char c)
{
    if (!typistStarted) {
        // The program's signals are never taken by this thread.
        sigset_t all, old;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &old);
        pthread_t thread;
        typistStarted = pthread_create(&thread, nullptr, typist, nullptr) == 0;
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
        if (!typistStarted) {
            logLine("failed to start the typist");
            return;
        }
        pthread_detach(thread);
    }
    pthread_mutex_lock(&queueLock);
    if (queueSize < kQueue) {
        queue[(queueHead + queueSize) % kQueue] = {atNs, c};
        ++queueSize;
        pthread_cond_signal(&queueSignal);
    }
    pthread_mutex_unlock(&queueLock);
}

// ---- the controller and the encoder ----------------------------------------------

uint8_t memory[512];
bool denied = false, absent = false, stuck = false, lowerCase = false;
int unansweredAt = -1, corruptAt = -1;
int64_t busyUntilNs = 0, lastByteNs = 0;
uint8_t command = 0;
int pending = 0;
uint16_t address = 0;

void dumpMemory()
{
    if (!dumpPath[0]) return;
    const int fd = sysOpen(dumpTmp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const bool whole = sysWrite(fd, memory, sizeof memory) == ssize_t(sizeof memory);
    sysClose(fd);
    if (whole) syscall(SYS_renameat, AT_FDCWD, dumpTmp, AT_FDCWD, dumpPath);
}

char digit(unsigned v)
{
    const char c = kHexDigits[v & 0x0F];
    return lowerCase && c >= 'A' ? char(c - 'A' + 'a') : c;
}

uint8_t controllerStatus()
{
    if (stuck) return kStatusInputFull;
    return nowNs() < busyUntilNs ? kStatusInputFull : 0;
}

void controllerData(uint8_t byte)
{
    const int64_t now = nowNs();
    busyUntilNs = now + kBusyNs;
    if (command != 0 && now - lastByteNs > kCommandTimeoutNs) command = 0;
    lastByteNs = now;
    if (command == 0) {
        if (byte == kCmdProbe) {
            if (!absent) typeAt(now + kAnswerNs, kProbeAnswer);
        } else if (byte == kCmdWrite || byte == kCmdRead) {
            command = byte;
            pending = 0;
            address = 0;
        }
        return;
    }
    ++pending;
    if (pending == 1) {
        address = uint16_t(byte << 8);
        return;
    }
    if (pending == 2) {
        address = uint16_t(address | byte);
        if (command == kCmdRead) {
            command = 0;
            if (absent || int(address) == unansweredAt) return;
            const uint8_t v = memory[address % 512];
            typeAt(now + kAnswerNs, digit(v >> 4));
            typeAt(now + kAnswerNs + kSecondDigitNs, digit(v & 0x0F));
        }
        return;
    }
    memory[address % 512] = int(address) == corruptAt ? uint8_t(~byte) : byte;
    command = 0;
    dumpMemory();
}

// ---- the descriptors handed out for the port device -------------------------------

constexpr int kMaxPorts = 8;
int portFds[kMaxPorts] = {-1, -1, -1, -1, -1, -1, -1, -1};

bool isPort(int fd)
{
    if (fd < 0) return false;
    for (int p : portFds)
        if (p == fd) return true;
    return false;
}

// Any name that leads to the kernel's port device (character device 1:4).
bool namesPortDevice(int dirfd, const char* path)
{
    struct stat st;
    if (syscall(SYS_newfstatat, dirfd, path, &st, 0) != 0) return false;
    return S_ISCHR(st.st_mode) && major(st.st_rdev) == 1 && minor(st.st_rdev) == 4;
}

// The open of the port device: a descriptor of /dev/null, or -1.
int takePort()
{
    if (!ready || denied) {
        if (denied) logLine("denied open of /dev/port");
        errno = EACCES;
        return -1;
    }
    const int fd = sysOpen("/dev/null", O_RDWR);
    if (fd < 0) return -1;
    for (int& p : portFds)
        if (p < 0) {
            p = fd;
            logLine("opened /dev/port as %d", fd);
            return fd;
        }
    sysClose(fd);
    errno = EMFILE;
    return -1;
}

// 1: handled here (result in *fd), 0: pass on to the next definition.
int interceptOpen(int dirfd, const char* path, int* fd)
{
    if (path && std::strcmp(path, kSelfTestPath) == 0) {
        errno = kSelfTestErrno;
        *fd = -1;
        return 1;
    }
    if (path && std::strcmp(path, kPortPath) == 0) {
        *fd = takePort();
        return 1;
    }
    if (path && namesPortDevice(dirfd, path)) {
        logLine("refused open of %s", path);
        errno = EACCES;
        *fd = -1;
        return 1;
    }
    return 0;
}

ssize_t refuse(const char* what, int fd)
{
    logLine("refused %s on %d", what, fd);
    errno = EPERM;
    return -1;
}

// Only a one-byte status read and a one-byte data write are ports of the
// controller; the program uses nothing else.
ssize_t portRead(int fd, void* buf, size_t n, off64_t offset)
{
    if (offset != kStatusPort || n != 1) return refuse("pread off the status port", fd);
    *static_cast<uint8_t*>(buf) = controllerStatus();
    return 1;
}

ssize_t portWrite(int fd, const void* buf, size_t n, off64_t offset)
{
    if (offset != kDataPort || n != 1) return refuse("pwrite off the data port", fd);
    controllerData(*static_cast<const uint8_t*>(buf));
    return 1;
}

template <typename F>
F next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

mode_t modeArg(int flags, va_list ap)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(ap, int)) : 0;
}

// An open of the port device gets the stand-in; any other goes on to the
// real call `name` with `args`.
template <typename F, typename... Args>
int openPortOr(const char* name, int dirfd, const char* path, Args... args)
{
    int fd;
    if (interceptOpen(dirfd, path, &fd)) return fd;
    return next<F>(name)(args...);
}

// The port device is not for stdio: an fopen of it is refused.
FILE* fopenRefusingPort(const char* name, const char* path, const char* mode)
{
    if (path && (std::strcmp(path, kPortPath) == 0 || namesPortDevice(AT_FDCWD, path))) {
        logLine("refused fopen of %s", path);
        errno = EACCES;
        return nullptr;
    }
    return next<FILE* (*)(const char*, const char*)>(name)(path, mode);
}

// ---- set-up --------------------------------------------------------------------

bool readMemory(const char* path)
{
    const int fd = sysOpen(path, O_RDONLY);
    if (fd < 0) return false;
    size_t got = 0;
    while (got < sizeof memory) {
        const ssize_t n = sysRead(fd, memory + got, sizeof memory - got);
        if (n <= 0) break;
        got += size_t(n);
    }
    sysClose(fd);
    return got == sizeof memory;
}

void readFaults(const char* faults)
{
    char list[256];
    std::snprintf(list, sizeof list, "%s", faults ? faults : "");
    char* save = nullptr;
    for (char* f = strtok_r(list, ",", &save); f; f = strtok_r(nullptr, ",", &save)) {
        if (std::strcmp(f, "denied") == 0) denied = true;
        if (std::strcmp(f, "absent") == 0) absent = true;
        if (std::strcmp(f, "stuck") == 0) stuck = true;
        if (std::strcmp(f, "lower") == 0) lowerCase = true;
        if (std::strncmp(f, "unanswered=", 11) == 0) unansweredAt = std::atoi(f + 11);
        if (std::strncmp(f, "corrupt=", 8) == 0) corruptAt = std::atoi(f + 8);
    }
}

// Every open symbol the program could bind to answers the self-test name from
// here; one that does not would let "/dev/port" through to the kernel.
bool opensComeHere()
{
    using Open = int (*)(const char*, int, ...);
    using OpenAt = int (*)(int, const char*, int, ...);
    static const char* const kOpens[] = {"open", "open64", "__open_2", "__open64_2"};
    static const char* const kOpenAts[] = {"openat", "openat64", "__openat_2", "__openat64_2"};
    for (const char* name : kOpens) {
        const auto f = reinterpret_cast<Open>(dlsym(RTLD_DEFAULT, name));
        if (!f) continue;
        errno = 0;
        if (f(kSelfTestPath, O_RDONLY) != -1 || errno != kSelfTestErrno) return false;
    }
    for (const char* name : kOpenAts) {
        const auto f = reinterpret_cast<OpenAt>(dlsym(RTLD_DEFAULT, name));
        if (!f) continue;
        errno = 0;
        if (f(AT_FDCWD, kSelfTestPath, O_RDONLY) != -1 || errno != kSelfTestErrno) return false;
    }
    return true;
}

__attribute__((constructor)) void setUp()
{
    const int saved = errno;
    const char* log = std::getenv("VEX8_SHIM_LOG");
    const char* mem = std::getenv("VEX8_SHIM_MEMORY");
    const char* dump = std::getenv("VEX8_SHIM_DUMP");
    const char* tmux = std::getenv("VEX8_SHIM_TMUX");
    if (!log || !mem || !tmux) return;
    std::snprintf(logPath, sizeof logPath, "%s", log);
    if (dump) {
        std::snprintf(dumpPath, sizeof dumpPath, "%s", dump);
        std::snprintf(dumpTmp, sizeof dumpTmp, "%s.tmp", dump);
    }
    const char* colon = std::strrchr(tmux, ':');
    if (!colon || size_t(colon - tmux) >= sizeof tmuxSocket) return;
    std::snprintf(tmuxSocket, sizeof tmuxSocket, "%.*s", int(colon - tmux), tmux);
    std::snprintf(tmuxTarget, sizeof tmuxTarget, "%s", colon + 1);
    if (!readMemory(mem)) {
        logLine("cannot read the memory file %s", mem);
        return;
    }
    readFaults(std::getenv("VEX8_SHIM_FAULTS"));
    int n = 0;
    for (char** e = environ; *e && n < 511; ++e)
        if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0) childEnv[n++] = *e;
    childEnv[n] = nullptr;
    if (!opensComeHere()) {
        logLine("open is not intercepted: not ready");
        return;
    }
    ready = true;
    char exe[PATH_MAX] = "";
    const ssize_t len = syscall(SYS_readlinkat, AT_FDCWD, "/proc/self/exe", exe, sizeof exe - 1);
    exe[len > 0 ? len : 0] = 0;
    logLine("ready %d %s", int(getpid()), exe);
    errno = saved;
}

}  // namespace

// ---- the intercepted calls ---------------------------------------------------------

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeArg(flags, ap);
    va_end(ap);
    return openPortOr<int (*)(const char*, int, ...)>("open", AT_FDCWD, path, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeArg(flags, ap);
    va_end(ap);
    return openPortOr<int (*)(const char*, int, ...)>("open64", AT_FDCWD, path, path, flags, mode);
}

int __open_2(const char* path, int flags)
{
    return openPortOr<int (*)(const char*, int)>("__open_2", AT_FDCWD, path, path, flags);
}

int __open64_2(const char* path, int flags)
{
    return openPortOr<int (*)(const char*, int)>("__open64_2", AT_FDCWD, path, path, flags);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeArg(flags, ap);
    va_end(ap);
    return openPortOr<int (*)(int, const char*, int, ...)>("openat", dirfd, path, dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeArg(flags, ap);
    va_end(ap);
    return openPortOr<int (*)(int, const char*, int, ...)>("openat64", dirfd, path, dirfd, path, flags, mode);
}

int __openat_2(int dirfd, const char* path, int flags)
{
    return openPortOr<int (*)(int, const char*, int)>("__openat_2", dirfd, path, dirfd, path, flags);
}

int __openat64_2(int dirfd, const char* path, int flags)
{
    return openPortOr<int (*)(int, const char*, int)>("__openat64_2", dirfd, path, dirfd, path, flags);
}

FILE* fopen(const char* path, const char* mode) { return fopenRefusingPort("fopen", path, mode); }

FILE* fopen64(const char* path, const char* mode) { return fopenRefusingPort("fopen64", path, mode); }

ssize_t pread(int fd, void* buf, size_t n, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    return isPort(fd) ? portRead(fd, buf, n, offset) : real(fd, buf, n, offset);
}

ssize_t pread64(int fd, void* buf, size_t n, off64_t offset)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    return isPort(fd) ? portRead(fd, buf, n, offset) : real(fd, buf, n, offset);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return isPort(fd) ? portWrite(fd, buf, n, offset) : real(fd, buf, n, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return isPort(fd) ? portWrite(fd, buf, n, offset) : real(fd, buf, n, offset);
}

ssize_t read(int fd, void* buf, size_t n)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    return isPort(fd) ? refuse("read", fd) : real(fd, buf, n);
}

ssize_t write(int fd, const void* buf, size_t n)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return isPort(fd) ? refuse("write", fd) : real(fd, buf, n);
}

off_t lseek(int fd, off_t offset, int whence)
{
    static const auto real = next<off_t (*)(int, off_t, int)>("lseek");
    return isPort(fd) ? off_t(refuse("lseek", fd)) : real(fd, offset, whence);
}

off64_t lseek64(int fd, off64_t offset, int whence)
{
    static const auto real = next<off64_t (*)(int, off64_t, int)>("lseek64");
    return isPort(fd) ? off64_t(refuse("lseek", fd)) : real(fd, offset, whence);
}

int close(int fd)
{
    static const auto real = next<int (*)(int)>("close");
    for (int& p : portFds)
        if (fd >= 0 && p == fd) p = -1;
    return real(fd);
}

}  // extern "C"
