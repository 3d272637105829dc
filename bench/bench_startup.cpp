// Start-up to the first full frame, and peak memory, of vex8cfg-sim on a
// pseudo-terminal: the time from starting the program to the last byte of its
// first frame (the screen counts as settled after 300 ms without output), over
// several runs; the peak resident set of the runs.
#include "pty_session.h"

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

int main(int argc, char** argv)
{
    const char* program = bench::programPath(argc, argv);
    constexpr int kRuns = 10;
    std::vector<double> ms;
    size_t frameBytes = 0;
    for (int i = 0; i < kRuns; ++i) {
        bench::PtySession s(program);
        frameBytes = s.readUntilQuiet(300, 5000);
        if (frameBytes == 0) {
            std::fprintf(stderr, "bench_startup: %s drew nothing\n", program);
            return 1;
        }
        ms.push_back(double(s.lastByteUs() - s.startUs()) / 1000.0);
        int status = -1;
        if (!s.quit(status) || status != 0) {
            std::fprintf(stderr, "bench_startup: %s did not quit cleanly\n", program);
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    rusage ru{};
    getrusage(RUSAGE_CHILDREN, &ru);
    std::printf(
        "start-up to the first full frame (%d runs, 80 x 25 pty): median %.1f ms, min %.1f ms, max %.1f ms\n",
        kRuns, ms[kRuns / 2], ms.front(), ms.back());
    std::printf("peak memory (maximum resident set of the runs): %ld KiB\n", ru.ru_maxrss);
    return 0;
}
