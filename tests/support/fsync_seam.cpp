/*
 * Defines fsync itself, so calls to it run the hook first, then fail on request or really sync.
 */
#include "support/fsync_seam.h"

#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

std::function<void()> gDuringFsync;
int gFsyncFailsWith = 0;

extern "C" int fsync(int fd)
{
    if (gDuringFsync) gDuringFsync();
    if (gFsyncFailsWith != 0) {
        errno = gFsyncFailsWith;
        return -1;
    }
    // Calling fsync here would recurse.
    return int(syscall(SYS_fsync, fd));
}
