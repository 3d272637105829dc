// CPU time per keystroke in the main loop on the headless console (no
// terminal output), for the kinds of keystroke that cost differently.
#include "support/harness.h"

#include <cstdio>
#include <functional>
#include <string>
#include <time.h>

namespace {

double cpuUs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

struct Kind {
    const char* what;
    std::function<void(HeadlessBackend&)> lead;  // puts the cursor in place, not timed
    std::function<int(HeadlessBackend&)> round;  // one round of keys; returns the keystrokes
};

void snake(HeadlessBackend& k, int& n)
{
    // Over every cell of the default 12 x 12 matrix and back, scrolling the view.
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 12; ++c) k.ext(r % 2 ? key::Left : key::Right);
        k.ext(key::Down);
        n += 13;
    }
    for (int r = 0; r < 12; ++r) {
        k.ext(key::Up);
        ++n;
    }
}

// A flood of typed keys, all there at once (a paste, a key stuck on repeat):
// CPU time a key on the main screen's rows field, where letters do nothing, or
// in the key test, which F7 at the flood's end then closes.
double floodUs(bool keyTest)
{
    constexpr int kFlood = 1'000'000;
    Editor ed;
    if (keyTest) ed.keys.ext(key::F7);
    bool flooded = false;
    ed.keys.onShow = [&] {
        if (flooded || (keyTest && Editor::text(38, 17, 14) != "<< KEY TEST >>")) return;
        flooded = true;
        const std::string typed = "the quick brown fox jumps over the lazy dog 0123456789";
        for (int i = 0; i < kFlood; ++i) con::pushKey(uint8_t(typed[size_t(i) % typed.size()]));
        if (keyTest) {
            con::pushKey(0);
            con::pushKey(uint8_t(key::F7));
        }
    };
    const double start = cpuUs();
    ed.run();
    return flooded ? (cpuUs() - start) / kFlood : -1;
}

}  // namespace

int main()
{
    const Kind kinds[] = {
        {"cursor move on the top fields", [](HeadlessBackend&) {},
         [](HeadlessBackend& k) {
             k.ext(key::Right);
             k.ext(key::Left);
             return 2;
         }},
        {"cursor walk over the matrix (with scrolls)",
         [](HeadlessBackend& k) {
             k.ext(key::Down);
             k.ext(key::Down);
         },
         [](HeadlessBackend& k) {
             int n = 0;
             snake(k, n);
             return n;
         }},
        {"count change (+ or -, full redraw)", [](HeadlessBackend&) {},
         [](HeadlessBackend& k) {
             k.key('-');
             k.key('+');
             return 2;
         }},
        {"pin letter on the column pin line", [](HeadlessBackend& k) { k.ext(key::Down); },
         [](HeadlessBackend& k) {
             k.key('B');
             k.key('A');
             return 2;
         }},
        {"modifier switch on a cell with a key",
         [](HeadlessBackend& k) {
             k.ext(key::Down);
             k.ext(key::Down);
             k.key(key::Enter);  // the picker gives the cell the key under its cursor
             k.key(key::Enter);
         },
         [](HeadlessBackend& k) {
             k.key('a');
             k.key('a');
             return 2;
         }},
        {"key picker: open, move, assign",
         [](HeadlessBackend& k) {
             k.ext(key::Down);
             k.ext(key::Down);
         },
         [](HeadlessBackend& k) {
             k.key(key::Enter);
             k.ext(key::Right);
             k.ext(key::Left);
             k.key(key::Enter);
             return 4;
         }},
        {"help: open and close", [](HeadlessBackend&) {},
         [](HeadlessBackend& k) {
             k.ext(key::F1);
             k.key(' ');
             return 2;
         }},
    };
    constexpr double kBudgetUs = 300000;  // CPU time spent on each kind
    std::printf("CPU time per keystroke, main loop on the headless console:\n");
    for (const Kind& kind : kinds) {
        Editor ed;
        kind.lead(ed.keys);
        ed.run();  // start-up and the lead keys, not timed
        long keys = 0;
        const double start = cpuUs();
        double now = start;
        while (now - start < kBudgetUs) {
            int n = 0;
            for (int i = 0; i < 50; ++i) n += kind.round(ed.keys);
            ed.loop();
            keys += n;
            now = cpuUs();
        }
        std::printf("  %-46s %8.2f us  (%ld keystrokes)\n", kind.what, (now - start) / double(keys), keys);
    }
    std::printf("A flood of 1,000,000 keys typed at once, CPU time a key:\n");
    std::printf("  %-46s %8.2f us\n", "on the main screen", floodUs(false));
    std::printf("  %-46s %8.2f us\n", "in the key test", floodUs(true));
    return 0;
}
