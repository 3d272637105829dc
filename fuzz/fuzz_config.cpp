// Any 512 bytes as a configuration file: loaded with F4; where the file loads,
// then the whole main screen, a walk of the cursor round the matrix that
// scrolls the view both ways and draws every cell, the key picker opened on
// the first and the last cell, a save of the result and the quit; where it is
// refused, the configuration as it was and the quit. The program must end
// normally with a configuration inside the limits, and a save must give a
// 512-byte file.
#include "core/config_model.h"
#include "core/config_state.h"
#include "core/device_image.h"
#include "scratch_dir.h"
#include "support/editing_invariants.h"
#include "support/harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_config: %s\n", what);
    std::abort();
}

void scriptLoad(HeadlessBackend& k)
{
    k.ext(key::F4);
    k.text("in.cfg");
    k.key(key::Enter);
    k.key(' ');  // dismisses a refusal; ignored on the rows field otherwise
}

// After the load, for the counts it gave: the picker on the first cell, then
// round the matrix's edges, a step past each end, so that the view scrolls
// both ways to every place along them (with at most 24 rows and columns
// together, every cell is then drawn), the picker on the last cell, back to
// the top fields, a save and the quit.
void scriptSession(HeadlessBackend& k, int rows, int cols)
{
    k.ext(key::Down);
    k.ext(key::Down);  // first cell
    k.key(key::Enter);  // picker on the first cell
    k.ext(key::Right);
    k.ext(key::Down);
    k.key(key::Enter);
    for (int c = 0; c < cols; ++c) k.ext(key::Right);
    for (int r = 0; r < rows; ++r) k.ext(key::Down);
    k.key(key::Enter);  // picker on the last cell
    k.key(key::Esc);
    for (int c = 0; c < cols; ++c) k.ext(key::Left);
    for (int r = 0; r < rows + 2; ++r) k.ext(key::Up);
    k.ext(key::F2);
    k.text("out.cfg");
    k.key(key::Enter);
    k.key(' ');  // dismisses a validation message; ignored on the top fields
    k.key(key::Esc);
    k.key('Y');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::enterScratchDir(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint8_t image[512] = {};
    std::memcpy(image, data, size < sizeof image ? size : sizeof image);
    FILE* f = std::fopen("in.cfg", "wb");
    if (!f || std::fwrite(image, 1, sizeof image, f) != sizeof image || std::fclose(f) != 0)
        fail("cannot write the input file");

    {
        Editor ed;
        const ConfigState defaults = captureConfig();
        scriptLoad(ed.keys);
        if (ed.run()) fail("the program ended during the load");
        if (ed.keys.scriptLeft() != 0) fail("the load did not read its keys");
        if (const std::string broken = brokenCountRule(); !broken.empty())
            fail(("after the load: " + broken).c_str());
        // A refused file leaves the defaults, whose session is the same for
        // every such input: the quit alone.
        if (imageFaults(image).empty()) {
            scriptSession(ed.keys, grows, gcols);
        } else {
            if (!(captureConfig() == defaults)) fail("a refused load changed the configuration");
            ed.keys.key(key::Esc);
            ed.keys.key('Y');
        }
        const auto status = ed.loop();
        if (!status) fail("the program waited for a key the session does not explain");
        if (*status != 0) fail("exit status not 0 after a confirmed quit");
        if (const std::string broken = brokenCountRule(); !broken.empty())
            fail(("after the session: " + broken).c_str());
        struct stat st;
        if (stat("out.cfg", &st) == 0 && st.st_size != 512) fail("a saved file is not 512 bytes long");
    }
    // What the run holds goes with it, so that leaks stand out.
    resetProgramState();
    fuzz::clearScratchDir();
    return 0;
}
