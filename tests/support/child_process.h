// Runs part of a test in a forked child, for what must not touch the test
// process itself: user IDs, resource limits, signal dispositions.
#pragma once
#include <csignal>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Runs `check` in a child and gives what it returned: empty when all was well,
// otherwise what went wrong. A child that dies instead says how.
inline std::string inChild(const std::function<std::string()>& check)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        close(pipeFds[0]);
        const std::string said = check();
        const bool ok = write(pipeFds[1], said.data(), said.size()) == ssize_t(said.size());
        _exit(ok ? 0 : 1);
    }
    close(pipeFds[1]);
    std::string said;
    char buf[256];
    for (ssize_t got; (got = read(pipeFds[0], buf, sizeof buf)) > 0;) said.append(buf, size_t(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return said + "child killed by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0) return said + "child exited with " + std::to_string(WEXITSTATUS(status));
    return said;
}

// The user and group a set-user-ID run starts from in the tests: nobody.
constexpr uid_t kPlainUser = 65534;
constexpr gid_t kPlainGroup = 65534;

// In a child run as root: becomes the plain user for good (all three user and
// group IDs, no supplementary groups); false when the system refused.
inline bool becomePlainUser()
{
    return setresgid(kPlainGroup, kPlainGroup, kPlainGroup) == 0 && setgroups(0, nullptr) == 0
        && setresuid(kPlainUser, kPlainUser, kPlainUser) == 0;
}
