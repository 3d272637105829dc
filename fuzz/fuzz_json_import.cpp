// Any text as vex8img's JSON import takes it: a text it refuses leaves the
// image untouched; one it takes gives an image that exports to a text which
// imports to the same bytes again, and whose own export is that text: export
// is a fixed point.
#include "core/config_state.h"
#include "core/device_image.h"
#include "img/json_export.h"
#include "img/json_import.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_json_import: %s\n", what);
    std::abort();
}

constexpr uint8_t kUntouched = 0xA5;

// The export of an image that imported: as vex8img exports the file.
std::string exported(const uint8_t* image)
{
    ConfigState config = defaultConfigState();
    if (!decodeImage(image, config)) fail("an imported image does not decode");
    return exportJson(config, image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    uint8_t image[kImageSize];
    std::memset(image, kUntouched, sizeof image);
    std::vector<std::string> warnings;
    const std::vector<std::string> errors = importJson(text, image, &warnings);
    if (!errors.empty()) {
        for (const uint8_t b : image)
            if (b != kUntouched) fail("a refused import changed the image");
        return 0;
    }
    const std::string once = exported(image);
    uint8_t again[kImageSize];
    std::memset(again, kUntouched, sizeof again);
    if (!importJson(once, again).empty()) fail("an export does not import");
    if (std::memcmp(image, again, kImageSize) != 0) fail("export then import gave other bytes");
    if (exported(again) != once) fail("the export of the export differs");
    return 0;
}
