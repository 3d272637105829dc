/*
 * Answers capability queries from the terminal description that ncurses keeps in its global
 * cur_term, so load() must succeed before the lookups and parm(). Strings leave here as copies
 * stripped of padding, both when looked up and after their parameters are filled in.
 */
#include "platform/terminal/terminfo.h"

#include <term.h>

#include <unordered_map>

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
            // Only a closed "$<...>" is dropped: p lands on the '>' and the loop steps past it.
            // Otherwise the '$' is kept as ordinary text.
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
    if (setupterm(nullptr, fd, &err) == 0) return true;
    why = err == -1 ? "the terminal database cannot be found" : "its description cannot be found";
    return false;
}

void unload()
{
    if (cur_term) del_curterm(cur_term);
    // Cleared so that a second call frees nothing twice.
    cur_term = nullptr;
}

std::string str(const char* name)
{
    const char* s = tigetstr(name);
    // tigetstr returns null for an absent capability and -1 for a name that is no string
    // capability.
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return withoutPadding(s);
}

int num(const char* name)
{
    const int n = tigetnum(name);
    return n < 0 ? -1 : n;
}

bool flag(const char* name) { return tigetflag(name) > 0; }

// Each string with its parameters worked out once: the painter asks for the
// same moves over and over.
std::string parm(const std::string& cap, int a, int b)
{
    if (cap.empty()) return {};
    static std::unordered_map<std::string, std::string> done;
    std::string key = cap;
    // Both numbers go in as fixed-size raw bytes at the end, so different calls cannot share a
    // key.
    key.append(reinterpret_cast<const char*>(&a), sizeof a)
        .append(reinterpret_cast<const char*>(&b), sizeof b);
    const auto found = done.find(key);
    if (found != done.end()) return found->second;
    const char* s = tiparm(cap.c_str(), a, b);
    std::string out = s ? withoutPadding(s) : std::string();
    // Once full, the table stops growing and new strings are worked out on each call.
    if (done.size() < 100000) done.emplace(std::move(key), out);
    return out;
}

}  // namespace ti
