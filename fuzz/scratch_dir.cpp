/*
 * Moves the process into a fresh private directory and rewrites its command line so that relative
 * paths survive the move. Entering reads the old working directory, makes the arguments absolute
 * against it, and only then changes directory and registers the removal. gDir is empty until the
 * change has succeeded, so a clearing before that does nothing, and neither does a second entry
 * after it.
 */
#include "scratch_dir.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzz {
namespace {

std::string gDir;
std::vector<std::string> gArgs;  // the rewritten arguments, alive for the run
std::vector<char*> gArgv;

std::string absolute(const std::string& cwd, const std::string& path)
{
    if (path.empty() || path[0] == '/') return path;
    return cwd + "/" + path;
}

// Flags of libFuzzer whose value is a path.
const char* const kPathFlags[] = {
    "-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-merge_control_file=", "-features_dir="};

// With cwd /w, the input seed becomes /w/seed and -dict=a.txt becomes -dict=/w/a.txt; flags not in
// the table pass unchanged.
std::string rewrite(const std::string& cwd, const std::string& arg)
{
    if (arg.empty()) return arg;
    if (arg[0] != '-') return absolute(cwd, arg);
    for (const char* flag : kPathFlags) {
        const std::string f = flag;
        if (arg.compare(0, f.size(), f) == 0) return f + absolute(cwd, arg.substr(f.size()));
    }
    return arg;
}

void removeAll()
{
    if (gDir.empty()) return;
    clearScratchDir();
    if (chdir("/") == 0) rmdir(gDir.c_str());
}

}  // namespace

void enterScratchDir(int* argc, char*** argv)
{
    if (!gDir.empty()) return;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) {
        std::perror("vex8 fuzz: getcwd");
        std::abort();
    }
    for (int i = 0; i < *argc; ++i) gArgs.push_back(i == 0 ? (*argv)[i] : rewrite(cwd, (*argv)[i]));
    // Taken only once gArgs is complete: a growing vector moves its strings, which could leave
    // earlier pointers dangling.
    for (std::string& a : gArgs) gArgv.push_back(a.data());
    // By convention argv ends with a null pointer.
    gArgv.push_back(nullptr);
    *argv = gArgv.data();
    // In memory where the system has such a place: the saves the targets
    // make then sync to no disk.
    const char* base = std::getenv("TMPDIR");
    if (!base || !*base) base = access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string templ = std::string(base) + "/vex8-fuzz-XXXXXX";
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
