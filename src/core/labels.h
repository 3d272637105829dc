// Labels: the panel's own names for its switches ("P1 Fire 1", "Coin 2"), one
// per matrix cell at most. The 512-byte image has no room for them; they live
// in a text file beside the configuration file (labels_text.h, labels_file.h).
#pragma once
#include <compare>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A matrix cell by its column and row, both from 1.
struct CellPlace {
    int column = 0, row = 0;
    auto operator<=>(const CellPlace&) const = default;
};

// The most code page 437 characters a label holds.
constexpr int kLabelLength = 24;

// The text without the blanks at its ends.
std::string_view withoutBlanks(std::string_view text);
// A text made fit to be a label: code 0 dropped, blanks taken off both ends,
// cut to kLabelLength characters and the blanks the cut leaves at its end
// taken off too. Code page 437 in, code page 437 out.
std::string fitLabel(std::string_view cp437);

// Column, row -> label, for every cell of the largest matrix (columns and
// rows 1 to 23), whether the counts in use reach it or not: a label stays
// with its cell as a key does.
class Labels {
public:
    // The cell's label (code page 437); empty when it has none.
    std::string label(CellPlace cell) const;
    // Gives the cell the label, made fit (fitLabel); one that comes out empty
    // takes the cell's label away. A cell outside the largest matrix is left
    // alone. True when the cell's label changed.
    bool setLabel(CellPlace cell, std::string_view cp437);
    bool empty() const { return labels_.empty(); }
    // The labels of the cells of a matrix of that many columns and rows.
    Labels within(int columns, int rows) const;
    // Every label, by column and then row.
    const std::map<CellPlace, std::string>& all() const { return labels_; }
    bool operator==(const Labels&) const = default;

private:
    std::map<CellPlace, std::string> labels_;
};

// A cell whose label differs between two sets of labels: what it was (empty:
// none) and what it became.
struct LabelChange {
    CellPlace cell;
    std::string before, after;
    bool operator==(const LabelChange&) const = default;
};
// Every such cell, by column and then row.
std::vector<LabelChange> labelChanges(const Labels& before, const Labels& after);

// Whether a column and row name a cell of the largest matrix.
bool withinLargestMatrix(CellPlace cell);
