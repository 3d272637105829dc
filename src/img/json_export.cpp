/*
 * Builds the JSON text of a configuration in a fixed order of fields and lays it out by hand. The
 * cells come from the configuration alone; the raw image serves only for the bits the
 * configuration does not use, which are compared with a newly encoded image. The import encodes
 * its result through the same freshImage, so a change there alters what older exported texts give
 * back.
 */
#include "img/json_export.h"

#include "core/config_model.h"
#include "core/config_state.h"
#include "core/device_image.h"
#include "core/key_catalogue.h"
#include "img/names.h"
#include "platform/console/cp437.h"

#include <cstring>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

// One field a line, and in the lists of cells and other bytes one entry a
// line, so that a change to one cell is a change to one line.
std::string layout(const Json& doc)
{
    std::string out = "{\n";
    size_t left = doc.size();
    for (const auto& [name, value] : doc.items()) {
        out += "  " + Json(name).dump() + ": ";
        // Only these two are spread over lines; any other value, and either of these when empty,
        // stays on its field's line.
        const bool listed = name == "cells" || name == "other_bytes";
        if (!listed || value.empty()) {
            out += value.dump();
        } else {
            const bool array = value.is_array();
            out += array ? "[\n" : "{\n";
            size_t n = value.size();
            for (const auto& [key, entry] : value.items()) {
                out += "    ";
                if (!array) out += Json(key).dump() + ": ";
                out += entry.dump();
                // Counting down leaves 0 at the last entry, which gets no comma, as JSON allows
                // none there.
                out += --n ? ",\n" : "\n";
            }
            out += array ? "  ]" : "  }";
        }
        out += --left ? ",\n" : "\n";
    }
    return out + "}\n";
}

}  // namespace

void freshImage(const ConfigState& config, uint8_t* image)
{
    // Callers pass uninitialised buffers, so a byte encodeImage does not set must be 0 here for
    // two images to be comparable.
    std::memset(image, 0, kImageSize);
    encodeImage(config, image);
}

std::string exportJson(const ConfigState& config, const uint8_t* image, const Labels& labels)
{
    Json doc;
    doc["format"] = kJsonFormat;
    doc["version"] = kJsonVersion;
    doc["rows"] = config.rows;
    doc["columns"] = config.cols;
    doc["typematic"] = config.typematic != 0;
    Json colPins = Json::array(), rowPins = Json::array();
    for (int i = 0; i < withinPinTables(config.cols); ++i) colPins.push_back(pinText(config.colPins[i]));
    for (int j = 0; j < withinPinTables(config.rows); ++j) rowPins.push_back(pinText(config.rowPins[j]));
    doc["column_pins"] = colPins;
    doc["row_pins"] = rowPins;

    Json cells = Json::array();
    for (int c = 1; c <= config.cols; ++c)
        for (int r = 1; r <= config.rows; ++r) {
            const int cell = cellIndex(config, c, r);
            // Through uint8_t a byte held as -56 comes out as 200, in the 0 to 255 the import
            // accepts.
            const int flags = uint8_t(cellFlagsIn(config.cells, cell)),
                      key = uint8_t(cellKeyIn(config.cells, cell));
            const std::string label = labels.label({c, r});
            if (flags == 0 && key == 0 && label.empty()) continue;
            Json entry;
            entry["column"] = c;
            entry["row"] = r;
            if (!label.empty()) entry["label"] = cp437ToUtf8(label);
            if (flags == 0 && key == 0) {
                cells.push_back(entry);
                continue;
            }
            // A key by its name, so that a cell is changed by its name alone;
            // by number only where no name is.
            if (const char* name = keyName(key))
                entry["key"] = name;
            else
                entry["key_number"] = key;
            Json mods = Json::array();
            if (flags & kModCtrl) mods.push_back("Ctrl");
            if (flags & kModAlt) mods.push_back("Alt");
            if (flags & kModShift) mods.push_back("Shift");
            entry["modifiers"] = mods;
            // Flags of 13 (8 + 4 + 1) give two modifiers and other_flags 8; the import refuses
            // modifier bits in this field.
            const int other = flags & ~(kModCtrl | kModAlt | kModShift);
            if (other != 0) entry["other_flags"] = other;
            cells.push_back(entry);
        }
    doc["cells"] = cells;

    uint8_t used[kImageSize], fresh[kImageSize];
    imageUsedBits(config, used);
    freshImage(config, fresh);
    Json others = Json::object();
    for (int i = 0; i < kImageSize; ++i) {
        const int kept = image[i] & ~used[i];
        // With image byte 0xA5, used bits 0x0F and a fresh byte of 0, kept is 0xA0 and 160 is
        // written. A kept value of 0 is written too where the fresh image has bits set, or the
        // import would leave those set.
        if (kept != (fresh[i] & ~used[i])) others[std::to_string(i)] = kept;
    }
    doc["other_bytes"] = others;
    return layout(doc);
}
