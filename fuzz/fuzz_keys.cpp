// Random keystrokes into the whole program: every byte of the input is one key
// code (0 announcing an extended key, as the console gives them), so the main
// loop, the key picker, help, the file dialogs with their name entry and the
// encoder dialogs are all reachable. The program runs in a scratch directory;
// '/' cannot be typed, so every name the file dialogs see stays inside it.
#include "core/config_model.h"
#include "core/simulated_encoder.h"
#include "platform/os/kbc.h"
#include "scratch_dir.h"
#include "support/editing_invariants.h"
#include "support/encoder_fixture.h"
#include "support/harness.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr size_t kMaxKeys = 4096;

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_keys: %s\n", what);
    std::abort();
}

// A broken rule ends the run with the rule and the state that broke it.
void check(const std::string& broken)
{
    if (!broken.empty()) fail(broken.c_str());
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
        SimulatedEncoder encoder(newEncoderMemory());
        attachController(&encoder);
        for (size_t i = 0; i < size; ++i) ed.keys.key(data[i] == '/' ? '_' : data[i]);
        const auto status = ed.run();
        if (status && *status != 0) fail("exit status not 0 after a confirmed quit");
        check(brokenCountRule());
        check(brokenCursorRule());
        attachController(nullptr);
    }
    // What the run holds goes with it, so that leaks stand out.
    resetProgramState();
    fuzz::clearScratchDir();
    return 0;
}
