/*
 * Draws the matrix as plain text, split into blocks of neighbouring columns so that the lines can
 * keep to a given width. Each block first measures its columns, then wraps every cell's text to
 * its column's width, and last prints row by row, giving a row as many lines as its tallest cell
 * needs.
 */
#include "img/chart.h"

#include "core/config_state.h"
#include "img/names.h"
#include "img/wrap.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kGap = 2;  // between two columns; 1 between the row labels and the first

std::string label(int number, int pin) { return std::to_string(number) + " " + pinText(pin); }

void trimRight(std::string& line)
{
    while (!line.empty() && line.back() == ' ') line.pop_back();
}

// Only ever lengthens the line: one that already reaches `to` is left as it is.
void pad(std::string& line, size_t to)
{
    if (line.size() < to) line.append(to - line.size(), ' ');
}

std::string block(const ConfigState& config, int first, int last, size_t labelWidth, int width)
{
    const int count = last - first + 1;
    // Every column gets its widest text, up to an equal share of the line.
    const int share = (width - int(labelWidth) - 1 + kGap) / count - kGap;
    std::vector<size_t> widths;
    std::vector<std::vector<std::string>> texts;  // [column][row]
    for (int c = first; c <= last; ++c) {
        std::vector<std::string> column;
        size_t w = label(c, config.colPins[c - 1]).size();
        for (int r = 1; r <= config.rows; ++r) {
            const int cell = cellIndex(config, c, r);
            column.push_back(cellText(cellFlagsIn(config.cells, cell), cellKeyIn(config.cells, cell)));
            w = std::max(w, column.back().size());
        }
        // A narrow width can bring the share to zero or below; at least 1 is kept so that the
        // conversion to size_t and the wrapping get a positive width.
        widths.push_back(std::min(w, size_t(std::max(share, 1))));
        texts.push_back(std::move(column));
    }

    std::string out;
    // With labels of 4 and widths 6 and 5, the columns start at offsets 5, 13 and 20.
    auto startOfColumn = [&](int k) {
        size_t at = labelWidth + 1;
        for (int i = 0; i < k; ++i) at += widths[size_t(i)] + kGap;
        return at;
    };
    std::string head;
    for (int k = 0; k < count; ++k) {
        pad(head, startOfColumn(k));
        head += label(first + k, config.colPins[first + k - 1]);
    }
    out += head + "\n";

    // Indexed by row, then column within the block, then line of the wrapped text.
    std::vector<std::vector<std::vector<std::string>>> lines(static_cast<size_t>(config.rows));
    // Starting at 1 gives a row whose cells are all empty its labelled line.
    std::vector<size_t> heights(size_t(config.rows), 1);  // the lines each row takes
    for (int r = 0; r < config.rows; ++r)
        for (int k = 0; k < count; ++k) {
            lines[size_t(r)].push_back(wrapped(texts[size_t(k)][size_t(r)], double(widths[size_t(k)])));
            heights[size_t(r)] = std::max(heights[size_t(r)], lines[size_t(r)].back().size());
        }
    for (int r = 0; r < config.rows; ++r) {
        const size_t height = heights[size_t(r)];
        for (size_t h = 0; h < height; ++h) {
            std::string line = h == 0 ? label(r + 1, config.rowPins[r]) : "";
            for (int k = 0; k < count; ++k) {
                const auto& cell = lines[size_t(r)][size_t(k)];
                pad(line, startOfColumn(k));
                // A cell shorter than its row adds nothing here; the next pad fills its space.
                if (h < cell.size()) line += cell[h];
            }
            trimRight(line);
            out += line + "\n";
        }
        // A row whose names wrap stands apart from its neighbours; the others
        // follow each other line by line.
        if (r + 1 < config.rows && (height > 1 || heights[size_t(r) + 1] > 1)) out += "\n";
    }
    return out;
}

}  // namespace

std::string countsLine(const ConfigState& config)
{
    const int rows = withinPinTables(config.rows), cols = withinPinTables(config.cols);
    return std::to_string(rows) + (rows == 1 ? " row, " : " rows, ") + std::to_string(cols)
        + (cols == 1 ? " column, " : " columns, ") + "typematic " + (config.typematic ? "on" : "off");
}

std::string chartText(const ConfigState& config, int width)
{
    const int rows = withinPinTables(config.rows), cols = withinPinTables(config.cols);
    std::string out = countsLine(config) + "\n";
    // Measured over all rows once, so that every block starts its first column at the same offset.
    size_t labelWidth = 0;
    for (int r = 1; r <= rows; ++r) labelWidth = std::max(labelWidth, label(r, config.rowPins[r - 1]).size());
    // The last block takes what columns remain; with no columns the chart is the counts line
    // alone.
    for (int first = 1; first <= cols; first += kChartColumnsPerBlock) {
        out += '\n';
        out += block(config, first, std::min(cols, first + kChartColumnsPerBlock - 1), labelWidth, width);
    }
    return out;
}
