// The current file, which a quick save writes to: the name that a file save
// last wrote or a file load last read in this run, else the FILE of the
// command line; and what was on disk at that name when this run last saw it.
#pragma once
#include "platform/os/file_services.h"

#include <optional>
#include <string>

// `name` (UTF-8) becomes the current file as `onDisk` found it there: the
// identity taken before its bytes were read or after they were written, or
// nothing where there was no file (a FILE still to be made).
void setCurrentFile(const std::string& name, std::optional<FileIdentity> onDisk);
// No current file, as at the start of a run.
void forgetCurrentFile();
// The current file's name; empty while there is none.
const std::string& currentFileName();

// Where the current file stands now against what this run last saw of it.
enum class CurrentFileState {
    None,  // there is no current file
    Changed,  // another file, changed, gone, or one where there was none
    Same,  // the very file this run last read or wrote, unchanged
    StillMissing,  // still nothing at its name
};
CurrentFileState currentFileState();
