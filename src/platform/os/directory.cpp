#include "platform/os/directory.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

std::vector<DirectoryEntry> listDirectory(const std::string& path)
{
    std::vector<DirectoryEntry> out;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) return out;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        const std::string full = path.empty() || path.back() == '/' ? path + name : path + "/" + name;
        const bool isDir = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        out.push_back({name, isDir});
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}
