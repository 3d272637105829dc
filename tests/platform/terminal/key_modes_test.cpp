#include "platform/terminal/key_modes.h"
#include "platform/terminal/terminal_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char kPushes[] = "\x1b[>1u\x1b[?1036h\x1b[>11u";
constexpr char kPops[] = "\x1b[<u\x1b[<u\x1b[?1036l";

// In a child whose terminal is a pipe (its input /dev/null, so that no real
// terminal is touched): takes the terminal, switches the kitty flags of a key
// test and meta-sends-escape on, then runs `then`. What it wrote, and the
// signal it died of (0 for none); a child that stops is continued. The child
// has a process group of its own, whose parent is in another group of the
// same session: a stop is then never discarded as one sent to an orphaned
// group would be (under setsid, with no job control).
struct Outcome {
    std::string output;
    int signal = 0;
    bool stopped = false;
};

Outcome run(void (*then)())
{
    int out[2];
    if (pipe(out) != 0) return {"pipe failed"};
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        const int null = ::open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        term::resetKeyModes();
        term::setFoundTerminal(termios{}, "<back>");
        term::takeTerminal(termios{}, "<taken>");
        term::setKittyFlags(1);
        term::setMetaSendsEscape(true);
        term::setKittyFlags(2);
        then();
        _exit(0);
    }
    close(out[1]);
    Outcome r;
    int status = 0;
    while (waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status)) {
        r.stopped = true;
        kill(pid, SIGCONT);
    }
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) r.output.append(buf, size_t(n));
    close(out[0]);
    return r;
}

}  // namespace

TEST(KeyModes, EveryWayOutPopsTheKittyFlagsAndPutsMetaBackBeforeLeavingTheScreen)
{
    const Outcome killed = run([] { raise(SIGTERM); });
    EXPECT_EQ(killed.output, std::string("<taken>") + kPushes + kPops + "<back>");
    EXPECT_EQ(killed.signal, SIGTERM);

    const Outcome quit = run([] { term::releaseTerminal(); });
    EXPECT_EQ(quit.output, std::string("<taken>") + kPushes + kPops + "<back>");
    EXPECT_EQ(quit.signal, 0);

    // Stopped (SIGTSTP, or SIGTTIN and SIGTTOU for a read or a change of the
    // terminal from the background), it gives everything back; continued, it
    // takes it all again.
    static int stop;
    for (const int sig : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        SCOPED_TRACE(strsignal(sig));
        stop = sig;
        const Outcome stopped = run([] {
            raise(stop);
            term::setKittyFlags(1);  // the key test ends
            term::releaseTerminal();
        });
        EXPECT_TRUE(stopped.stopped);
        EXPECT_EQ(stopped.output,
                  std::string("<taken>") + kPushes + kPops + "<back><taken>" + "\x1b[>1u\x1b[>11u\x1b[?1036h"
                      + "\x1b[<u" + "\x1b[<u\x1b[?1036l<back>");
    }
}

TEST(KeyModes, NoConsoleNoMediumRaw)
{
    // The tests' standard input is no virtual console (a pipe or a terminal
    // of tmux or ctest); where it is, leave it alone.
    int mode;
    if (term::consoleKeyboardMode(mode)) GTEST_SKIP() << "standard input is a virtual console";
    EXPECT_FALSE(term::enterMediumRaw());
    term::leaveMediumRaw();
}
