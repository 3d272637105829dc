// Random keystrokes into the whole program: every byte of the input is one key
// code (0 announcing an extended key, as the console gives them), so the main
// loop, the key picker, help, the file dialogs with their name entry and the
// encoder dialogs are all reachable. The program runs in a scratch directory;
// '/' cannot be typed, so every name the file dialogs see stays inside it.
#include "scratch.h"
#include "support/harness.h"

#include "config/config_model.h"
#include "config/device_image.h"
#include "platform/kbc_sim.h"
#include "ui/screen_geometry.h"
#include "platform/kbc.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t kMaxKeys = 4096;

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_keys: %s\n", what);
    std::abort();
}

// The cursor's invariants, which hold wherever the program waits for a key.
void checkCursor()
{
    const int maxX = cursorXOfColumn(gcols < kViewCols ? gcols : kViewCols);
    const int lastColOrigin = gcols - (kViewCols - 1), lastRowOrigin = grows - (kViewRows - 1);
    if (gcusy < kTopFieldsLine || gcusy > kLastMatrixLine) fail("cursor line outside the screen");
    if (onTopFields() && (gcusx < 1 || gcusx > kTopFields)) fail("cursor beside the top fields");
    if (onColumnPinLine() && (gcusx < kFirstCellX || gcusx > maxX))
        fail("cursor on a column pin the view lacks");
    if (onMatrixLine() && (gcusx < kRowPinX || gcusx > maxX || gcusy > cursorLineOfRow(grows)))
        fail("cursor on a cell the view lacks");
    if (gcurcol < 1 || gcurcol > (lastColOrigin > 1 ? lastColOrigin : 1))
        fail("view column origin out of range");
    if (gcurrow < 1 || gcurrow > (lastRowOrigin > 1 ? lastRowOrigin : 1))
        fail("view row origin out of range");
    if ((onTopFields() || onColumnPinLine()) && gcurrow != 1)
        fail("column pin line reached with the view scrolled down");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::enterScratchDir(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxKeys) return -1;
    {
        Editor ed;
        uint8_t memory[kImageSize];
        defaultImage(memory);
        SimulatedEncoder encoder(memory);
        setKbc(&encoder);
        for (size_t i = 0; i < size; ++i) ed.keys.key(data[i] == '/' ? '_' : data[i]);
        const auto status = ed.run();
        if (status && *status != 0) fail("exit status not 0 after a confirmed quit");
        if (grows < 1 || gcols < 1 || grows > kMaxCount || gcols > kMaxCount || grows + gcols > kPins)
            fail("counts outside the limits");
        checkCursor();
        setKbc(nullptr);
    }
    fuzz::clearScratchDir();
    return 0;
}
