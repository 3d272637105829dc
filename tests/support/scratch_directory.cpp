/*
 * Makes a uniquely named directory, optionally enters it, and undoes both in reverse order on
 * destruction.
 */
#include "support/scratch_directory.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory(const std::string& prefix, Cwd cwd)
{
    // mkdtemp replaces the six X's in place, so it needs a writable string, which then holds the
    // real name.
    std::string tmpl = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data()))
        throw std::system_error(errno, std::generic_category(), "scratch directory " + tmpl);
    dir_ = tmpl;
    if (cwd == Enter) {
        oldCwd_ = fs::current_path();
        fs::current_path(dir_);
    }
}

ScratchDirectory::~ScratchDirectory()
{
    std::error_code ignored;
    // Leaves the directory before deleting it. The error_code overloads keep file system failures
    // from throwing out of the destructor.
    if (!oldCwd_.empty()) fs::current_path(oldCwd_, ignored);
    fs::remove_all(dir_, ignored);
}
