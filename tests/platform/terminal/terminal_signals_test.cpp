#include "platform/terminal/terminal_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Death {
    std::string output;  // what the program wrote to its terminal
    int signal;  // the signal it died of, 0 if it did not die of one
};

// In a child whose terminal is a pipe (and whose input is /dev/null, so no
// real terminal's modes are touched): takes the terminal, then gets `sig`.
Death dieOf(int sig)
{
    int out[2];
    if (pipe(out) != 0) return {"pipe failed", 0};
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const int null = ::open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        term::setFoundTerminal(termios{}, "<back>");
        term::takeTerminal(termios{}, "<taken>");
        raise(sig);
        _exit(0);
    }
    close(out[1]);
    Death d{{}, 0};
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) d.output.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) d.signal = WTERMSIG(status);
    return d;
}

}  // namespace

TEST(TerminalSignals, EverySignalThatEndsTheProgramGivesTheTerminalBackFirst)
{
    // The real-time signals end the process by default as well.
    const int signals[] = {
        SIGTERM, SIGHUP, SIGINT,  SIGQUIT,   SIGABRT, SIGUSR1,  SIGUSR2,  SIGALRM,      SIGVTALRM,    SIGPROF,
        SIGXCPU, SIGSYS, SIGTRAP, SIGSTKFLT, SIGPWR,  SIGRTMIN, SIGRTMAX, SIGRTMIN + 1, SIGRTMAX - 1,
    };
    for (int sig : signals) {
        const Death d = dieOf(sig);
        EXPECT_EQ(d.output, "<taken><back>") << strsignal(sig);
        EXPECT_EQ(d.signal, sig) << strsignal(sig);
    }
}
