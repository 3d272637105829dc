// The names in a directory of the file system, for completing a file name.
#pragma once
#include <string>
#include <vector>

struct DirectoryEntry {
    std::string name;  // as the system gives it (UTF-8 on this program's side)
    bool isDirectory;  // a directory, or a link to one
};

// The entries of `path` but "." and "..", sorted by name; empty when it cannot
// be read.
std::vector<DirectoryEntry> listDirectory(const std::string& path);
