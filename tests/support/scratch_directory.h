// A fresh directory of the test's own under the temporary folder, removed with
// everything in it when the object goes; on request also the working
// directory while it lives, for what the program opens by a bare name.
#pragma once
#include <filesystem>
#include <string>

class ScratchDirectory {
public:
    enum Cwd { Keep, Enter };

    // `prefix` starts the directory's name, so that a leftover tells whose it
    // is. Throws when no directory can be made or entered.
    explicit ScratchDirectory(const std::string& prefix, Cwd cwd = Keep);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path oldCwd_;  // empty unless the directory was entered
};
