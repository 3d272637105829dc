#include "core/edit_history.h"

#include "core/cell_labels.h"
#include "core/config_state.h"
#include "core/device_image.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <type_traits>

namespace {

static_assert(std::has_unique_object_representations_v<ConfigState>, "a state is its bytes");
constexpr size_t kStateBytes = sizeof(ConfigState);

// A byte of the configuration that a change changed: where, what it was and
// what it became.
struct Change {
    uint16_t at;
    uint8_t before, after;
};
static_assert(kStateBytes <= UINT16_MAX);

using Image = std::array<uint8_t, kImageSize>;

struct Edit {
    EditPlace place;
    uint32_t first;  // its changes: changes[first] up to the next edit's first
    int32_t images;  // a load: images[images] before it, the next one after it; else -1
    uint32_t firstLabel;  // its labels' changes: labels[firstLabel] up to the next edit's
};

// Kept by blocks, so that the history grows without ever copying itself.
std::deque<Edit> edits;
std::deque<Change> changes;
std::deque<Image> images;
std::deque<LabelChange> labels;
size_t done = 0;  // edits that stand; the rest can be redone
// The configuration after the edits that stand, as they left it.
ConfigState standing;

ConfigState pendingState;
Image pendingImage;
Labels pendingLabels;

Image currentImage()
{
    Image img;
    std::memcpy(img.data(), gEEPROM, kImageSize);
    return img;
}

uint8_t* bytesOf(ConfigState& s) { return reinterpret_cast<uint8_t*>(&s); }

// Sets edit `n`'s bytes as they were before it, or as it left them.
void apply(size_t n, bool before)
{
    const Edit& e = edits[n];
    const size_t end = n + 1 < edits.size() ? edits[n + 1].first : changes.size();
    uint8_t* bytes = bytesOf(standing);
    for (size_t i = e.first; i < end; ++i)
        bytes[changes[i].at] = before ? changes[i].before : changes[i].after;
    restoreConfig(standing);
    const size_t labelsEnd = n + 1 < edits.size() ? edits[n + 1].firstLabel : labels.size();
    for (size_t i = e.firstLabel; i < labelsEnd; ++i)
        gLabels.setLabel(labels[i].cell, before ? labels[i].before : labels[i].after);
    if (e.images >= 0) putImage(images[size_t(e.images) + (before ? 0 : 1)].data());
}

}  // namespace

void clearHistory()
{
    edits.clear();
    changes.clear();
    images.clear();
    labels.clear();
    done = 0;
}

void beginEdit()
{
    pendingState = captureConfig();
    pendingImage = currentImage();
    pendingLabels = gLabels;
}

bool endEdit(const EditPlace& place)
{
    ConfigState now = captureConfig();
    const bool load = place.kind == EditKind::Load;
    const Image img = load ? currentImage() : Image{};
    const uint8_t *was = bytesOf(pendingState), *is = bytesOf(now);
    const std::vector<LabelChange> labelled = labelChanges(pendingLabels, gLabels);
    if (std::memcmp(was, is, kStateBytes) == 0 && (!load || img == pendingImage) && labelled.empty())
        return false;
    // A new change drops whatever could have been redone.
    if (done < edits.size()) {
        changes.resize(edits[done].first);
        labels.resize(edits[done].firstLabel);
        for (size_t i = done; i < edits.size(); ++i)
            if (edits[i].images >= 0) {
                images.resize(size_t(edits[i].images));
                break;
            }
        edits.resize(done);
    }
    Edit edit{place, uint32_t(changes.size()), -1, uint32_t(labels.size())};
    labels.insert(labels.end(), labelled.begin(), labelled.end());
    for (size_t i = 0; i < kStateBytes; ++i)
        if (was[i] != is[i]) changes.push_back({uint16_t(i), was[i], is[i]});
    if (load) {
        edit.images = int32_t(images.size());
        images.push_back(pendingImage);
        images.push_back(img);
    }
    edits.push_back(edit);
    standing = now;
    ++done;
    return true;
}

bool undoEdit(EditPlace& place)
{
    if (done == 0) return false;
    --done;
    apply(done, true);
    place = edits[done].place;
    return true;
}

bool redoEdit(EditPlace& place)
{
    if (done >= edits.size()) return false;
    apply(done, false);
    place = edits[done].place;
    ++done;
    return true;
}
