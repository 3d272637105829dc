// A program run on a pseudo-terminal of its own, for the benchmarks that look
// at what the program sends to a terminal. Every wait is bounded.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace bench {

inline int64_t monoUs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// The program under test: argv[1] if given, else the one built beside the
// benchmarks.
inline const char* programPath(int argc, char** argv)
{
#ifdef VEX8CFG_SIM_PATH
    return argc > 1 ? argv[1] : VEX8CFG_SIM_PATH;
#else
    return argc > 1 ? argv[1] : "build/vex8cfg-sim";
#endif
}

class PtySession {
public:
    // Starts `program` on a new 80 x 25 pseudo-terminal, xterm-256color, UTF-8.
    explicit PtySession(const char* program, int cols = 80, int rows = 25)
    {
        winsize ws{};
        ws.ws_col = (unsigned short)cols;
        ws.ws_row = (unsigned short)rows;
        startUs_ = monoUs();
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ < 0) {
            std::perror("forkpty");
            std::exit(1);
        }
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", "C.UTF-8", 1);
            unsetenv("LC_ALL");
            unsetenv("COLORTERM");
            execl(program, program, (char*)nullptr);
            std::perror(program);
            _exit(127);
        }
    }
    ~PtySession() { kill(); }
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    int64_t startUs() const { return startUs_; }
    pid_t pid() const { return pid_; }
    int64_t lastByteUs() const { return lastByteUs_; }

    // Reads until nothing has come for `quietMs`, or `limitMs` have passed.
    // Returns the number of bytes read; lastByteUs() tells when the last came.
    size_t readUntilQuiet(int quietMs, int limitMs)
    {
        size_t total = 0;
        const int64_t end = monoUs() + int64_t(limitMs) * 1000;
        char buf[65536];
        for (;;) {
            const int64_t now = monoUs();
            if (now >= end) break;
            const int wait = int(std::min<int64_t>(quietMs, (end - now) / 1000 + 1));
            pollfd p{master_, POLLIN, 0};
            const int r = poll(&p, 1, wait);
            if (r <= 0) break;
            const ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) break;  // the program closed the terminal
            total += size_t(n);
            lastByteUs_ = monoUs();
            output_.append(buf, size_t(n));
        }
        return total;
    }

    void send(std::string_view bytes)
    {
        if (write(master_, bytes.data(), bytes.size()) != ssize_t(bytes.size())) std::perror("write to pty");
    }

    // Sends more than the terminal holds at once, as a paste arrives: each
    // part as soon as there is room for it, the program's output drained
    // meanwhile. False when the program stopped taking input for `limitMs`.
    bool sendAll(std::string_view bytes, int limitMs)
    {
        const int flags = fcntl(master_, F_GETFL);
        fcntl(master_, F_SETFL, flags | O_NONBLOCK);  // never stuck in a write the program does not read
        int64_t stalled = monoUs();
        bool sent = true;
        while (!bytes.empty() && sent) {
            pollfd p{master_, POLLIN | POLLOUT, 0};
            if (poll(&p, 1, 50) < 0) sent = false;
            if (p.revents & POLLIN) readUntilQuiet(0, 1);
            const ssize_t n = p.revents & POLLOUT ? write(master_, bytes.data(), bytes.size()) : -1;
            if (n > 0) {
                bytes.remove_prefix(size_t(n));
                stalled = monoUs();
            } else if (monoUs() - stalled > int64_t(limitMs) * 1000) {
                sent = false;
            }
        }
        fcntl(master_, F_SETFL, flags);
        return sent;
    }

    // Waits up to `limitMs` for the program to end; true when it did, with
    // its exit status in `status`.
    bool waitExit(int limitMs, int& status)
    {
        const int64_t end = monoUs() + int64_t(limitMs) * 1000;
        while (pid_ > 0) {
            int st = 0;
            const pid_t r = waitpid(pid_, &st, WNOHANG);
            if (r == pid_) {
                pid_ = -1;
                status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                readUntilQuiet(0, 100);  // what it wrote last, still in the terminal
                return true;
            }
            if (monoUs() >= end) return false;
            readUntilQuiet(10, 10);  // keep the terminal drained
        }
        return false;
    }

    // Quits the editor the way a user does (Esc, then Y) and waits for it.
    bool quit(int& status)
    {
        send("\x1b");
        readUntilQuiet(150, 2000);
        send("Y");
        return waitExit(5000, status);
    }

    const std::string& output() const { return output_; }
    void clearOutput() { output_.clear(); }

private:
    void kill()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (master_ >= 0) close(master_);
        master_ = -1;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    int64_t startUs_ = 0;
    int64_t lastByteUs_ = 0;
    std::string output_;
};

}  // namespace bench
