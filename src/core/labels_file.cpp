/*
 * Loads a labels file into parsed labels with a status, and saves or removes it. readLabelsFile
 * opens and closes the file around readLabelsHandle, which does the reading for both.
 */
#include "core/labels_file.h"

#include <algorithm>
#include <cerrno>

std::string labelsPathFor(const std::string& configPath) { return configPath + ".labels"; }

LabelsRead readLabelsHandle(int handle)
{
    // One byte beyond the limit is asked for, so that a file of exactly the limit is told from a
    // longer one.
    std::string bytes(size_t(kLabelsFileLimit) + 1, '\0');
    const int got = fileRead(handle, bytes.data(), int(bytes.size()));
    if (got < 0) return {LabelsRead::CannotRead, errno, {}};
    bytes.resize(size_t(got));
    const bool tooLong = got > kLabelsFileLimit;
    // Whole lines only: up to the last line feed within the limit (none: nothing).
    if (tooLong) bytes.resize(bytes.rfind('\n', size_t(kLabelsFileLimit) - 1) + 1);
    LabelsRead read{LabelsRead::Read, 0, parseLabels(bytes)};
    if (tooLong) {
        const int next = int(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
        read.text.warnings.push_back({LabelsWarning::TooLong, next});
    }
    return read;
}

LabelsRead readLabelsFile(const char* path)
{
    const int handle = fileOpenRead(path);
    if (handle < 0) return {errno == ENOENT ? LabelsRead::Missing : LabelsRead::CannotOpen, errno, {}};
    LabelsRead read = readLabelsHandle(handle);
    fileClose(handle);
    return read;
}

FileSave writeLabelsFile(const char* path, const Labels& labels)
{
    if (labels.empty()) {
        errno = 0;
        if (fileRemove(path) == 0) return {};
        return {SaveResult::WriteFailed, errno};
    }
    const std::string text = formatLabels(labels);
    return saveFile(path, text.data(), text.size(), true);
}
