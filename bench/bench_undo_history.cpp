// The undo history's memory and speed: 20,000 single-cell edits recorded as
// the main loop records them (beginEdit, a key set, endEdit), the bytes the
// history holds after them and at its peak on the way (every allocation
// counted), then all of them undone and redone.
#include "core/config_model.h"
#include "core/edit_history.h"
#include "support/harness.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <time.h>

namespace {

size_t gLive = 0, gPeak = 0;

double cpuUs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

}  // namespace

// Every allocation of the program, counted by its usable size.
void* operator new(size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    gLive += malloc_usable_size(p);
    if (gLive > gPeak) gPeak = gLive;
    return p;
}
void operator delete(void* p) noexcept
{
    if (!p) return;
    gLive -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

int main()
{
    constexpr int kEdits = 20000;
    Editor ed;  // the defaults: a 12 x 12 matrix, an empty history
    clearHistory();
    const size_t before = gLive;
    gPeak = gLive;
    const double start = cpuUs();
    for (int i = 0; i < kEdits; ++i) {
        const int cell = i % kCells;
        beginEdit();
        chMatrix[2 * cell + 1] = int8_t(chMatrix[2 * cell + 1] == 50 ? 51 : 50);
        endEdit({EditKind::Cell, 0, 1 + cell / 12, 1 + cell % 12});
    }
    const double recorded = cpuUs();
    const size_t held = gLive - before, peak = gPeak - before;

    EditPlace place;
    int undone = 0, redone = 0;
    const double undoStart = cpuUs();
    while (undoEdit(place)) ++undone;
    const double undoEnd = cpuUs();
    while (redoEdit(place)) ++redone;
    const double redoEnd = cpuUs();

    std::printf("undo history, %d single-cell edits:\n", kEdits);
    std::printf("  held after them            %9.1f KiB  (%.0f bytes an edit)\n", double(held) / 1024,
                double(held) / kEdits);
    std::printf("  peak on the way            %9.1f KiB\n", double(peak) / 1024);
    std::printf("  recording an edit          %9.3f us\n", (recorded - start) / kEdits);
    std::printf("  undo                       %9.3f us  (%d undone)\n", (undoEnd - undoStart) / undone,
                undone);
    std::printf("  redo                       %9.3f us  (%d redone)\n", (redoEnd - undoEnd) / redone, redone);
    return undone == kEdits && redone == kEdits ? 0 : 1;
}
