#include "platform/terminal/terminal_codes.h"

#include <gtest/gtest.h>

TEST(TerminalCodes, MouseReportingWhereTheTerminalHasIt)
{
    struct Case {
        const char* type;
        bool mouseKey;
        bool reports;
    };
    const Case cases[] = {
        {"xterm", false, true},
        {"xterm-256color", false, true},
        {"tmux-256color", false, true},
        {"screen.xterm-256color", false, true},
        {"rxvt-unicode-256color", false, true},
        {"st-256color", false, true},
        {"linux", false, false},
        {"vt100", false, false},
        {"stterm", false, false},
        {"xtermish", false, false},
        {"dumb", false, false},
        {"linux", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(term::reportsMouse(c.type, c.mouseKey), c.reports)
            << c.type << (c.mouseKey ? " with kmous" : "");
}
