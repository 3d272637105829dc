/*
 * Answers capability queries from ncurses' current terminal, which load() sets and unload()
 * clears, so a lookup belongs between the two. The library's ways of saying that a capability is
 * absent turn into an empty string, -1 or false, and strings lose their padding.
 */
#include "platform/terminal/terminfo.h"

#include <term.h>

namespace ti {
namespace {

// Drops padding ("$<5>"): delays for hardware terminals, noise to emulators.
std::string withoutPadding(const char* s)
{
    std::string out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* q = p + 2;
            while (*q && *q != '>' && ((*q >= '0' && *q <= '9') || *q == '.' || *q == '*' || *q == '/')) ++q;
            // A "$<" without its closing '>' is no padding and is copied as it stands.
            if (*q == '>') {
                p = q;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

}  // namespace

bool load(int fd, std::string& why)
{
    int err = 0;
    // Given somewhere to put the error, setupterm returns on failure instead of ending the
    // program.
    if (setupterm(nullptr, fd, &err) == 0) return true;
    why = err == -1 ? "the terminal database cannot be found" : "its description cannot be found";
    return false;
}

void unload()
{
    if (cur_term) del_curterm(cur_term);
    cur_term = nullptr;
}

std::string str(const char* name)
{
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return withoutPadding(s);
}

int num(const char* name)
{
    const int n = tigetnum(name);
    return n < 0 ? -1 : n;
}

bool flag(const char* name) { return tigetflag(name) > 0; }

std::string parm(const std::string& cap, int a, int b)
{
    if (cap.empty()) return {};
    const char* s = tiparm(cap.c_str(), a, b);
    return s ? withoutPadding(s) : std::string();
}

}  // namespace ti
