/*
 * Remembers the current file's name and the identity last seen there, and checks them against the
 * disk on request.
 */
#include "core/current_file.h"

namespace {

std::string gName;
std::optional<FileIdentity> gOnDisk;

}  // namespace

void setCurrentFile(const std::string& name, std::optional<FileIdentity> onDisk)
{
    gName = name;
    gOnDisk = onDisk;
}

void forgetCurrentFile() { setCurrentFile("", std::nullopt); }

const std::string& currentFileName() { return gName; }

CurrentFileState currentFileState()
{
    if (gName.empty()) return CurrentFileState::None;
    // No identity kept means no file was there, so anything but a missing file now counts as a
    // change.
    if (!gOnDisk)
        return fileMissing(gName.c_str()) ? CurrentFileState::StillMissing : CurrentFileState::Changed;
    return fileIdentity(gName.c_str()) == gOnDisk ? CurrentFileState::Same : CurrentFileState::Changed;
}
