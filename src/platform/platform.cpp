/*
 * Keeps one record of the attached seams and passes changes on; the record is overwritten last
 * because the comparison needs the old one.
 */
#include "platform/platform.h"

#include "platform/console/console.h"
#include "platform/seams.h"

namespace {
Platform attached;
}  // namespace

void attachPlatform(const Platform& platform)
{
    if (platform.console != attached.console || platform.clock != attached.clock)
        con::attach(platform.console, platform.clock);
    setKbc(platform.controller);
    setFileServices(platform.files);
    attached = platform;
}

const Platform& attachedPlatform() { return attached; }
