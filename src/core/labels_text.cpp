/*
 * Turns the text of a labels file into labels and warnings, and labels back into text. parseLabels
 * splits the text into lines and hands each to readLine, which checks the column and row and
 * passes the rest to readLabel for conversion, unquoting and fitting. Each line comes back as a
 * Line, so a bad one costs only itself. formatLabels writes what this reading undoes, down to the
 * extra quotes.
 */
#include "core/labels_text.h"

#include "core/config_model.h"
#include "platform/console/cp437.h"

#include <optional>

namespace {

constexpr std::string_view kHeading = "# column,row  label\n";
constexpr size_t kPlaceWidth = 6;  // "23,23" and a blank

bool isBlank(char c) { return c == ' ' || c == '\t'; }

void skipBlanks(std::string_view& text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
}

// The digits at the start of `text`, taken off it; empty when there are none.
std::string_view takeDigits(std::string_view& text)
{
    size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
    const std::string_view digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

// 1 to 23 as written, or 0 for anything else (however many digits it has).
int placeNumber(std::string_view digits)
{
    int value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Leaving at the first value past the limit keeps a long run of digits from overflowing
        // the int. Leading zeros do no harm: 007 gives 7, while 240 stops at 24.
        if (value > kMaxCount) return 0;
    }
    return value;
}

bool wrappedInQuotes(std::string_view text)
{
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

// What one line says: a label for a cell, nothing (`labelled` false) or a
// warning; a label that had to be cut comes with a warning too.
struct Line {
    bool labelled = false;
    CellPlace cell;
    std::string label;  // code page 437
    std::optional<LabelsWarning> warning;
};

Line lineWarning(LabelsWarning::Kind kind, std::string_view number = {})
{
    Line line;
    // The line number stays 0 here; parseLabels, which does the counting, fills it in.
    line.warning = LabelsWarning(kind, 0, std::string(number));
    return line;
}

// The label part of a line, after the blanks that follow its row.
Line readLabel(CellPlace cell, std::string_view text)
{
    std::string cp437;
    LabelsWarning::Kind why;
    if (!labelFromUtf8(text, cp437, why)) return lineWarning(why);
    std::string_view label = withoutBlanks(cp437);
    // The quotes go before the label is fitted, so they don't count towards its length; blanks
    // just inside them are trimmed as well.
    if (wrappedInQuotes(label)) label = withoutBlanks(label.substr(1, label.size() - 2));
    Line line{true, cell, fitLabel(label), {}};
    if (line.label.empty()) return lineWarning(LabelsWarning::NoLabel);
    if (label.size() > size_t(kLabelLength)) line.warning = LabelsWarning(LabelsWarning::Cut, 0);
    return line;
}

Line readLine(std::string_view text)
{
    // Lines may end in CR LF; a CR left on would make labelFromUtf8 refuse the label as holding a
    // control character.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    skipBlanks(text);
    if (text.empty() || text.front() == '#') return {};
    const std::string_view column = takeDigits(text);
    skipBlanks(text);
    const bool comma = !text.empty() && text.front() == ',';
    if (comma) text.remove_prefix(1);
    skipBlanks(text);
    const std::string_view row = takeDigits(text);
    // After the row must come a blank or the end of the line: `3,2P1` is refused here, while a
    // bare `3,2` goes on to readLabel.
    if (column.empty() || !comma || row.empty() || (!text.empty() && !isBlank(text.front())))
        return lineWarning(LabelsWarning::NotAPlace);
    const CellPlace cell{placeNumber(column), placeNumber(row)};
    if (cell.column == 0) return lineWarning(LabelsWarning::ColumnOutside, column);
    if (cell.row == 0) return lineWarning(LabelsWarning::RowOutside, row);
    return readLabel(cell, text);
}

std::string placeText(CellPlace cell) { return std::to_string(cell.column) + "," + std::to_string(cell.row); }

}  // namespace

bool labelFromUtf8(std::string_view utf8, std::string& cp437, LabelsWarning::Kind& why)
{
    std::string text(utf8);
    for (char& c : text) {
        if (c == '\t') c = ' ';
        // Without the cast, the bytes of a multi-byte UTF-8 character would be negative where char
        // is signed, and be taken for control characters.
        if (uint8_t(c) < 0x20 || c == 0x7F) {
            why = LabelsWarning::ControlCharacter;
            return false;
        }
    }
    if (utf8ToCp437(text, cp437)) return true;
    why = LabelsWarning::NotCodePage437;
    return false;
}

LabelsText parseLabels(std::string_view utf8)
{
    if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);  // a byte-order mark
    LabelsText result;
    for (int number = 1; !utf8.empty(); ++number) {
        const size_t end = utf8.find('\n');
        const Line line = readLine(utf8.substr(0, end));
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        if (line.warning) {
            // A cut label has both a warning and a label, so the line is not finished with here.
            result.warnings.push_back(*line.warning);
            result.warnings.back().line = number;
        }
        if (!line.labelled) continue;
        if (const auto earlier = result.lines.find(line.cell); earlier != result.lines.end())
            result.warnings.push_back({LabelsWarning::SecondLabel, number, {}, line.cell, earlier->second});
        result.lines[line.cell] = number;
        result.labels.setLabel(line.cell, line.label);
    }
    return result;
}

std::string formatLabels(const Labels& labels)
{
    if (labels.empty()) return {};
    std::string text(kHeading);
    for (const auto& [cell, label] : labels.all()) {
        std::string place = placeText(cell);
        // The longest place has five characters, so at least one blank always parts it from the
        // label; `3,2` gets three.
        place.resize(kPlaceWidth, ' ');
        text += place;
        // readLabel takes one pair of quotes off, so a label with its own pair is given a second
        // to survive being read back.
        if (wrappedInQuotes(label))
            text.append(1, '"').append(cp437ToUtf8(label)).append(1, '"');
        else
            text += cp437ToUtf8(label);
        text += '\n';
    }
    return text;
}
