// CPU time to get rid of a paste that arrives during F5's load, on the
// headless console and the virtual clock: from the paste to the end of the
// load, for backlogs of growing size. Goal: 1 MiB in well under a second, and
// each four times the backlog about four times the time.
#include "support/paste_during_load.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // Sizes in KiB may be given; by default 256 KiB to 4 MiB.
    size_t sizes[16] = {256, 1024, 4096};
    int count = 3;
    if (argc > 1) {
        count = 0;
        for (int i = 1; i < argc && count < 16; ++i) sizes[count++] = std::strtoul(argv[i], nullptr, 10);
    }
    std::printf("a paste during F5, dropped (goal: 1 MiB well under 1 s of CPU, linear)\n");
    double previous = 0;
    for (int i = 0; i < count; ++i) {
        const double spent = cpuSecondsAfterPasteDuringLoad(sizes[i] * 1024);
        if (spent < 0) {
            std::fprintf(stderr, "bench_paste: keys of the paste were left waiting\n");
            return 1;
        }
        std::printf("%6zu KiB pasted: %8.1f ms CPU", sizes[i], spent * 1000);
        if (previous > 0) std::printf("   x%.1f the one before", spent / previous);
        std::printf("\n");
        std::fflush(stdout);
        previous = spent;
    }
    return 0;
}
