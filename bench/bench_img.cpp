// vex8img on a directory of configurations: 1,000 files checked (and shown) in
// one call, against a loop of 1,000 single calls, as a script would run it.
// Wall time, standard output and error to /dev/null.
#include "core/device_image.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kFiles = 1000;

// Runs the program with the arguments, its output thrown away; its exit status.
int run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median wall time of `runs` runs of one call on all the files.
double oneCall(const std::string& program, const char* command, const std::vector<std::string>& files,
               int runs)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        std::vector<std::string> args{program, command};
        args.insert(args.end(), files.begin(), files.end());
        const auto start = std::chrono::steady_clock::now();
        if (run(args) < 0) return -1;
        ms.push_back(msSince(start));
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

double loopOfCalls(const std::string& program, const char* command, const std::vector<std::string>& files)
{
    const auto start = std::chrono::steady_clock::now();
    for (const auto& f : files)
        if (run({program, command, f}) < 0) return -1;
    return msSince(start);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string program = argc > 1 ? argv[1] : VEX8IMG_PATH;
    std::string pattern = (std::filesystem::temp_directory_path() / "vex8img-bench.XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("bench_img: mkdtemp");
        return 1;
    }
    const std::filesystem::path dir = pattern;

    // A panel's worth of variety: keys everywhere, every fourth file with two
    // columns on one pin, every tenth with a key used twice.
    std::vector<std::string> files;
    for (int n = 0; n < kFiles; ++n) {
        uint8_t image[kImageSize];
        defaultImage(image);
        for (int slot = 0; slot < 144; ++slot) {
            image[2 * slot] = uint8_t((n + slot) % 3);
            image[2 * slot + 1] = uint8_t(n % 10 == 0 ? 31 : 1 + (slot + n) % 13);
        }
        if (n % 4 == 0) image[kPinListAt + 1] = image[kPinListAt];
        const auto path = dir / ("panel-" + std::to_string(n) + ".cfg");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image), kImageSize);
        files.push_back(path.string());
    }

    for (const char* command : {"check", "show"}) {
        const double one = oneCall(program, command, files, 5), loop = loopOfCalls(program, command, files);
        if (one < 0 || loop < 0) {
            std::fprintf(stderr, "bench_img: %s could not be run\n", program.c_str());
            return 1;
        }
        std::printf(
            "vex8img %s of %d files: one call %.1f ms (median of 5), %d single calls %.1f ms (%.0f x)\n",
            command, kFiles, one, kFiles, loop, loop / one);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
