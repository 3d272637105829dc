/*
 * Turns the differences between two configurations, their labels or two raw images into lines of
 * text, the first side's value before the arrow and the second's after it. The configuration and
 * label comparisons count columns and rows from 1 and name a cell through the same helper, which
 * also shows a changed pin. The byte comparison works on whole images and knows nothing of the
 * matrix.
 */
#include "img/compare.h"

#include "core/device_image.h"
#include "img/names.h"
#include "platform/console/cp437.h"

#include <algorithm>
#include <cstdio>

namespace {

// "column 3 (pin C)", "column 3 (pin C -> D)" when the pin changed.
std::string lineName(const char* what, int number, const int8_t* pinsA, int countA, const int8_t* pinsB,
                     int countB)
{
    // At least one side must have this number, or the pin stays blank. With counts 4 and 6, number
    // 5 reads only the second pin list and gives one pin without an arrow.
    std::string pins;
    if (number <= countA) pins = pinText(pinsA[number - 1]);
    if (number <= countB && (number > countA || pinsB[number - 1] != pinsA[number - 1]))
        pins += (pins.empty() ? "" : " -> ") + pinText(pinsB[number - 1]);
    return std::string(what) + " " + std::to_string(number) + " (pin " + pins + ")";
}

// The two bytes of the cell at column c, row r, or nothing outside the matrix.
bool cellOf(const ConfigState& x, int c, int r, int& flags, int& key)
{
    if (c > x.cols || r > x.rows) return false;
    // Cells lie column by column, flags byte before key byte, so the index depends on this
    // configuration's own row count: column 2, row 3 is cell 6 (bytes 12 and 13) with 4 rows, but
    // cell 7 with 5.
    const int cell = (c - 1) * x.rows + (r - 1);
    flags = uint8_t(x.cells[2 * cell]);
    key = uint8_t(x.cells[2 * cell + 1]);
    return true;
}

std::string shown(bool inside, int flags, int key)
{
    if (!inside) return "outside the matrix";
    const std::string text = cellText(flags, key);
    return text.empty() ? "empty" : text;
}

}  // namespace

std::vector<std::string> configurationDifferences(const ConfigState& a, const ConfigState& b)
{
    std::vector<std::string> out;
    if (a.rows != b.rows) out.push_back("rows: " + std::to_string(a.rows) + " -> " + std::to_string(b.rows));
    if (a.cols != b.cols)
        out.push_back("columns: " + std::to_string(a.cols) + " -> " + std::to_string(b.cols));
    // Any non-zero value counts as on, so 1 against 2 is no difference.
    if ((a.typematic != 0) != (b.typematic != 0))
        out.push_back(std::string("typematic: ") + (a.typematic ? "on" : "off") + " -> "
                      + (b.typematic ? "on" : "off"));
    for (int c = 1; c <= std::min(a.cols, b.cols); ++c)
        if (a.colPins[c - 1] != b.colPins[c - 1])
            out.push_back("column " + std::to_string(c) + ": pin " + pinText(a.colPins[c - 1]) + " -> "
                          + pinText(b.colPins[c - 1]));
    for (int r = 1; r <= std::min(a.rows, b.rows); ++r)
        if (a.rowPins[r - 1] != b.rowPins[r - 1])
            out.push_back("row " + std::to_string(r) + ": pin " + pinText(a.rowPins[r - 1]) + " -> "
                          + pinText(b.rowPins[r - 1]));
    // The larger counts reach cells that only one side has, and also corners in neither, such as
    // column 4, row 5 for 2 columns by 5 rows against 4 by 3.
    for (int c = 1; c <= std::max(a.cols, b.cols); ++c)
        for (int r = 1; r <= std::max(a.rows, b.rows); ++r) {
            // cellOf leaves these untouched outside the matrix, so they must start at zero for
            // every cell; a corner in neither matrix then compares equal and is skipped.
            int fa = 0, ka = 0, fb = 0, kb = 0;
            const bool inA = cellOf(a, c, r, fa, ka), inB = cellOf(b, c, r, fb, kb);
            if (fa == fb && ka == kb) continue;  // also an empty cell against none
            std::string from = shown(inA, fa, ka), to = shown(inB, fb, kb);
            if (from == to) {  // bits that no name shows
                from += " (flags byte " + std::to_string(fa) + ")";
                to += " (flags byte " + std::to_string(fb) + ")";
            }
            out.push_back(lineName("column", c, a.colPins, a.cols, b.colPins, b.cols) + ", "
                          + lineName("row", r, a.rowPins, a.rows, b.rowPins, b.rows) + ": " + from + " -> "
                          + to);
        }
    return out;
}

std::vector<std::string> labelDifferences(const ConfigState& a, const Labels& labelsA, const ConfigState& b,
                                          const Labels& labelsB)
{
    auto shownLabel = [](const std::string& label) {
        return label.empty() ? std::string("(none)")
                             : std::string(1, '"').append(cp437ToUtf8(label)).append(1, '"');
    };
    std::vector<std::string> out;
    // Each side is narrowed by its own counts, not by the other's.
    for (const LabelChange& change :
         labelChanges(labelsA.within(a.cols, a.rows), labelsB.within(b.cols, b.rows))) {
        const CellPlace cell = change.cell;
        out.push_back(lineName("column", cell.column, a.colPins, a.cols, b.colPins, b.cols) + ", "
                      + lineName("row", cell.row, a.rowPins, a.rows, b.rowPins, b.rows) + ": label "
                      + shownLabel(change.before) + " -> " + shownLabel(change.after));
    }
    return out;
}

std::vector<std::string> byteDifferences(const uint8_t* a, const uint8_t* b)
{
    std::vector<std::string> out;
    for (int i = 0; i < kImageSize; ++i)
        if (a[i] != b[i]) {
            // Even a ten-digit index needs only 30 characters, the ending zero included.
            char line[40];
            std::snprintf(line, sizeof line, "byte %d: 0x%02X -> 0x%02X", i, a[i], b[i]);
            out.push_back(line);
        }
    return out;
}
