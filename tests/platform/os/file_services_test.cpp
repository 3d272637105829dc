#include "platform/os/file_services.h"
#include "support/child_process.h"
#include "support/fsync_seam.h"
#include "support/harness.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <grp.h>
#include <iterator>
#include <sched.h>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// The new content is shorter than the old, 512 bytes against 600, and uses another byte value, so
// an old tail left behind or a mix of the two shows in a comparison.
const Bytes kNew(512, 0x5C);
const Bytes kOld(600, 0xAB);

int openDescriptors()
{
    // The iteration's own descriptor is counted as well; as that holds for both counts, the
    // comparison is not affected.
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// Gives a test a scratch directory and short names for saving, reading back and inspecting files
// in it. A descriptor left open by the test itself counts as a leak too, so tests close what they
// open.
class FileServicesTest : public ::testing::Test {
protected:
    PosixFileServices files;
    ScratchDirectory scratch{"vex8-fsvc"};
    // Built from scratch, so it has to be declared after it: members are initialised in the order
    // of declaration.
    const std::string dir = scratch.path().string();
    int descriptors = 0;
    void SetUp() override { descriptors = openDescriptors(); }
    void TearDown() override { EXPECT_EQ(openDescriptors(), descriptors) << "a descriptor was left open"; }
    std::string at(const std::string& name) const { return dir + "/" + name; }

    SaveResult saveNew(const std::string& name, const Bytes& b = kNew)
    {
        // The last argument false asks for a new file: a name already taken is refused with
        // Exists.
        return files.save(at(name).c_str(), b.data(), int(b.size()), false);
    }
    SaveResult replace(const std::string& name, const Bytes& b = kNew)
    {
        return files.save(at(name).c_str(), b.data(), int(b.size()), true);
    }

    Bytes bytes(const std::string& name) const
    {
        std::ifstream in(at(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void put(const std::string& name, const Bytes& b, mode_t mode = 0644) const
    {
        std::ofstream(at(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        // The stream creates the file with a mode of its own, less the umask, so the wanted bits
        // are set afterwards; the temporary stream object has closed the file by then.
        chmod(at(name).c_str(), mode);
    }
    // What a directory holds, so that a temporary file left behind shows.
    std::set<std::string> listing(const std::string& sub = "") const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(sub.empty() ? dir : at(sub)))
            names.insert(e.path().filename().string());
        return names;
    }
    // Replaces the file as the plain user, in a child: empty when the save
    // came to `expected`.
    std::string replaceAsPlainUser(const std::string& name, SaveResult expected)
    {
        return inChild([&]() -> std::string {
            // The change of user stays in the child, so the test process can go on setting up and
            // inspecting files as before.
            if (!becomePlainUser()) return "could not become the plain user";
            const SaveResult r = replace(name);
            return r == expected ? "" : "result " + std::to_string(int(r));
        });
    }
    struct stat info(const std::string& name) const
    {
        struct stat st {};
        // lstat describes a link itself, not its target, which the S_ISLNK checks rely on.
        EXPECT_EQ(lstat(at(name).c_str(), &st), 0) << name;
        return st;
    }
};

bool closeOnExec(int fd) { return (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0; }

// In a child: a private mount namespace with a small file system at `dir`,
// which goes with the child whatever happens. Empty, or why there is none.
std::string scratchFileSystem(const std::string& dir)
{
    // Making the mounts private as well keeps the new one from spreading to the parent's
    // namespace, which a shared root would allow.
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "no mount namespace";
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) return "cannot mount";
    return "";
}

// Fills the file system that holds `dir` until it takes no more.
void fillUp(const std::string& dir)
{
    const int fd = ::open((dir + "/FILLER").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::vector<char> block(4096, 'f');
    // A short write still returns a positive count, so the loop goes on until a write takes
    // nothing at all.
    while (::write(fd, block.data(), block.size()) > 0) {}
    ::close(fd);
}

// A file of `size` bytes whose first `hole` bytes were never written (they
// read as zeros and take no room on the disk).
void putSparse(const std::string& path, off_t hole, const Bytes& data)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Writing at an offset past the end leaves the bytes before it unallocated on file systems
    // with sparse files.
    EXPECT_EQ(::pwrite(fd, data.data(), data.size(), hole), ssize_t(data.size()));
    ::close(fd);
}

Bytes withHole(off_t hole, const Bytes& data)
{
    // What reading a file made by putSparse gives: zeros for the hole, then the data.
    Bytes all(size_t(hole), 0);
    all.insert(all.end(), data.begin(), data.end());
    return all;
}

}  // namespace

TEST_F(FileServicesTest, NewFileIsSavedOnlyWhereTheNameIsFree)
{
    EXPECT_EQ(saveNew("A"), SaveResult::Saved);
    EXPECT_EQ(bytes("A"), kNew);
    EXPECT_EQ(saveNew("A", kOld), SaveResult::Exists);
    EXPECT_EQ(bytes("A"), kNew) << "a taken name is left alone";

    ASSERT_EQ(symlink("nowhere", at("DANGLING").c_str()), 0);
    EXPECT_EQ(saveNew("DANGLING"), SaveResult::Exists) << "a dangling link takes the name too";
    EXPECT_FALSE(fs::exists(at("nowhere")));
    EXPECT_EQ(listing(), (std::set<std::string>{"A", "DANGLING"}));
}

// Links that lead round to each other are followed only so far, as the
// system's open follows them: the save fails, and nothing is made.
TEST_F(FileServicesTest, LinksInALoopAreNotFollowedForever)
{
    ASSERT_EQ(symlink("B", at("A").c_str()), 0);
    ASSERT_EQ(symlink("A", at("B").c_str()), 0);
    errno = 0;
    EXPECT_EQ(files.save(at("A").c_str(), kNew.data(), 512, true), SaveResult::CannotCreate);
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(listing(), (std::set<std::string>{"A", "B"}));
}

TEST_F(FileServicesTest, NewFilesAreReadWriteLessTheUmask)
{
    for (mode_t mask : {mode_t(022), mode_t(077), mode_t(0)}) {
        const std::string name = "m" + std::to_string(mask);
        const mode_t old = umask(mask);
        const SaveResult r = saveNew(name);
        // Restored before the checks, since the umask is shared by the whole process. Mask 077,
        // for example, leaves 0666 & ~077 = 0600.
        umask(old);
        EXPECT_EQ(r, SaveResult::Saved);
        EXPECT_EQ(info(name).st_mode & 07777, 0666 & ~mask) << "umask " << mask;
    }
}

TEST_F(FileServicesTest, NamesThatCannotBeSaved)
{
    fs::create_directory(at("SUB"));
    put("F", kOld);
    ASSERT_EQ(symlink("SUB", at("TOSUB").c_str()), 0);
    const struct {
        const char* what;
        std::string name;
    } cases[] = {
        {"a directory", at("SUB")},
        {"a link to a directory", at("TOSUB")},
        {"a missing directory", at("NODIR/X")},
        {"a file as a directory", at("F/X")},
        {"a trailing slash", at("F/")},
        {"an empty name", ""},
    };
    for (const auto& c : cases) {
        // Both ways of saving must refuse these names alike, and the listings show that no
        // half-made file stays in either directory.
        for (bool replacing : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (replacing ? ", replacing" : ", new"));
            EXPECT_EQ(files.save(c.name.c_str(), kNew.data(), 512, replacing), SaveResult::CannotCreate);
            EXPECT_EQ(listing(), (std::set<std::string>{"F", "SUB", "TOSUB"}));
            EXPECT_TRUE(listing("SUB").empty());
            EXPECT_EQ(bytes("F"), kOld);
        }
    }
}

TEST_F(FileServicesTest, ReplacingKeepsPermissionBitsAndLeavesNoTemporaryFile)
{
    for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0604), mode_t(0751)}) {
        SCOPED_TRACE(mode);
        put("OLD", kOld, mode);
        const ino_t before = info("OLD").st_ino;
        // A reader of the old file goes on seeing all of the old content.
        const int reader = open(at("OLD").c_str(), O_RDONLY);
        EXPECT_EQ(replace("OLD"), SaveResult::Saved);
        EXPECT_EQ(bytes("OLD"), kNew);
        EXPECT_EQ(info("OLD").st_mode & 07777, mode);
        EXPECT_NE(info("OLD").st_ino, before) << "a new file took the name";
        // The open descriptor keeps the replaced inode alive: its length is still 600, whereas
        // writing over it would have made it 512.
        EXPECT_EQ(lseek(reader, 0, SEEK_END), off_t(kOld.size()));
        close(reader);
        EXPECT_EQ(listing(), std::set<std::string>{"OLD"});
    }
    EXPECT_EQ(replace("GONE"), SaveResult::Saved) << "a file missing by now is created";
    EXPECT_EQ(bytes("GONE"), kNew);
}

TEST_F(FileServicesTest, ReplacingThroughASymbolicLinkReplacesItsTarget)
{
    fs::create_directory(at("sub"));
    put("sub/real.cfg", kOld, 0640);
    ASSERT_EQ(symlink("sub/real.cfg", at("LINK").c_str()), 0);
    ASSERT_EQ(symlink("LINK", at("LINK2").c_str()), 0);
    for (const char* name : {"LINK", "LINK2"}) {
        SCOPED_TRACE(name);
        // Written afresh, as the round before has replaced the content. LINK2 leads to LINK and
        // that to the file, so the second round follows two links.
        put("sub/real.cfg", kOld, 0640);
        EXPECT_EQ(replace(name), SaveResult::Saved);
        EXPECT_TRUE(S_ISLNK(info("LINK").st_mode));
        EXPECT_TRUE(S_ISLNK(info("LINK2").st_mode));
        EXPECT_EQ(fs::read_symlink(at("LINK")), "sub/real.cfg");
        EXPECT_EQ(bytes("sub/real.cfg"), kNew);
        EXPECT_EQ(info("sub/real.cfg").st_mode & 07777, 0640u);
        EXPECT_EQ(listing(), (std::set<std::string>{"LINK", "LINK2", "sub"}));
        // A temporary file made beside the target rather than beside the link would show up here.
        EXPECT_EQ(listing("sub"), std::set<std::string>{"real.cfg"});
    }
}

// A symbolic link in a sticky folder that everyone may write in (the shared
// temporary folder) is followed only where it is the saving user's own or the
// folder owner's, as the system's open follows it; any other user's link,
// dangling or not, makes the save one that cannot create its file, and
// nothing is written anywhere.
TEST_F(FileServicesTest, ALinkInASharedStickyFolderIsFollowedOnlyWhereItsOwnerMayBeTrusted)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to set up another user's links";
    chmod(dir.c_str(), 0755);  // the plain user reaches into it
    const struct {
        const char* what;
        mode_t folder;  // the links' folder, root's
        bool asPlainUser;  // who saves: the plain user, or root
        uid_t linkOwner;
        bool dangling;
        bool followed;
    } cases[] = {
        {"the user's own link", 01777, true, kPlainUser, false, true},
        {"the folder owner's link", 01777, true, 0, false, true},
        {"another user's link", 01777, false, kPlainUser, false, false},
        {"another user's dangling link", 01777, false, kPlainUser, true, false},
        {"another user's link in a folder that is not sticky", 0777, false, kPlainUser, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directory(at("shared"));
        chmod(at("shared").c_str(), c.folder);
        fs::create_directory(at("files"));
        chmod(at("files").c_str(), 0777);
        if (!c.dangling) {
            put("files/T", kOld, 0666);
            ASSERT_EQ(chown(at("files/T").c_str(), c.asPlainUser ? kPlainUser : 0, 0), 0);
        }
        ASSERT_EQ(symlink(at("files/T").c_str(), at("shared/L").c_str()), 0);
        ASSERT_EQ(lchown(at("shared/L").c_str(), c.linkOwner, 0), 0);
        const SaveResult expected = c.followed ? SaveResult::Saved : SaveResult::CannotCreate;
        if (c.asPlainUser)
            EXPECT_EQ(replaceAsPlainUser("shared/L", expected), "");
        else
            EXPECT_EQ(replace("shared/L"), expected);
        EXPECT_TRUE(S_ISLNK(info("shared/L").st_mode));
        if (c.dangling)
            EXPECT_EQ(listing("files"), std::set<std::string>{}) << "a file was created";
        else
            EXPECT_EQ(bytes("files/T"), c.followed ? kNew : kOld);
        EXPECT_EQ(listing("shared"), std::set<std::string>{"L"});
        fs::remove_all(at("shared"));
        fs::remove_all(at("files"));
    }
}

TEST_F(FileServicesTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    put("OLD", kOld);
    const std::string said = inChild([&]() -> std::string {
        // The program ignores SIGXFSZ, so that the write fails instead.
        signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit of 100 bytes: the first 100 of the 512 fit and the next write fails,
        // so a short write must not pass for a finished save.
        const rlimit limit{100, 100};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no limit";
        std::string wrong;
        if (replace("OLD") != SaveResult::WriteFailed) wrong += "replacing was not a failed write; ";
        if (saveNew("NEW") != SaveResult::WriteFailed) wrong += "a new file was not a failed write; ";
        return wrong;
    });
    EXPECT_EQ(said, "");
    EXPECT_EQ(bytes("OLD"), kOld) << "byte for byte";
    EXPECT_EQ(listing(), std::set<std::string>{"OLD"});
}

// Where a rename would change what the file is, it is written over in place.
TEST_F(FileServicesTest, WrittenInPlaceWhereARenameCannotKeepTheFile)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to set up another user's files";
    chmod(dir.c_str(), 0755);  // the plain user reaches into it
    // In the first case the directory belongs to root with mode 0755, so the user can make no
    // temporary file there. In the second the user owns the directory, but the file has group 0,
    // which a user outside that group cannot give to a new file.
    const struct {
        const char* what;
        uid_t dirOwner;
        gid_t fileGroup;
    } cases[] = {
        {"the directory is not writable", 0, kPlainGroup},
        {"the group cannot be given back", kPlainUser, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directory(at("d"));
        ASSERT_EQ(chown(at("d").c_str(), c.dirOwner, 0), 0);
        chmod(at("d").c_str(), 0755);
        put("d/F", kOld, 0664);
        ASSERT_EQ(chown(at("d/F").c_str(), kPlainUser, c.fileGroup), 0);
        const ino_t before = info("d/F").st_ino;
        EXPECT_EQ(replaceAsPlainUser("d/F", SaveResult::Saved), "");
        EXPECT_EQ(bytes("d/F"), kNew);
        // The same inode shows that no rename took place.
        EXPECT_EQ(info("d/F").st_ino, before);
        EXPECT_EQ(info("d/F").st_uid, kPlainUser);
        EXPECT_EQ(info("d/F").st_gid, c.fileGroup);
        EXPECT_EQ(listing("d"), std::set<std::string>{"F"});
        fs::remove_all(at("d"));
    }
}

// A file with more than one name is written in place, so that every name shows
// the new content; never cut short first: a write that fails (a file-size
// limit), or a disk that fails at the sync, leaves the old bytes, the old
// length, and the errno of the failure.
TEST_F(FileServicesTest, AHardLinkedFileIsWrittenInPlaceAndKeptWhole)
{
    const struct {
        const char* what;
        Bytes old;
        rlim_t limit;  // RLIM_INFINITY: none
        int syncError;  // 0: the sync works
    } cases[] = {
        {"longer", kOld, RLIM_INFINITY, 0},
        {"shorter", Bytes(100, 0x11), RLIM_INFINITY, 0},
        {"shorter, over the file-size limit", Bytes(200, 0x22), 300, 0},
        {"longer, over the file-size limit", kOld, 300, 0},
        {"any write over the limit", kOld, 0, 0},
        {"longer, the sync failing", kOld, RLIM_INFINITY, EIO},
        {"shorter, the sync failing", Bytes(100, 0x11), RLIM_INFINITY, EIO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put("F", c.old);
        ASSERT_EQ(link(at("F").c_str(), at("G").c_str()), 0);
        const ino_t before = info("F").st_ino;
        const bool fails = c.limit != RLIM_INFINITY || c.syncError != 0;
        const int why = c.syncError != 0 ? c.syncError : EFBIG;
        const std::string said = inChild([&]() -> std::string {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.limit, c.limit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no limit";
            gFsyncFailsWith = c.syncError;
            errno = 0;
            const SaveResult r = replace("G");
            if (r != (fails ? SaveResult::WriteFailed : SaveResult::Saved))
                return "result " + std::to_string(int(r));
            if (fails && errno != why) return std::string("errno: ") + std::strerror(errno);
            return "";
        });
        EXPECT_EQ(said, "");
        EXPECT_EQ(bytes("F"), fails ? c.old : kNew) << "byte for byte";
        EXPECT_EQ(bytes("G"), bytes("F"));
        EXPECT_EQ(info("G").st_ino, before);
        EXPECT_EQ(listing(), (std::set<std::string>{"F", "G"}));
        fs::remove(at("F"));
        fs::remove(at("G"));
    }
}

// On a full disk nothing is lost either way: the temporary file cannot be
// written, and in place the old bytes stay.
TEST_F(FileServicesTest, AFullDiskLeavesEveryOldFileAsItWas)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a file system";
    fs::create_directory(at("full"));
    const std::string full = at("full");
    const Bytes tail(100, 0x33);
    const std::string said = inChild([&]() -> std::string {
        // The mount exists only in this child's namespace, so the files are made and compared
        // here, and just a summary goes back to the parent.
        if (const std::string why = scratchFileSystem(full); !why.empty()) return "skip: " + why;
        const auto in = [&](const char* name) { return full + "/" + name; };
        put("full/OLD", kOld);
        put("full/EMPTY", {});
        ::link(in("EMPTY").c_str(), in("EMPTY2").c_str());
        putSparse(in("SPARSE"), 4096, tail);  // its first page takes no room yet
        ::link(in("SPARSE").c_str(), in("SPARSE2").c_str());
        fillUp(full);
        std::string wrong;
        // OLD has one name and would go through a temporary file. EMPTY and SPARSE have two, so
        // they are written in place, and both need new room for their first 512 bytes: one has no
        // data, the other a hole there. NEW is created.
        for (const char* name : {"OLD", "EMPTY", "SPARSE", "NEW"}) {
            errno = 0;
            const SaveResult r = files.save(in(name).c_str(), kNew.data(), 512, std::string(name) != "NEW");
            if (r != SaveResult::WriteFailed || errno != ENOSPC)
                wrong += std::string(name) + ": result " + std::to_string(int(r)) + ", "
                    + std::strerror(errno) + "; ";
        }
        if (bytes("full/OLD") != kOld) wrong += "OLD changed; ";
        if (!bytes("full/EMPTY").empty() || !bytes("full/EMPTY2").empty()) wrong += "EMPTY changed; ";
        if (bytes("full/SPARSE") != withHole(4096, tail) || bytes("full/SPARSE2") != withHole(4096, tail))
            wrong += "SPARSE changed; ";
        if (listing("full") != std::set<std::string>{"EMPTY", "EMPTY2", "FILLER", "OLD", "SPARSE", "SPARSE2"})
            wrong += "left behind or lost; ";
        return wrong;
    });
    // The skip has to be raised here, as the child hands back no more than text.
    if (said.rfind("skip: ", 0) == 0) GTEST_SKIP() << said;
    EXPECT_EQ(said, "");
}

// The temporary file gets the old file's extended attributes and ACL before
// it takes the name; where one cannot be given to it, the file is written in
// place, keeping them all.
TEST_F(FileServicesTest, ExtendedAttributesAndTheAclAreKept)
{
    put("F", kOld);
    if (setxattr(at("F").c_str(), "user.origin", "panel", 5, 0) != 0)
        GTEST_SKIP() << "no user attributes here";
    // user::rw-, user 65534 r--, group::r--, mask r--, other r--
    const struct {
        uint16_t tag, perm;
        uint32_t id;
    } acl[] = {{0x01, 6, ~0u}, {0x02, 4, kPlainUser}, {0x04, 4, ~0u}, {0x10, 4, ~0u}, {0x20, 4, ~0u}};
    // The attribute is a 4-byte version followed by entries of 8 bytes, 4 + 5 * 8 = 44 bytes here;
    // ~0u stands in entries that name no user or group.
    std::vector<char> aclBytes(4 + sizeof acl);
    const uint32_t version = 2;
    std::memcpy(aclBytes.data(), &version, 4);
    std::memcpy(aclBytes.data() + 4, acl, sizeof acl);
    const bool haveAcl =
        setxattr(at("F").c_str(), "system.posix_acl_access", aclBytes.data(), aclBytes.size(), 0) == 0;
    auto attribute = [&](const char* name) {
        std::vector<char> value(256);
        const ssize_t n = getxattr(at("F").c_str(), name, value.data(), value.size());
        // A missing attribute gives -1 and so an empty vector, which differs from a value that was
        // set.
        value.resize(n < 0 ? 0 : size_t(n));
        return value;
    };
    const auto aclBefore = attribute("system.posix_acl_access");
    const mode_t modeBefore = info("F").st_mode;
    const ino_t before = info("F").st_ino;
    EXPECT_EQ(replace("F"), SaveResult::Saved);
    EXPECT_EQ(bytes("F"), kNew);
    EXPECT_NE(info("F").st_ino, before) << "replaced by a rename";
    EXPECT_EQ(attribute("user.origin"), std::vector<char>({'p', 'a', 'n', 'e', 'l'}));
    if (haveAcl) {
        EXPECT_EQ(attribute("system.posix_acl_access"), aclBefore);
    }
    EXPECT_EQ(info("F").st_mode, modeBefore);
    EXPECT_EQ(listing(), std::set<std::string>{"F"});

    // An attribute the user can read but not set (a file capability): in place.
    if (geteuid() != 0) return;
    chmod(dir.c_str(), 0755);
    // The user may create files in this directory and will own C, so the attribute is the one
    // thing left that stands against a rename.
    ASSERT_EQ(chown(dir.c_str(), kPlainUser, kPlainGroup), 0);
    put("C", kOld, 0644);
    ASSERT_EQ(chown(at("C").c_str(), kPlainUser, kPlainGroup), 0);
    const uint32_t capability[5] = {0x02000000, 0, 0, 0, 0};  // revision 2, no capabilities
    if (setxattr(at("C").c_str(), "security.capability", capability, sizeof capability, 0) != 0) return;
    const ino_t inode = info("C").st_ino;
    EXPECT_EQ(replaceAsPlainUser("C", SaveResult::Saved), "");
    EXPECT_EQ(bytes("C"), kNew);
    EXPECT_EQ(info("C").st_ino, inode) << "written in place";
    EXPECT_EQ(listing(), (std::set<std::string>{"C", "F"}));
}

// A rename into a directory the user may write would replace a read-only file
// silently; it is refused as the file itself refuses the write.
TEST_F(FileServicesTest, AFileTheUserCannotWriteIsNotReplaced)
{
    put("RO", kOld, 0444);
    if (geteuid() != 0) {
        // Mode 0444 denies the write to the file's owner too, so an unprivileged run needs no
        // change of user.
        EXPECT_EQ(replace("RO"), SaveResult::CannotCreate);
    } else {
        // Root may write any file: the save runs as a plain user who owns the
        // directory and the read-only file.
        chmod(dir.c_str(), 0755);
        ASSERT_EQ(chown(dir.c_str(), kPlainUser, kPlainGroup), 0);
        ASSERT_EQ(chown(at("RO").c_str(), kPlainUser, kPlainGroup), 0);
        EXPECT_EQ(replaceAsPlainUser("RO", SaveResult::CannotCreate), "");
    }
    EXPECT_EQ(bytes("RO"), kOld);
    EXPECT_EQ(listing(), std::set<std::string>{"RO"});
}

TEST_F(FileServicesTest, AFifoIsWrittenInPlaceAndNeverWaitedFor)
{
    ASSERT_EQ(mkfifo(at("F").c_str(), 0600), 0);
    // Run in a thread of its own because opening a FIFO for writing can wait for a reader without
    // end; the time limit turns that into a failure.
    auto saving = std::async(std::launch::async, [&] { return replace("F"); });
    if (saving.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the blocked open go on, so that the test ends.
        const int reader = ::open(at("F").c_str(), O_RDONLY | O_NONBLOCK);
        saving.get();
        if (reader >= 0) ::close(reader);
        FAIL() << "saving into a FIFO nobody reads waited for a reader";
    }
    // With nobody reading, the open is refused at once, and the save reports the FIFO as a file it
    // cannot create.
    EXPECT_EQ(saving.get(), SaveResult::CannotCreate);

    const int reader = ::open(at("F").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(replace("F"), SaveResult::Saved) << "with a reader the FIFO takes the data";
    // Larger than the 512 bytes saved, so that surplus data would be seen. The pipe holds that
    // much, which lets the save finish before this thread reads.
    Bytes got(600);
    EXPECT_EQ(::read(reader, got.data(), got.size()), 512);
    got.resize(512);
    EXPECT_EQ(got, kNew);
    ::close(reader);
    EXPECT_TRUE(S_ISFIFO(info("F").st_mode));
    EXPECT_EQ(listing(), std::set<std::string>{"F"});
}

TEST_F(FileServicesTest, WriteToAFullDeviceFails)
{
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Replacing is asked for, yet a rename here would put a regular file where the device was.
    EXPECT_EQ(files.save("/dev/full", kNew.data(), 512, true), SaveResult::WriteFailed);
    struct stat st {};
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is written, not replaced";
}

TEST_F(FileServicesTest, ReadAndLength)
{
    const Bytes data = {'l', 'i', 'n', 'e', '\r', '\n', 'e', 'n', 'd', '\n'};
    put("B", data);
    const int r = files.openRead(at("B").c_str());
    ASSERT_GE(r, 0);
    EXPECT_TRUE(closeOnExec(r));
    EXPECT_EQ(files.length(r), 10);
    Bytes buf(16);
    EXPECT_EQ(files.read(r, buf.data(), 16), 10) << "stops at the end of the file";
    buf.resize(10);
    EXPECT_EQ(buf, data) << "no translation of line ends";
    EXPECT_EQ(files.close(r), 0);
    EXPECT_EQ(files.openRead(at("missing").c_str()), -1);
    fs::create_directory(at("SUB"));
    EXPECT_EQ(files.openRead(at("SUB").c_str()), -1) << "a directory is not a file";
}

TEST_F(FileServicesTest, AFifoOpensWithoutWaitingAndHasNoLength)
{
    ASSERT_EQ(mkfifo(at("F").c_str(), 0600), 0);
    const int fd = files.openRead(at("F").c_str());
    ASSERT_GE(fd, 0);
    // A pipe has no size to report, so the length is 0 rather than an error.
    EXPECT_EQ(files.length(fd), 0);
    EXPECT_EQ(files.close(fd), 0);
}

TEST_F(FileServicesTest, ServicesCanBeReplacedAndPutBack)
{
    // Overrides the open alone; the other calls keep their ordinary behaviour.
    struct Refusing : PosixFileServices {
        int openRead(const char*) override { return -1; }
    } refusing;
    EXPECT_EQ(fileServices().save(at("C").c_str(), kNew.data(), 512, true), SaveResult::Saved);
    attachFiles(&refusing);
    EXPECT_EQ(fileOpenRead(at("C").c_str()), -1);
    // Null puts the standard services back before refusing is destroyed.
    attachFiles(nullptr);
    const int r = fileOpenRead(at("C").c_str());
    EXPECT_GE(r, 0);
    fileClose(r);
}

TEST_F(FileServicesTest, AFilesIdentityChangesWithEveryChangeOnDisk)
{
    ASSERT_EQ(saveNew("a.cfg"), SaveResult::Saved);
    const auto first = fileIdentity(at("a.cfg").c_str());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(fileIdentity(at("a.cfg").c_str()), first) << "nothing changed";
    fs::create_symlink("a.cfg", at("link"));
    EXPECT_EQ(fileIdentity(at("link").c_str()), first) << "a link stands for its target";

    // The same bytes written over, with only the time changed.
    const struct timespec later[2] = {{0, UTIME_OMIT}, {first->modifiedSec + 5, 0}};
    // UTIME_OMIT leaves the access time as it is; the modification time moves on to a whole second
    // five later, so the two identities differ even where the clock is coarse.
    ASSERT_EQ(::utimensat(AT_FDCWD, at("a.cfg").c_str(), later, 0), 0);
    const auto touched = fileIdentity(at("a.cfg").c_str());
    EXPECT_NE(touched, first);
    ASSERT_EQ(::truncate(at("a.cfg").c_str(), 100), 0);
    const auto shorter = fileIdentity(at("a.cfg").c_str());
    EXPECT_NE(shorter, touched);
    ASSERT_EQ(replace("a.cfg"), SaveResult::Saved);  // another inode
    // The old file still exists while its replacement is being written, so the two cannot share an
    // inode number.
    EXPECT_NE(fileIdentity(at("a.cfg").c_str())->inode, first->inode);

    EXPECT_FALSE(fileIdentity(at("none").c_str()).has_value());
    fs::remove(at("a.cfg"));
    EXPECT_FALSE(fileIdentity(at("link").c_str()).has_value()) << "a dangling link";
}

// A removal takes the name (a link, not what it points to), is content with
// nothing there, and never takes a directory.
TEST_F(FileServicesTest, RemoveTakesTheNameAndNeverADirectory)
{
    put("A", kNew);
    ASSERT_EQ(symlink("A", at("L").c_str()), 0);
    EXPECT_EQ(files.remove(at("L").c_str()), 0);
    EXPECT_EQ(listing(), std::set<std::string>{"A"});
    EXPECT_EQ(files.remove(at("A").c_str()), 0);
    EXPECT_EQ(files.remove(at("A").c_str()), 0) << "nothing there is fine";
    ASSERT_EQ(mkdir(at("D").c_str(), 0700), 0);
    errno = 0;
    EXPECT_EQ(files.remove(at("D").c_str()), -1);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(listing(), std::set<std::string>{"D"});
}
