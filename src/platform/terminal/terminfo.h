// A thin wrapper around the terminal database of ncurses, kept apart so that
// its many capability macros never meet the rest of the program.
#pragma once
#include <string>

namespace ti {

// Loads the description of the terminal on `fd`, named by TERM. On failure
// returns false and says why in `why`.
bool load(int fd, std::string& why);
// Frees what load() allocated.
void unload();
// A string capability ("cup", "setaf", ...); empty when the terminal lacks it.
std::string str(const char* name);
int num(const char* name);  // -1 when absent
bool flag(const char* name);
// A parameterised string capability with up to two parameters.
std::string parm(const std::string& cap, int a, int b = 0);

}  // namespace ti
