// Memory under a paste on the main screen: the peak resident set of
// vex8cfg-sim on a pseudo-terminal before and after 4 MiB of text arrive at
// once on its top fields (where letters do nothing), and the CPU it spent.
// Goal: the paste grows the peak by well under 1 MiB, for input is read as it
// is used and the rest waits in the terminal.
#include "pty_session.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

// A figure of /proc/PID/status in KiB ("VmHWM", "VmRSS"), or -1.
long statusKiB(pid_t pid, const char* field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::strtol(line.c_str() + n + 1, nullptr, 10);
    return -1;
}

// CPU seconds the process has used so far.
double cpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t end = stat.rfind(')');
    if (end == std::string::npos) return -1;
    // After the command: state, then fields 4 to 13, utime and stime.
    char* p = stat.data() + end + 2;
    for (int field = 3; field < 14; ++field) p = std::strchr(p, ' ') + 1;
    const double utime = std::strtod(p, &p), stime = std::strtod(p, nullptr);
    return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv)
{
    const char* program = bench::programPath(argc, argv);
    constexpr size_t kPaste = 4u << 20;
    bench::PtySession s(program);
    if (s.readUntilQuiet(300, 5000) == 0) {
        std::fprintf(stderr, "bench_paste_memory: %s drew nothing\n", program);
        return 1;
    }
    const long before = statusKiB(s.pid(), "VmHWM");
    const double cpuBefore = cpuSeconds(s.pid());
    std::string paste;
    static constexpr std::string_view kText = "the quick brown fox jumps over the lazy dog 0123456789\r";
    while (paste.size() < kPaste)
        paste.append(kText.substr(0, std::min(kText.size(), kPaste - paste.size())));
    // F1 after the paste: its help shows once every pasted key is through.
    const int64_t start = bench::monoUs();
    if (!s.sendAll(paste, 20000)) {
        std::fprintf(stderr, "bench_paste_memory: %s stopped reading the paste\n", program);
        return 1;
    }
    s.clearOutput();
    s.send("\x1bOP");
    for (int i = 0; i < 200 && s.output().find("HELP") == std::string::npos; ++i) s.readUntilQuiet(100, 100);
    const double wall = double(bench::monoUs() - start) / 1e6;
    const bool helped = s.output().find("HELP") != std::string::npos;
    const long after = statusKiB(s.pid(), "VmHWM");
    const double cpu = cpuSeconds(s.pid()) - cpuBefore;
    s.send(" ");
    s.readUntilQuiet(100, 1000);
    int status = -1;
    if (!helped || !s.quit(status) || status != 0) {
        std::fprintf(stderr, "bench_paste_memory: %s did not take the keys after the paste\n", program);
        return 1;
    }
    std::printf(
        "a 4 MiB paste on the main screen (80 x 25 pty): peak resident set %ld KiB before, %ld KiB after "
        "(+%ld KiB; goal: under 1024); %.2f s until the key after it was shown, %.2f µs CPU a byte\n",
        before, after, after - before, wall, cpu * 1e6 / double(kPaste));
    return 0;
}
