#include "ui/program.h"

#include "support/child_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <grp.h>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kVariables[] = {"TERMINFO", "TERMINFO_DIRS", "HOME"};

// The variables through which ncurses would read a terminal description of
// the user's choosing, set; then `keepTerminfoToTheSystem` with the IDs of a
// set-user-ID run (or of a plain one). Gives the names still set.
std::string setAfter(bool setUidRun)
{
    return inChild([&]() -> std::string {
        for (const char* v : kVariables) setenv(v, "/tmp/mine", 1);
        if (setUidRun
            && (setgroups(0, nullptr) != 0 || setresgid(kPlainGroup, kPlainGroup, kPlainGroup) != 0
                || setresuid(kPlainUser, kPlainUser, 0) != 0))
            return "could not set up the run";
        keepTerminfoToTheSystem();
        std::string left;
        for (const char* v : kVariables)
            if (std::getenv(v)) left += std::string(v) + " ";
        return left;
    });
}

}  // namespace

TEST(Program, ASetUserIdRunReadsOnlyTheSystemsTerminfo)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to set up a set-user-ID run";
    EXPECT_EQ(setAfter(true), "");
}

TEST(Program, APlainRunKeepsTheUsersTerminfo) { EXPECT_EQ(setAfter(false), "TERMINFO TERMINFO_DIRS HOME "); }
