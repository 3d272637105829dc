#include "img/json_import.h"

#include "core/config_model.h"
#include "core/config_state.h"
#include "core/device_image.h"
#include "core/key_catalogue.h"
#include "core/labels_text.h"
#include "img/json_export.h"
#include "img/json_lines.h"
#include "img/key_suggestions.h"
#include "img/labels_warnings.h"
#include "img/names.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

using Json = nlohmann::json;

namespace {

// The C1 control character (U+0080 to U+009F) that starts at text[i], in
// UTF-8, or -1.
int c1At(const std::string& text, size_t i)
{
    // These characters are two bytes, 0xC2 and then the code itself: U+0085 is C2 85. The length
    // test keeps a 0xC2 at the very end from reading past the text.
    if (uint8_t(text[i]) != 0xC2 || i + 1 >= text.size()) return -1;
    const auto next = uint8_t(text[i + 1]);
    return next >= 0x80 && next <= 0x9F ? next : -1;
}

// JSON text with DEL and the C1 control characters escaped as the library
// escapes those below 32, so that no text from the input can act on the
// terminal that shows a message.
std::string controlsEscaped(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const int c1 = c1At(text, i);
        if (c1 < 0 && text[i] != 0x7F) {
            out += text[i];
            continue;
        }
        char escape[16];
        std::snprintf(escape, sizeof escape, "\\u%04x", c1 < 0 ? 0x7F : c1);
        out += escape;
        // An escaped C1 character took two bytes, so the second is skipped; DEL took one.
        i += c1 < 0 ? 0 : 1;
    }
    return out;
}

// A value as a message quotes it: scalars as JSON text, cut short when long;
// a list or an object by its kind, since it may nest deeper than printing can
// follow.
std::string shown(const Json& v)
{
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    constexpr size_t kLongest = 40;
    std::string text = v.dump();
    if (text.size() > kLongest) {
        // The byte at the cut is the first one dropped. If a two-byte character fills bytes 39 and
        // 40, byte 40 is a continuation byte and the cut moves back to 39, dropping the character
        // whole.
        size_t cut = kLongest;
        while (cut > 0 && (uint8_t(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 character
        text = text.substr(0, cut) + "...";
    }
    return controlsEscaped(text);
}

// A field's name as given, or quoted with its control characters escaped.
std::string fieldName(const std::string& name)
{
    // An ordinary name comes back without quotes, so paths in messages stay readable.
    for (size_t i = 0; i < name.size(); ++i)
        if (uint8_t(name[i]) < 0x20 || name[i] == 0x7F || c1At(name, i) >= 0)
            return controlsEscaped(Json(name).dump());
    return name;
}

const struct {
    const char* name;
    int flag;
} kModifierNames[] = {{"Ctrl", kModCtrl}, {"Alt", kModAlt}, {"Shift", kModShift}};

struct Checker {
    std::vector<std::string>& errors;
    std::vector<int> lines;  // where each element of "cells" begins
    void fail(const std::string& field, const std::string& what) { errors.push_back(field + ": " + what); }

    // " (line 12)" for element i of "cells", where its line is known.
    std::string lineOf(size_t i) const
    {
        return i < lines.size() ? " (line " + std::to_string(lines[i]) + ")" : "";
    }
    // Element i of "cells" as a message names it: by its column and row where
    // both are given and could be a place of a matrix ("column 3, row 2
    // (line 12)"), else by its place in the list ("cells[4] (line 13)").
    std::string cellName(const Json& cell, size_t i) const
    {
        auto place = [&](const char* field) {
            const Json* v = cell.is_object() && cell.contains(field) ? &cell[field] : nullptr;
            return v && v->is_number_integer() && *v >= 1 && *v <= kMaxCount ? v->get<int>() : 0;
        };
        const int col = place("column"), row = place("row");
        return (col && row ? positionText(col, row) : "cells[" + std::to_string(i) + "]") + lineOf(i);
    }

    // A whole number from lo to hi; false (with a message) otherwise.
    bool number(const Json& v, const std::string& field, int64_t lo, int64_t hi, int& out)
    {
        // A number written with a fraction or exponent, even 8.0, is not an integer to the library
        // and is refused.
        if (!v.is_number_integer()) {
            fail(field, "expected a whole number");
            return false;
        }
        // Values above INT64_MAX are capped rather than converted, since they would turn negative:
        // 18446744073709551615 becomes INT64_MAX and fails the upper limit. The message prints the
        // value as given.
        const int64_t n = v.is_number_unsigned() ? int64_t(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX))
                                                 : v.get<int64_t>();
        if (n < lo || n > hi) {
            fail(field,
                 v.dump() + " is out of limits (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
            return false;
        }
        // The narrowing loses nothing as long as the limits passed in fit an int. On failure out
        // keeps its old value.
        out = int(n);
        return true;
    }

    // The field of the object, or null (with a message) when it has none.
    const Json* required(const Json& object, const char* field)
    {
        if (object.contains(field)) return &object[field];
        fail(field, "missing");
        return nullptr;
    }

    void onlyFields(const Json& object, const std::string& where, std::initializer_list<const char*> known)
    {
        for (const auto& [name, value] : object.items()) {
            bool ok = false;
            for (const char* k : known) ok = ok || name == k;
            if (!ok) fail(where.empty() ? fieldName(name) : where + ": " + fieldName(name), "unknown field");
        }
    }

    // Pin letters "A" to "X", one per column or row.
    bool pins(const Json& v, const std::string& field, int count, int8_t* out)
    {
        if (!v.is_array()) {
            fail(field, "expected a list of pin letters");
            return false;
        }
        // A count of 0 means the counts themselves were faulty; the letters are then checked, but
        // not how many there are.
        if (count > 0 && int(v.size()) != count) {
            fail(field, std::to_string(v.size()) + " pins for " + std::to_string(count));
            return false;
        }
        bool ok = true;
        // The second limit protects out, which has room for kPins entries, when the list is longer
        // and no count was there to refuse it.
        for (size_t i = 0; i < v.size() && i < size_t(kPins); ++i) {
            const std::string name = field + "[" + std::to_string(i) + "]";
            // Anything but a string becomes empty text and so fails the letter test below.
            // Lower-case letters fail it too.
            const std::string letter = v[i].is_string() ? v[i].get<std::string>() : "";
            if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'X') {
                fail(name, shown(v[i]) + " is not a pin of the header (A to X)");
                ok = false;
                continue;
            }
            out[i] = int8_t(pinOfLetter(letter[0]));
        }
        return ok;
    }
};

// Where the parser stands: in a list at an element, or in an object at a field.
struct Frame {
    bool list = false;
    size_t index = 0;
    std::string field;
    std::set<std::string> fields;
};

// "cells[2].row" for the field `name` of the innermost object.
std::string pathOf(const std::vector<Frame>& frames, const std::string& name)
{
    std::string path;
    auto field = [&path](const std::string& field) {
        if (!path.empty()) path += '.';
        path += fieldName(field);
    };
    // Each frame outside the innermost adds one step. For "cells[2].row" the root object adds
    // "cells", the list adds "[2]", and the innermost object adds only the name passed in.
    for (size_t i = 1; i < frames.size(); ++i) {
        const Frame& outer = frames[i - 1];
        if (outer.list)
            path += '[' + std::to_string(outer.index) + ']';
        else
            field(outer.field);
    }
    field(name);
    return path;
}

// Notes the first field named twice in one object, by its whole path, which
// the library would otherwise take silently (the last one winning).
Json::parser_callback_t duplicateWatch(std::vector<Frame>& frames, std::string& twice)
{
    // The callback holds references, so frames and twice must live until parsing ends.
    return [&frames, &twice](int, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        auto elementDone = [&] {
            if (!frames.empty() && frames.back().list) ++frames.back().index;
        };
        switch (event) {
        case E::object_start: frames.emplace_back().list = false; break;
        case E::array_start: frames.emplace_back().list = true; break;
        case E::key:
            if (!frames.empty()) {
                const std::string name = parsed.get<std::string>();
                // The set refuses a name it already has, which is how a repeat shows. Only the
                // first repeat of the whole text is kept.
                if (!frames.back().fields.insert(name).second && twice.empty()) twice = pathOf(frames, name);
                frames.back().field = name;
            }
            break;
        case E::object_end:
        case E::array_end:
            // The closed level goes first, so that elementDone advances the list around it and not
            // the list that just ended. After the root closes no frame is left, which elementDone
            // allows for.
            if (!frames.empty()) frames.pop_back();
            elementDone();
            break;
        case E::value: elementDone(); break;
        }
        // True keeps every parsed value; the callback only watches.
        return true;
    };
}

// The library's message without its "[json.exception...] " prefix.
std::string plain(const char* what)
{
    std::string text = what;
    // "[json.exception.parse_error.101] parse error ..." becomes "parse error ...".
    const auto end = text.find("] ");
    return controlsEscaped(text[0] == '[' && end != std::string::npos ? text.substr(end + 2) : text);
}

// What the text gives, field by field, as far as it is valid.
struct Fields {
    ConfigState config = defaultConfigState();  // counts, typematic, pins and cells given
    bool counts = false;  // both counts valid, together within the header
    int givenAt[kCells];  // the place in "cells" that gave each cell, or -1
    int others[kImageSize];  // "other_bytes" by offset, or -1
    Labels labels;
    Fields()
    {
        std::fill(std::begin(givenAt), std::end(givenAt), -1);
        std::fill(std::begin(others), std::end(others), -1);
    }
};

// Where two columns (or two rows) are on one pin, their cells share the
// image's slots, and the file keeps the later of each pair: a warning for
// every cell given with another key, which the file then loses.
void lostCells(const ConfigState& config, const int* givenAt, const Checker& check,
               std::vector<std::string>& warnings)
{
    const int rows = config.rows, cols = config.cols;
    const int8_t* cells = config.cells;
    int keptFrom[kCells];
    std::fill(std::begin(keptFrom), std::end(keptFrom), -1);
    for (int i = 0; i < cols; ++i)  // in the order the image is built in
        for (int j = 0; j < rows; ++j) keptFrom[cellSlot(config, i, j)] = i * rows + j;
    auto where = [rows](int cell) { return positionText(cell / rows + 1, cell % rows + 1); };
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
            const int cell = i * rows + j, kept = keptFrom[cellSlot(config, i, j)];
            const std::string text = cellText(uint8_t(cells[2 * cell]), uint8_t(cells[2 * cell + 1]));
            const bool same =
                cells[2 * cell] == cells[2 * kept] && cells[2 * cell + 1] == cells[2 * kept + 1];
            if (givenAt[cell] < 0 || text.empty() || same) continue;
            warnings.push_back(where(cell) + check.lineOf(size_t(givenAt[cell])) + ": " + text
                               + " is lost: it is on the same pins as " + where(kept)
                               + ", and the file keeps one key for both");
        }
}

// A path the duplicate watch gave, "cells[1].row", with the cell named as
// the cells' messages name it: "column 2, row 2 (line 10): row".
std::string cellPath(const Json& doc, const std::string& path, const Checker& check)
{
    const std::string start = "cells[";
    const size_t close = path.find("].");
    if (path.rfind(start, 0) != 0 || close == std::string::npos || !doc.contains("cells")) return path;
    // A field of the top object may itself be named "cells[x].y".
    const std::string index = path.substr(start.size(), close - start.size());
    if (index.empty() || index.size() > 6 || index.find_first_not_of("0123456789") != std::string::npos)
        return path;
    const size_t i = std::stoul(index);
    const Json& cells = doc["cells"];
    if (!cells.is_array() || i >= cells.size()) return path;
    return check.cellName(cells[i], i) + ": " + path.substr(close + 2);
}

// The text parsed: an object, each of its fields once. False (with the
// faults) when it is not.
bool parsed(const std::string& text, Json& doc, Checker& check)
{
    std::vector<Frame> frames;
    std::string twice;
    try {
        doc = Json::parse(text, duplicateWatch(frames, twice));
    } catch (const Json::exception& e) {  // also a number beyond any double
        // The usual mistake: the configuration file itself given for its text.
        check.errors.push_back(text.size() == size_t(kImageSize)
                                   ? "a configuration file, not JSON: try vex8img export"
                                   : plain(e.what()));
        return false;
    }
    if (!doc.is_object()) {
        check.errors.push_back("expected an object of fields");
        return false;
    }
    check.lines = cellLines(text);
    if (!twice.empty()) check.fail(cellPath(doc, twice, check), "given more than once");
    check.onlyFields(doc, "",
                     {"format", "version", "rows", "columns", "typematic", "column_pins", "row_pins", "cells",
                      "other_bytes"});
    if (const Json* f = check.required(doc, "format"); f && *f != kJsonFormat)
        check.fail("format", shown(*f) + " is not \"" + std::string(kJsonFormat) + "\"");
    if (const Json* v = check.required(doc, "version"); v && *v != kJsonVersion)
        check.fail("version", shown(*v) + " is not " + std::to_string(kJsonVersion));
    return true;
}

void importCounts(const Json& doc, Checker& check, Fields& out)
{
    int rows = 0, cols = 0;
    const Json* r = check.required(doc, "rows");
    const Json* c = check.required(doc, "columns");
    bool counts = r && check.number(*r, "rows", 1, kMaxCount, rows);
    counts = (c && check.number(*c, "columns", 1, kMaxCount, cols)) && counts;
    if (counts && rows + cols > kPins) {
        check.fail("rows",
                   std::to_string(rows) + " rows and " + std::to_string(cols) + " columns are more than the "
                       + std::to_string(kPins) + " pins of the header");
        counts = false;
    }
    out.config.rows = int16_t(rows);
    out.config.cols = int16_t(cols);
    out.counts = counts;
}

void importTypematic(const Json& doc, Checker& check, Fields& out)
{
    if (const Json* t = check.required(doc, "typematic")) {
        if (t->is_boolean())
            out.config.typematic = t->get<bool>() ? 1 : 0;
        else
            check.fail("typematic", "expected true or false");
    }
}

// Each pin once, or a warning where it was taken before: the editor loads
// such a file, and refuses only to save it until it is mended.
void pinWarnings(const ConfigState& config, std::vector<std::string>& warnings)
{
    std::string owner[kPins + 1];
    for (int i = 0; i < config.cols + config.rows; ++i) {
        const bool isCol = i < config.cols;
        const int n = isCol ? i + 1 : i - config.cols + 1;
        const int pin = isCol ? config.colPins[i] : config.rowPins[i - config.cols];
        const std::string who = (isCol ? "column " : "row ") + std::to_string(n);
        if (!owner[pin].empty())
            warnings.push_back((isCol ? "column_pins[" : "row_pins[") + std::to_string(n - 1) + "]: pin "
                               + pinText(pin) + " is already taken by " + owner[pin]);
        else
            owner[pin] = who;
    }
}

void importPins(const Json& doc, Checker& check, Fields& out, std::vector<std::string>& warnings)
{
    ConfigState& config = out.config;
    const Json* cp = check.required(doc, "column_pins");
    const Json* rp = check.required(doc, "row_pins");
    bool pins = cp && check.pins(*cp, "column_pins", out.counts ? config.cols : 0, config.colPins);
    pins = (rp && check.pins(*rp, "row_pins", out.counts ? config.rows : 0, config.rowPins)) && pins;
    if (out.counts && pins) pinWarnings(config, warnings);
}

// A cell's column and row, within the counts and given once; false (with a
// message) otherwise.
bool cellPlace(const Json& cell, const std::string& at, Checker& check, const Fields& fields,
               std::map<std::pair<int, int>, size_t>& seen, size_t i, int& col, int& row)
{
    if (!cell.contains("column") || !cell.contains("row")) {
        check.fail(at, "needs a column and a row");
        return false;
    }
    bool ok = check.number(cell["column"], at + ": column", 1, kMaxCount, col);
    ok = check.number(cell["row"], at + ": row", 1, kMaxCount, row) && ok;
    const int cols = fields.config.cols, rows = fields.config.rows;
    if (ok && fields.counts && (col > cols || row > rows)) {
        check.fail(at,
                   "outside the matrix of " + std::to_string(cols) + " columns and " + std::to_string(rows)
                       + " rows");
        ok = false;
    }
    if (ok) {
        const auto [first, fresh] = seen.insert({{col, row}, i});
        if (!fresh) {
            const size_t f = first->second;
            check.fail(
                at,
                "given more than once"
                    + (f < check.lines.size() ? ", first on line " + std::to_string(check.lines[f]) : ""));
            ok = false;
        }
    }
    return ok;
}

// A cell's key by name, by number or both, agreeing; 0 for none. False (with
// a message) when they do not agree or are not keys.
bool cellKeyGiven(const Json& cell, const std::string& at, Checker& check, int& key)
{
    bool ok = true;
    int byName = -1, byNumber = -1;
    if (cell.contains("key")) {
        const Json& k = cell["key"];
        if (k.is_string()) {
            byName = keyByName(k.get<std::string>());
            if (byName == 0) {
                const std::vector<std::string> near = nearestKeyNames(k.get<std::string>());
                check.fail(at + ": key",
                           "unknown key name " + shown(k)
                               + (near.empty() ? "" : ": did you mean " + listed(near, " or ") + "?"));
                ok = false;
            }
        } else if (k.is_number()) {
            ok = check.number(k, at + ": key", 0, 255, byNumber);
        } else if (!k.is_null()) {
            check.fail(at + ": key", "expected a key name or number");
            ok = false;
        }
    }
    if (cell.contains("key_number")) {
        int n = 0;
        if (check.number(cell["key_number"], at + ": key_number", 0, 255, n)) {
            if (byNumber >= 0 && byNumber != n) {
                check.fail(at + ": key_number",
                           std::to_string(n) + " is not the key " + std::to_string(byNumber));
                ok = false;
            }
            byNumber = n;
        } else {
            ok = false;
        }
    }
    if (byName > 0 && byNumber >= 0 && byName != byNumber) {
        check.fail(at + ": key_number",
                   std::to_string(byNumber) + " is not the key " + shown(cell["key"]) + " ("
                       + std::to_string(byName) + ")");
        ok = false;
    }
    key = byName > 0 ? byName : (byNumber > 0 ? byNumber : 0);
    return ok;
}

// A cell's flags byte: its modifiers by name, each once, and the other bits.
bool cellFlagsGiven(const Json& cell, const std::string& at, Checker& check, int& flags)
{
    bool ok = true;
    if (cell.contains("modifiers")) {
        const Json& m = cell["modifiers"];
        if (!m.is_array()) {
            check.fail(at + ": modifiers", "expected a list of Ctrl, Alt and Shift");
            ok = false;
        }
        for (size_t j = 0; m.is_array() && j < m.size(); ++j) {
            const std::string given = m[j].is_string() ? m[j].get<std::string>() : "";
            int flag = 0;
            const char* name = "";
            for (const auto& modifier : kModifierNames)
                if (equalInAnyCase(given, modifier.name)) name = modifier.name, flag = modifier.flag;
            const std::string field = at + ": modifiers[" + std::to_string(j) + "]";
            if (flag == 0)
                check.fail(field, shown(m[j]) + " is not Ctrl, Alt or Shift");
            else if (flags & flag)
                check.fail(field, std::string(name) + " is given more than once");
            ok = ok && flag != 0 && !(flags & flag);
            flags |= flag;
        }
    }
    if (cell.contains("other_flags")) {
        int other = 0;
        if (!check.number(cell["other_flags"], at + ": other_flags", 0, 255, other)) {
            ok = false;
        } else if (other & (kModCtrl | kModAlt | kModShift)) {
            check.fail(at + ": other_flags", std::to_string(other) + " holds modifier bits (1, 2, 4)");
            ok = false;
        }
        flags |= other;
    }
    return ok;
}

// A cell's label, when it has one, into the labels; false (with a message)
// when it cannot be a label. One too long is cut, with a warning.
bool cellLabelGiven(const Json& cell, const std::string& at, Checker& check, CellPlace place, Labels& labels,
                    std::vector<std::string>& warnings)
{
    if (!cell.contains("label")) return true;
    const Json& given = cell["label"];
    std::string cp437;
    LabelsWarning::Kind why = LabelsWarning::NotCodePage437;
    if (!given.is_string() || !labelFromUtf8(given.get<std::string>(), cp437, why)) {
        check.fail(at + ": label", given.is_string() ? labelsWarningWhat({why, 0}) : "expected text");
        return false;
    }
    if (withoutBlanks(cp437).size() > size_t(kLabelLength))
        warnings.push_back(at + ": label: " + labelsWarningWhat({LabelsWarning::Cut, 0}));
    labels.setLabel(place, cp437);
    return true;
}

void importCells(const Json& doc, Checker& check, Fields& out, std::vector<std::string>& warnings)
{
    const Json* list = check.required(doc, "cells");
    if (!list) return;
    if (!list->is_array()) check.fail("cells", "expected a list of cells");
    std::map<std::pair<int, int>, size_t> seen;  // each place and the element that gave it
    for (size_t i = 0; list->is_array() && i < list->size(); ++i) {
        const Json& cell = (*list)[i];
        const std::string at = check.cellName(cell, i);
        if (!cell.is_object()) {
            check.fail(at, "expected an object");
            continue;
        }
        check.onlyFields(cell, at,
                         {"column", "row", "label", "key", "key_number", "modifiers", "other_flags"});
        int col = 0, row = 0, key = 0, flags = 0;
        bool ok = cellPlace(cell, at, check, out, seen, i, col, row);
        ok = cellKeyGiven(cell, at, check, key) && ok;
        ok = cellFlagsGiven(cell, at, check, flags) && ok;
        // A label is checked whatever else is wrong with its cell, and kept only where all is right.
        Labels unkept;
        ok = cellLabelGiven(cell, at, check, {col, row}, ok ? out.labels : unkept, warnings) && ok;
        if (ok && out.counts) {
            const int index = cellIndex(out.config, col, row);
            out.givenAt[index] = int(i);
            out.config.cells[2 * index] = int8_t(flags);
            out.config.cells[2 * index + 1] = int8_t(key);
        }
    }
}

void importOtherBytes(const Json& doc, Checker& check, Fields& out)
{
    if (!doc.contains("other_bytes")) return;
    const Json& o = doc["other_bytes"];
    if (!o.is_object()) check.fail("other_bytes", "expected an object of offset: value");
    for (auto it = o.begin(); o.is_object() && it != o.end(); ++it) {
        const std::string field = "other_bytes." + fieldName(it.key());
        const std::string& key = it.key();
        const bool digits =
            !key.empty() && key.size() <= 3 && key.find_first_not_of("0123456789") == std::string::npos;
        const int offset = digits ? std::stoi(key) : -1;
        if (offset < 0 || offset >= kImageSize || (key.size() > 1 && key[0] == '0')) {
            check.fail(field, "not an offset of the image (0 to " + std::to_string(kImageSize - 1) + ")");
            continue;
        }
        int value = 0;
        if (check.number(it.value(), field, 0, 255, value)) out.others[offset] = value;
    }
}

// The image of the fields, the other bytes on the bits the configuration does
// not use; false (with a message for each other byte on a bit it uses) when
// there is none.
bool built(const Fields& fields, Checker& check, uint8_t* image)
{
    uint8_t used[kImageSize];
    imageUsedBits(fields.config, used);
    freshImage(fields.config, image);
    for (int i = 0; i < kImageSize; ++i) {
        const int other = fields.others[i];
        if (other < 0) continue;
        if (other & used[i]) {
            check.fail("other_bytes." + std::to_string(i),
                       used[i] == 0xFF ? "byte " + std::to_string(i) + " holds the configuration in use"
                                       : "bits " + std::to_string(other & used[i]) + " of byte "
                               + std::to_string(i) + " hold the configuration in use");
            continue;
        }
        image[i] = uint8_t((image[i] & used[i]) | other);
    }
    return check.errors.empty();
}

// importJson's work, with the faults collected in `errors`; true when there is none.
bool importInto(const std::string& text, uint8_t* image, std::vector<std::string>& errors,
                std::vector<std::string>& warnings, Labels& labels)
{
    Checker check{errors, {}};
    Json doc;
    if (!parsed(text, doc, check)) return false;
    Fields fields;
    importCounts(doc, check, fields);
    importTypematic(doc, check, fields);
    importPins(doc, check, fields, warnings);
    importCells(doc, check, fields, warnings);
    importOtherBytes(doc, check, fields);
    if (!errors.empty()) return false;
    lostCells(fields.config, fields.givenAt, check, warnings);
    uint8_t made[kImageSize];
    if (!built(fields, check, made)) return false;
    std::memcpy(image, made, kImageSize);
    labels = fields.labels;
    return true;
}

}  // namespace

std::vector<std::string> importJson(const std::string& text, uint8_t* image,
                                    std::vector<std::string>* warnings, Labels* labels)
{
    std::vector<std::string> errors, noted;
    Labels made;
    if (importInto(text, image, errors, noted, made) && labels) *labels = made;
    if (warnings) *warnings = std::move(noted);
    return errors;
}
