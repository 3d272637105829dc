#include "core/edit_history.h"

#include "core/config_state.h"
#include "core/device_image.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

using Image = std::array<uint8_t, kImageSize>;

struct Edit {
    EditPlace place;
    std::vector<Image> images;  // a load: the image before it, then after it
};

// states[i] is the configuration after the first i edits; `done` edits stand.
std::vector<ConfigState> states;
std::vector<Edit> edits;
size_t done = 0;

ConfigState pendingState;
Image pendingImage;

Image currentImage()
{
    Image img;
    std::memcpy(img.data(), gEEPROM, kImageSize);
    return img;
}

}  // namespace

void clearHistory()
{
    states.clear();
    edits.clear();
    done = 0;
}

void beginEdit()
{
    pendingState = captureConfig();
    pendingImage = currentImage();
}

bool endEdit(const EditPlace& place)
{
    const ConfigState now = captureConfig();
    Edit edit{place, {}};
    if (place.kind == EditKind::Load) {
        const Image img = currentImage();
        if (now == pendingState && img == pendingImage) return false;
        edit.images = {pendingImage, img};
    } else if (now == pendingState) {
        return false;
    }
    // A new change drops whatever could have been redone.
    states.resize(done);
    edits.resize(done);
    states.push_back(pendingState);
    states.push_back(now);
    edits.push_back(std::move(edit));
    ++done;
    return true;
}

bool undoEdit(EditPlace& place)
{
    if (done == 0) return false;
    --done;
    restoreConfig(states[done]);
    const Edit& e = edits[done];
    if (!e.images.empty()) putImage(e.images[0].data());
    place = e.place;
    return true;
}

bool redoEdit(EditPlace& place)
{
    if (done >= edits.size()) return false;
    const Edit& e = edits[done];
    ++done;
    restoreConfig(states[done]);
    if (!e.images.empty()) putImage(e.images[1].data());
    place = e.place;
    return true;
}
