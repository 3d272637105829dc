/*
 * Checks how a set-user-ID run is kept from the user's terminal descriptions, and how an argument
 * list becomes an Arguments value. The environment checks run in a child process that hands back a
 * text to compare, because they change variables and IDs for the whole process they run in. The
 * argument checks need no such care and walk one table in the test's own process.
 */
#include "editor/program.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <grp.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kVariables[] = {"TERMINFO", "TERMINFO_DIRS", "HOME"};

// The variables through which ncurses would read a terminal description of
// the user's choosing, set; then `keepTerminfoToTheSystem` with the IDs of a
// set-user-ID run (or of a plain one). Gives the names still set.
std::string setAfter(bool setUidRun)
{
    return inChild([&]() -> std::string {
        for (const char* v : kVariables) setenv(v, "/tmp/mine", 1);
        // The order matters: setresuid gives up the effective root ID, after which setgroups and
        // setresgid would be refused. Real and effective user end up equal and only the saved ID
        // stays 0, so the run cannot be told from a plain one by comparing the first two.
        if (setUidRun
            && (setgroups(0, nullptr) != 0 || setresgid(kPlainGroup, kPlainGroup, kPlainGroup) != 0
                || setresuid(kPlainUser, kPlainUser, 0) != 0))
            return "could not set up the run";
        keepTerminfoToTheSystem();
        std::string left;
        // The names come in the order of kVariables, each with a blank after it, so the expected
        // text of the plain run ends in a blank too.
        for (const char* v : kVariables)
            if (std::getenv(v)) left += std::string(v) + " ";
        return left;
    });
}

}  // namespace

TEST(Program, ASetUserIdRunReadsOnlyTheSystemsTerminfo)
{
    // Without root the child would return its set-up error and the test would fail for the wrong
    // reason. The plain run changes no IDs and needs no such guard.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to set up a set-user-ID run";
    EXPECT_EQ(setAfter(true), "");
}

TEST(Program, APlainRunKeepsTheUsersTerminfo) { EXPECT_EQ(setAfter(false), "TERMINFO TERMINFO_DIRS HOME "); }

TEST(Program, Arguments)
{
    struct Case {
        std::vector<std::string> args;
        Arguments::What what;
        bool mouse;
        std::string file;  // for Wrong: the text that says what is wrong
    };
    const Case cases[] = {
        {{}, Arguments::Run, true, ""},
        {{"--no-mouse"}, Arguments::Run, false, ""},
        {{"my.cfg"}, Arguments::Run, true, "my.cfg"},
        {{"--no-mouse", "my.cfg"}, Arguments::Run, false, "my.cfg"},
        {{"my.cfg", "--no-mouse"}, Arguments::Run, false, "my.cfg"},
        {{"--", "-odd.cfg"}, Arguments::Run, true, "-odd.cfg"},
        {{"--no-mouse", "--", "--no-mouse"}, Arguments::Run, false, "--no-mouse"},
        {{"--", "--help"}, Arguments::Run, true, "--help"},
        {{"--", "--"}, Arguments::Run, true, "--"},
        {{"--"}, Arguments::Run, true, ""},
        {{"--help"}, Arguments::Help, true, ""},
        {{"--version"}, Arguments::Version, true, ""},
        {{"--no-mouse", "--no-mouse"}, Arguments::Wrong, false, "--no-mouse given twice"},
        {{"--no-mouse", "--help"}, Arguments::Wrong, false, "--help takes no other arguments"},
        {{"--help", "--version"}, Arguments::Wrong, true, "--help takes no other arguments"},
        {{"a.cfg", "b.cfg"}, Arguments::Wrong, true, "more than one FILE: 'b.cfg'"},
        {{"a.cfg", "--", "-b.cfg"}, Arguments::Wrong, true, "more than one FILE: '-b.cfg'"},
        {{"--nomouse"}, Arguments::Wrong, true, "unknown option '--nomouse'"},
        {{"my.cfg", "-x"}, Arguments::Wrong, true, "unknown option '-x'"},
        {{"-"}, Arguments::Wrong, true, "unknown option '-'"},
    };
    for (const Case& c : cases) {
        // The list starts with a program name, as a real argv does, but has no null pointer at its
        // end: the parser has to stop by the count.
        std::vector<char*> argv{const_cast<char*>("vex8cfg")};
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        const Arguments a = parseArguments(int(argv.size()), argv.data());
        EXPECT_EQ(a.what, c.what) << testing::PrintToString(c.args);
        if (a.what == Arguments::Run) {
            EXPECT_EQ(a.mouse, c.mouse) << testing::PrintToString(c.args);
            // A null file reads as the empty text here, which is what the rows without a FILE
            // expect.
            EXPECT_EQ(a.file ? a.file : "", c.file) << testing::PrintToString(c.args);
        } else if (a.what == Arguments::Wrong) {
            EXPECT_EQ(a.wrong, c.file) << testing::PrintToString(c.args);
        }
    }
}
