/*
 * Trims and cuts text into labels, keeps them in a map ordered by cell, and compares two such
 * maps. setLabel guards what goes in: it refuses a cell outside the largest matrix and runs the
 * text through fitLabel, so no empty or overlong label is stored. labelChanges depends on the
 * map's order to walk both sets side by side.
 */
#include "core/labels.h"

#include "core/config_model.h"

std::string_view withoutBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string fitLabel(std::string_view cp437)
{
    std::string text;
    for (char c : cp437)
        if (c != 0) text += c;
    std::string_view fit = withoutBlanks(text);
    // The cut can fall just after a blank: when character 24 of a longer text is one, 23
    // characters or fewer remain.
    if (fit.size() > size_t(kLabelLength)) fit = withoutBlanks(fit.substr(0, kLabelLength));
    return std::string(fit);
}

bool withinLargestMatrix(CellPlace cell)
{
    return cell.column >= 1 && cell.column <= kMaxCount && cell.row >= 1 && cell.row <= kMaxCount;
}

std::string Labels::label(CellPlace cell) const
{
    const auto found = labels_.find(cell);
    return found == labels_.end() ? std::string() : found->second;
}

bool Labels::setLabel(CellPlace cell, std::string_view cp437)
{
    if (!withinLargestMatrix(cell)) return false;
    std::string text = fitLabel(cp437);
    const auto found = labels_.find(cell);
    if (text.empty()) {
        if (found == labels_.end()) return false;
        labels_.erase(found);
        return true;
    }
    if (found != labels_.end() && found->second == text) return false;
    labels_[cell] = std::move(text);
    return true;
}

Labels Labels::within(int columns, int rows) const
{
    Labels inside;
    // Upper bounds are enough, since setLabel admits no column or row below 1.
    for (const auto& [cell, label] : labels_)
        if (cell.column <= columns && cell.row <= rows) inside.labels_.emplace(cell, label);
    return inside;
}

std::vector<LabelChange> labelChanges(const Labels& before, const Labels& after)
{
    std::vector<LabelChange> changes;
    auto a = before.all().begin(), b = after.all().begin();
    const auto aEnd = before.all().end(), bEnd = after.all().end();
    while (a != aEnd || b != bEnd) {
        // The smaller cell is the one the other set lacks: with 1,1 and 2,1 before but 2,1 alone
        // after, 1,1 is reported as removed, then 2,1 is compared.
        if (b == bEnd || (a != aEnd && a->first < b->first)) {
            changes.push_back({a->first, a->second, {}});
            ++a;
        } else if (a == aEnd || b->first < a->first) {
            changes.push_back({b->first, {}, b->second});
            ++b;
        } else {
            if (a->second != b->second) changes.push_back({a->first, a->second, b->second});
            ++a;
            ++b;
        }
    }
    return changes;
}
