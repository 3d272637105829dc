/*
 * Puts into words what went wrong when an image was read, loaded or saved, and what is doubtful in
 * a loaded configuration. The faults, pin clashes and file results are found elsewhere and only
 * phrased here; repeated keys are searched for here, and the warnings are built from that search.
 * An empty string or list means there is nothing to report.
 */
#include "img/image_problems.h"

#include "core/config_model.h"
#include "core/config_state.h"
#include "core/device_image.h"
#include "img/names.h"

#include <cstring>

std::string readProblem(const ImageRead& read)
{
    switch (read.status) {
    case ImageRead::Read: return "";
    case ImageRead::CannotOpen: return std::strerror(read.error);
    case ImageRead::NoLength: return "its length cannot be read";
    case ImageRead::WrongLength:
        // Here only the limit is named, and the length field is not used.
        if (read.moreThan) return "more than " + std::to_string(kImageSize) + " bytes long";
        return std::to_string(read.length) + " bytes long, not " + std::to_string(kImageSize);
    case ImageRead::CannotRead: return "cannot be read";
    }
    return "";
}

std::vector<std::string> loadProblems(const uint8_t* image)
{
    std::vector<std::string> problems;
    // Read as signed bytes, so a count byte of 0xFF is reported as -1, not 255.
    const int rows = int8_t(image[kRowsAt]), cols = int8_t(image[kColsAt]);
    const std::string limits = ", out of limits (1 to " + std::to_string(kMaxCount) + ")";
    for (const ImageFault& f : imageFaults(image)) {
        switch (f.kind) {
        case ImageFault::ColumnCount: problems.push_back(std::to_string(cols) + " columns" + limits); break;
        case ImageFault::RowCount: problems.push_back(std::to_string(rows) + " rows" + limits); break;
        case ImageFault::CountsTogether:
            problems.push_back(std::to_string(rows) + " rows and " + std::to_string(cols)
                               + " columns, more than the " + std::to_string(kPins) + " pins of the header");
            break;
        case ImageFault::PinOffHeader: {
            // The pin list holds the columns' pins first and the rows' right after them. With 4
            // columns, index 3 is column 4 and index 4 is row 1.
            const int i = f.address - kPinListAt;
            const std::string who =
                i < cols ? "column " + std::to_string(i + 1) : "row " + std::to_string(i - cols + 1);
            problems.push_back(who + " is on pin byte " + std::to_string(f.value)
                               + ", off the header (A to X)");
            break;
        }
        }
    }
    return problems;
}

std::vector<std::string> loadProblems(const ImageLoad& load)
{
    // A failed read is the only problem returned, and the image bytes are not looked at.
    if (load.read.status != ImageRead::Read) return {readProblem(load.read)};
    return loadProblems(load.image.data());
}

std::vector<std::string> pinProblems(const ConfigState& config)
{
    std::vector<std::string> problems;
    for (const PinClash& clash : pinClashes(config)) {
        std::vector<std::string> users;
        for (const int col : clash.columns) users.push_back("column " + std::to_string(col));
        for (const int row : clash.rows) users.push_back("row " + std::to_string(row));
        problems.push_back(listed(users) + " are on the same pin, " + pinText(clash.pin));
    }
    return problems;
}

std::vector<SameKey> sameKeys(const ConfigState& config)
{
    // The first cell of each key and modifiers: [modifiers][key byte]. Cells
    // whose column and row share their pins (pins that collide) are one
    // position of the matrix, and never each other's repeat.
    struct At {
        int col = 0, row = 0, slot = 0;
    };
    constexpr int kMods = kModCtrl | kModAlt | kModShift;
    // One row for each value the masked modifiers can take and one entry for each key byte, so
    // neither index can run past the table. The zeroed entries matter: column 0 means not seen
    // yet, as real columns start at 1.
    At first[kMods + 1][256] = {};
    std::vector<SameKey> same;
    for (int c = 1; c <= withinPinTables(config.cols); ++c)
        for (int r = 1; r <= withinPinTables(config.rows); ++r) {
            const int cell = cellIndex(config, c, r), key = uint8_t(cellKeyIn(config.cells, cell));
            // Flag bits outside these three modifiers are dropped, so cells that differ only in
            // them count as having the same key.
            const int mods = cellFlagsIn(config.cells, cell) & kMods, slot = cellSlot(config, c - 1, r - 1);
            if (key == 0) continue;
            At& at = first[mods][key];
            // The first cell met, going down each column in turn, stays the reference. If cells 1,
            // 2 and 3 of a column share a key in different slots, the result pairs 2 with 1 and 3
            // with 1, never 3 with 2.
            if (at.col == 0)
                at = {c, r, slot};
            else if (slot != at.slot)
                same.push_back({c, r, at.col, at.row, mods, key});
        }
    return same;
}

std::vector<std::string> sameKeyWarnings(const ConfigState& config)
{
    std::vector<std::string> warnings;
    for (const SameKey& s : sameKeys(config))
        warnings.push_back(positionText(s.col, s.row) + " has the same key as "
                           + positionText(s.firstCol, s.firstRow) + ": " + cellText(s.mods, s.key));
    return warnings;
}

std::string saveProblem(const FileSave& save)
{
    // The two failures leave the switch to share the ending below, which adds the system's reason
    // only when an error number was kept.
    switch (save.result) {
    case SaveResult::Saved: return "";
    case SaveResult::Exists: return "already exists";
    case SaveResult::CannotCreate:
    case SaveResult::WriteFailed: break;
    }
    const char* what = save.result == SaveResult::CannotCreate ? "cannot be created" : "cannot be written";
    return save.error ? std::string(what) + ": " + std::strerror(save.error) : what;
}
