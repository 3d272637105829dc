// Any text as a labels file: whatever it holds, the labels read from it are
// labels (1 to 24 characters of code page 437, no blank at either end, on a
// cell of the largest matrix), each known by the line it came from; the
// warnings name lines of the text, in order; and the labels, written out
// again, read back the same with no warning, in the same text.
#include "core/labels_text.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz_labels: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LabelsText read = parseLabels(text);
    int lines = 1;
    for (char c : text) lines += c == '\n';
    for (const auto& [cell, label] : read.labels.all()) {
        check(withinLargestMatrix(cell), "a label outside the largest matrix");
        check(!label.empty() && label.size() <= size_t(kLabelLength), "a label of the wrong length");
        check(label.front() != ' ' && label.back() != ' ', "a label with a blank at an end");
        check(label.find('\0') == std::string::npos, "a label with a code 0");
        const auto line = read.lines.find(cell);
        check(line != read.lines.end() && line->second >= 1 && line->second <= lines, "a label from no line");
    }
    check(read.lines.size() == read.labels.all().size(), "a line for a label that is not there");
    int last = 0;
    for (const LabelsWarning& w : read.warnings) {
        check(w.line >= last && w.line >= 1 && w.line <= lines, "a warning out of its place");
        last = w.line;
    }
    const std::string written = formatLabels(read.labels);
    const LabelsText again = parseLabels(written);
    check(again.labels == read.labels, "written labels read back otherwise");
    check(again.warnings.empty(), "written labels read back with a warning");
    check(formatLabels(again.labels) == written, "written labels written otherwise");
    return 0;
}
