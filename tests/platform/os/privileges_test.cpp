#include "platform/os/kbc_real.h"
#include "platform/os/privileges.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A stand-in for the port device that only root, or root's group, may open.
struct RootOnlyPort {
    std::string path;
    explicit RootOnlyPort(mode_t mode)
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vex8-priv-XXXXXX").string();
        const int fd = mkstemp(tmpl.data());
        path = tmpl;
        EXPECT_EQ(ftruncate(fd, 256), 0);
        EXPECT_EQ(fchown(fd, 0, 0), 0);
        EXPECT_EQ(fchmod(fd, mode), 0);
        close(fd);
    }
    ~RootOnlyPort() { unlink(path.c_str()); }
};

std::string idsNow()
{
    uid_t r, e, s;
    gid_t rg, eg, sg;
    getresuid(&r, &e, &s);
    getresgid(&rg, &eg, &sg);
    return "uid " + std::to_string(r) + "," + std::to_string(e) + "," + std::to_string(s) + " gid "
        + std::to_string(rg) + "," + std::to_string(eg) + "," + std::to_string(sg);
}

}  // namespace

// The IDs as exec gives them to a set-user-ID root or a set-group-ID root
// install run by a plain user; the program drops the effective ones at start,
// takes the saved ones back for the one open of the port device and then gives
// them up for good, whether the open worked or not.
TEST(Privileges, InstalledRightsServeOnlyTheOneOpenOfThePort)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to set up a set-user-ID run";
    const std::string plain = "uid " + std::to_string(kPlainUser) + "," + std::to_string(kPlainUser) + ","
        + std::to_string(kPlainUser) + " gid " + std::to_string(kPlainGroup) + ","
        + std::to_string(kPlainGroup) + "," + std::to_string(kPlainGroup);
    const struct {
        const char* what;
        bool setUid;  // else set-group-ID
        bool portThere;
        std::string atStart;
    } cases[] = {
        {"set-user-ID", true, true, "uid 65534,65534,0 gid 65534,65534,65534"},
        {"set-user-ID, no port", true, false, "uid 65534,65534,0 gid 65534,65534,65534"},
        {"set-group-ID", false, true, "uid 65534,65534,65534 gid 65534,65534,0"},
        {"set-group-ID, no port", false, false, "uid 65534,65534,65534 gid 65534,65534,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set-user-ID: only root's user may open it; set-group-ID: root's group.
        RootOnlyPort port(c.setUid ? 0600 : 0060);
        const std::string path = c.portThere ? port.path : port.path + ".none";
        const std::string said = inChild([&]() -> std::string {
            if (setgroups(0, nullptr) != 0) return "setgroups";
            if (c.setUid) {
                if (setresgid(kPlainGroup, kPlainGroup, kPlainGroup) != 0 || setresuid(kPlainUser, 0, 0) != 0)
                    return "could not set up the run";
            } else {
                if (setresgid(kPlainGroup, 0, 0) != 0 || setresuid(kPlainUser, kPlainUser, kPlainUser) != 0)
                    return "could not set up the run";
            }
            if (!privilegedRun()) return "not seen as a privileged run; ";
            dropPrivileges();
            std::string wrong;
            if (idsNow() != c.atStart) wrong += "at start " + idsNow() + "; ";
            if (!privilegedRun()) wrong += "rights that can be taken back not seen; ";
            RealController kbc(path);
            kbc.readStatus();
            if (kbc.opened() != c.portThere) wrong += "opened: " + std::to_string(kbc.opened()) + "; ";
            if (idsNow() != plain) wrong += "after the attempt " + idsNow() + "; ";
            if (setresuid(-1, 0, -1) == 0 || setresgid(-1, 0, -1) == 0) wrong += "root regained; ";
            if (privilegedRun()) wrong += "still seen as privileged; ";
            kbc.writeData(0xD8);
            if (idsNow() != plain) wrong += "after a later access " + idsNow() + "; ";
            return wrong;
        });
        EXPECT_EQ(said, "");
    }
}

TEST(Privileges, APlainRunKeepsItsIds)
{
    const std::string before = idsNow();
    EXPECT_FALSE(privilegedRun());
    dropPrivileges();
    takeInstalledPrivileges();
    dropPrivilegesForGood();
    EXPECT_EQ(idsNow(), before);
}
