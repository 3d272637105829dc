// The labels file beside a configuration file: read it, write it safely, and
// take it away when there is nothing left to keep in it.
#pragma once
#include "core/image_file.h"
#include "core/labels_text.h"

#include <string>

// The labels file that goes with a configuration file: its name with
// ".labels" appended (panel.cfg -> panel.cfg.labels).
std::string labelsPathFor(const std::string& configPath);

// The most of a labels file that is read; what lies beyond is left with a
// warning (a file of every cell with a long label is a small part of it).
constexpr int kLabelsFileLimit = 1 << 20;

// What reading a labels file came to. A file that is not there is no labels
// and no fault; one that cannot be opened or read gives no labels either, and
// `error` says why (an errno value).
struct LabelsRead {
    enum Status { Read, Missing, CannotOpen, CannotRead } status = Read;
    int error = 0;
    LabelsText text;
};
LabelsRead readLabelsFile(const char* path);
// The same from an open handle (standard input, a pipe), which stays open.
LabelsRead readLabelsHandle(int handle);

// Makes the labels the whole content of the file, the safe way of the file
// services (a temporary file, then a rename), replacing what is there; with
// no labels it removes the file instead, and nothing there is fine.
FileSave writeLabelsFile(const char* path, const Labels& labels);
