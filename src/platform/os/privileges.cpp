#include "platform/os/privileges.h"

#include <cstdlib>
#include <sys/auxv.h>
#include <unistd.h>

namespace {

struct Ids {
    uid_t ruid, euid, suid;
    gid_t rgid, egid, sgid;
};

Ids current()
{
    Ids ids{};
    if (getresuid(&ids.ruid, &ids.euid, &ids.suid) != 0 || getresgid(&ids.rgid, &ids.egid, &ids.sgid) != 0)
        std::abort();
    return ids;
}

}  // namespace

void dropPrivileges()
{
    const Ids ids = current();
    // The group first: with root's user ID gone it might no longer be allowed.
    if (ids.egid != ids.rgid && setresgid(-1, ids.rgid, -1) != 0) std::abort();
    if (ids.euid != ids.ruid && setresuid(-1, ids.ruid, -1) != 0) std::abort();
}

void takeInstalledPrivileges()
{
    const Ids ids = current();
    if (ids.euid != ids.suid && setresuid(-1, ids.suid, -1) != 0) return;
    // Without the installed group the open is still tried, with the user's.
    if (ids.egid != ids.sgid && setresgid(-1, ids.sgid, -1) != 0) return;
}

void dropPrivilegesForGood()
{
    const Ids ids = current();
    if (setresgid(ids.rgid, ids.rgid, ids.rgid) != 0 || setresuid(ids.ruid, ids.ruid, ids.ruid) != 0)
        std::abort();
    const Ids now = current();
    if (now.euid != ids.ruid || now.suid != ids.ruid || now.egid != ids.rgid || now.sgid != ids.rgid)
        std::abort();
}

bool privilegedRun()
{
    const Ids ids = current();
    return getauxval(AT_SECURE) != 0 || ids.euid != ids.ruid || ids.suid != ids.ruid || ids.egid != ids.rgid
        || ids.sgid != ids.rgid;
}
