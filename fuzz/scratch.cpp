/*
 * Gives the process a private working directory and deletes it at normal exit. gDir stays empty
 * until the directory exists, and entering, clearing and removal all test it first.
 */
#include "scratch.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>

namespace fuzz {
namespace {

std::string gDir;

void removeAll()
{
    if (gDir.empty()) return;
    clearScratchDir();
    // Leave the directory before deleting it; rmdir takes only an empty one, hence the clearing
    // first.
    if (chdir("/") == 0) rmdir(gDir.c_str());
}

}  // namespace

void enterScratchDir()
{
    if (!gDir.empty()) return;
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/vex8-fuzz-XXXXXX";
    if (!mkdtemp(templ.data()) || chdir(templ.c_str()) != 0) {
        std::perror("vex8 fuzz: scratch directory");
        std::abort();
    }
    gDir = templ;
    std::atexit(removeAll);
}

void clearScratchDir()
{
    if (gDir.empty()) return;
    DIR* d = opendir(gDir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        unlink((gDir + "/" + name).c_str());
    }
    closedir(d);
}

}  // namespace fuzz
