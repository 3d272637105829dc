/*
 * Puts the warnings about a labels file into words: one function words the fault, a second sets
 * the line number before it, and a third finds labels for cells beyond the configuration's own
 * counts.
 */
#include "img/labels_warnings.h"

#include "core/config_model.h"
#include "core/labels_file.h"
#include "img/names.h"

#include <map>

std::string labelsWarningWhat(const LabelsWarning& w)
{
    const std::string range = " is not one of 1 to " + std::to_string(kMaxCount);
    switch (w.kind) {
    case LabelsWarning::NotAPlace: return "not a column,row and a label";
    case LabelsWarning::ColumnOutside: return "column " + w.number + range;
    case LabelsWarning::RowOutside: return "row " + w.number + range;
    case LabelsWarning::NoLabel: return "no label after the column and row";
    case LabelsWarning::ControlCharacter: return "a control character in the label";
    case LabelsWarning::NotCodePage437:
        return "the label is not UTF-8 or has a character that code page 437 lacks";
    case LabelsWarning::Cut:
        return "the label is longer than " + std::to_string(kLabelLength) + " characters: cut";
    case LabelsWarning::SecondLabel:
        // The message belongs to the later line and points back to the first, since the later
        // label is the one kept.
        return "a second label for " + positionText(w.cell.column, w.cell.row) + " (the first is on line "
            + std::to_string(w.firstLine) + "): this one counts";
    case LabelsWarning::TooLong:
        return "the file goes on past " + std::to_string(kLabelsFileLimit) + " bytes: not read from here on";
    }
    // The cases above all return, so this serves only a value that none of them names.
    return {};
}

std::string labelsWarningText(const LabelsWarning& warning)
{
    return "line " + std::to_string(warning.line) + ": " + labelsWarningWhat(warning);
}

std::vector<std::string> labelsOutsideMatrix(const LabelsText& text, const ConfigState& config)
{
    // Keyed by line number, so the messages come out in the order of the file's lines, whatever
    // the order of `text.lines`.
    std::map<int, std::string> byLine;
    // Columns and rows count from 1: with 12 columns, column 12 is inside and 13 is not.
    for (const auto& [cell, line] : text.lines)
        if (cell.column > config.cols || cell.row > config.rows)
            byLine[line] = "line " + std::to_string(line) + ": " + positionText(cell.column, cell.row)
                + " is outside the matrix of " + std::to_string(config.cols) + " columns and "
                + std::to_string(config.rows) + " rows";
    std::vector<std::string> out;
    for (auto& [line, warning] : byLine) out.push_back(std::move(warning));
    return out;
}
