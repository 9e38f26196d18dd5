// The writer every command saves through: what it writes, and that the file
// it replaces survives every way the writing can fail.
#include "platform/textwriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/paths.h"
#include "tests/joiner/tempfolder.h"
#include "tests/platform/sizelimit.h"
#include "tests/platform/unprivileged.h"
#include "tests/platform/writertest.h"

namespace {

const gid_t nobody = NOBODY;

TEST(TextWriter, EndsLinesWithCrLfAndReplacesTheFileWhole) {
    tempfolder dir;
    const std::string p = dir.write("w.txt", "an older and longer text\r\n");
    TextWriter w;
    ASSERT_TRUE(w.open(p));
    w.printf("%d %s\n", 3, "a");
    w.write("b\nc");
    EXPECT_EQ("an older and longer text\r\n", dir.read("w.txt"));
    EXPECT_TRUE(w.close());
    EXPECT_EQ("3 a\r\nb\r\nc", dir.read("w.txt"));
    EXPECT_EQ(std::vector<std::string>{"w.txt"}, namesin(dir.path()));
}

TEST(TextWriter, KeepsThePermissionBitsOfTheFileItReplaces) {
    tempfolder dir;
    const mode_t mask = umask(022);
    const std::string old = dir.write("old.txt", "old");
    ASSERT_EQ(0, chmod(old.c_str(), 0640));
    const bool replaced = writes(old, "new");
    const bool created = writes(dir.path() + "new.txt", "new");
    umask(mask);
    ASSERT_TRUE(replaced);
    ASSERT_TRUE(created);
    EXPECT_EQ(0640u, modeof(old));
    EXPECT_EQ(0644u, modeof(dir.path() + "new.txt"));
    EXPECT_EQ("new", dir.read("old.txt"));
}

// The file a link names is replaced, beside itself, and the link stays a
// link; a link to a file not yet made makes it.
TEST(TextWriter, WritesThroughSymbolicLinks) {
    tempfolder dir;
    dir.write("real/a.txt", "old");
    ASSERT_EQ(0, symlink("real/a.txt", (dir.path() + "rel").c_str()));
    ASSERT_EQ(0, symlink((dir.path() + "rel").c_str(), (dir.path() + "chain").c_str()));
    ASSERT_EQ(0, symlink("real/b.txt", (dir.path() + "dangling").c_str()));
    for (const char* link : {"rel", "chain", "dangling"}) {
        SCOPED_TRACE(link);
        ASSERT_TRUE(writes(dir.path() + link, link));
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + link));
        EXPECT_EQ(link, dir.read(link));
    }
    EXPECT_EQ("chain", dir.read("real/a.txt"));
    EXPECT_EQ("dangling", dir.read("real/b.txt"));
    EXPECT_EQ((std::vector<std::string>{"a.txt", "b.txt"}), namesin(dir.path() + "real"));
}

// What the system refuses an ordinary user, root included: a case that
// holds for root too runs as the tests do, the others as nobody.
TEST(TextWriter, RefusesAtOpenWhatItCannotReplace) {
    tempfolder dir;
    opentoall(dir);
    dir.write("locked/keep.txt", "keep");
    ASSERT_EQ(0, chmod((dir.path() + "locked").c_str(), 0555));
    // in a folder its owner may write, so that only the check of the file stops him
    const std::string ro = dir.write("open/ro.txt", "read only");
    ASSERT_EQ(0, chmod((dir.path() + "open").c_str(), 0777));
    if (geteuid() == 0) {
        ASSERT_EQ(0, chown(ro.c_str(), nobody, nobody));
    }
    ASSERT_EQ(0, chmod(ro.c_str(), 0444));
    dir.write("plain", "");
    const struct {
        const char* name;
        bool ordinary; // whether the refusal holds only for a user held to permissions
        const char* reason;
    } cases[] = {
        {"missing/x.txt", false, "No such file or directory"},
        {"plain/x.txt", false, "Not a directory"},
        {"", false, "No such file or directory"},
        {"locked/new.txt", true, "Permission denied"},
        {"open/ro.txt", true, "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // the reasons at open and at close
        const auto refusal = [&] {
            TextWriter w;
            const bool opened = w.open(*c.name ? dir.path() + c.name : "");
            const std::string atopen = w.reason();
            return std::string(opened ? "opened" : atopen) + ", " + (w.close() ? "" : w.reason());
        };
        EXPECT_EQ(c.reason + std::string(", ") + c.reason,
                  c.ordinary ? bynobody(refusal) : refusal());
    }
    TextWriter unopened;
    EXPECT_FALSE(unopened.close());
    EXPECT_EQ("keep", dir.read("locked/keep.txt"));
    EXPECT_EQ("read only", dir.read("open/ro.txt"));
    EXPECT_EQ(std::vector<std::string>{"keep.txt"}, namesin(dir.path() + "locked"));
    EXPECT_EQ(std::vector<std::string>{"ro.txt"}, namesin(dir.path() + "open"));
    EXPECT_EQ((std::vector<std::string>{"locked", "open", "plain"}), namesin(dir.path()));
    chmod((dir.path() + "locked").c_str(), 0755);
}

// The disk refuses the rest of the file, or the writer is given up before
// close: the old file keeps its bytes, and nothing else is left.
TEST(TextWriter, AFailureOnTheWayLeavesTheOldFile) {
    tempfolder dir;
    const std::string old = dir.write("f.txt", "old bytes");
    const std::string text(5000, 'x');
    EXPECT_FALSE(withsizelimit(100, [&] { return writes(old, text); }));
    {
        TextWriter abandoned;
        ASSERT_TRUE(abandoned.open(old));
        abandoned.write(text);
    }
    EXPECT_EQ("old bytes", dir.read("f.txt"));
    EXPECT_EQ(std::vector<std::string>{"f.txt"}, namesin(dir.path()));
}

// Each way a file is replaced, once as it should go, once with the disk
// refusing the file's growth and once given up before close: the new bytes
// in every name of the file, with the owner, group, mode and links it had;
// or, after the failure and the drop, the old bytes and length. A file that rename would change for
// others is written into itself (the same inode), any other is replaced by a new one.
TEST(TextWriter, KeepsOwnerGroupAndLinksOrWritesTheFileIntoItself) {
    const int writer = -1; // the writer's own user or group
    const int shared = 23456;
    enum { byself, bystranger, bymember }; // nobody: a member of the shared group, or not
    const struct {
        const char* name;
        int by, uid, gid;
        mode_t mode, folder;
        bool linked; // a second name in another folder
        bool intoitself;
    } cases[] = {
        {"one's own file", byself, writer, writer, 0640, 0755, false, false},
        {"others' file, kept by root", byself, 12345, shared, 06775, 0755, false, false},
        {"another's file written through the group", bystranger, 0, nobody, 0664, 0777, false,
         true},
        {"one's own file in another group", bystranger, writer, shared, 0664, 0777, false, true},
        {"one's own file in one's other group", bymember, writer, shared, 0664, 0777, false, false},
        {"a file of two names", byself, writer, writer, 0644, 0755, true, true},
        {"a folder that takes no new file", bystranger, writer, writer, 0644, 0555, false, true},
        {"a folder that cannot be listed", bystranger, writer, writer, 0644, 0333, false, false},
    };
    const std::string old = "the old and longer bytes\r\n";
    enum { saved, diskfull, dropped };
    const char* const hows[] = {"saved", "disk full", "writer dropped"};
    const bool root = geteuid() == 0;
    std::string skipped;
    for (const auto& c : cases) {
        if (!root && (c.uid != writer || c.gid != writer)) {
            skipped += std::string(" \"") + c.name + "\"";
            continue;
        }
        for (const int how : {saved, diskfull, dropped}) {
            SCOPED_TRACE(std::string(c.name) + ", " + hows[how]);
            tempfolder dir;
            ASSERT_EQ(0, chmod(dir.path().c_str(), 0755));
            const std::string file = dir.write("in/f.txt", old);
            if (c.linked) {
                ASSERT_EQ(0, link(file.c_str(), (dir.path() + "other.txt").c_str()));
            }
            const uid_t user = c.by != byself && root ? nobody : geteuid();
            const gid_t group = c.by != byself && root ? nobody : getegid();
            ASSERT_EQ(0, chown(file.c_str(), c.uid == writer ? user : uid_t(c.uid),
                               c.gid == writer ? group : gid_t(c.gid)));
            ASSERT_EQ(0, chmod(file.c_str(), c.mode));
            ASSERT_EQ(0, chmod((dir.path() + "in").c_str(), c.folder));
            const struct stat before = statof(file);
            const std::string outcome = [&] {
                const auto saving = [&]() -> std::string {
                    if (how == saved) return save(file, "new\n");
                    if (how == diskfull)
                        return withsizelimit(1000,
                                             [&] { return save(file, std::string(5000, 'x')); });
                    TextWriter givenup;
                    if (!givenup.open(file)) return givenup.reason();
                    givenup.write("new\n");
                    return "";
                };
                if (c.by == byself) return saving();
                const std::string cache = cachein(dir);
                return bynobody(
                    [&] {
                        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
                        return saving();
                    },
                    c.by == bymember ? std::vector<gid_t>{shared} : std::vector<gid_t>{});
            }();
            ASSERT_EQ(0, chmod((dir.path() + "in").c_str(), 0755));
            const struct stat after = statof(file);
            EXPECT_EQ(how == diskfull ? "File too large" : "", outcome);
            EXPECT_EQ(how == saved ? "new\r\n" : old, dir.read("in/f.txt"));
            if (c.linked) {
                EXPECT_EQ(dir.read("in/f.txt"), dir.read("other.txt"));
            }
            EXPECT_EQ(std::vector<std::string>{"f.txt"}, namesin(dir.path() + "in"));
            EXPECT_TRUE(!dir.exists("cache/tolmo") || namesin(dir.path() + "cache/tolmo").empty());
            EXPECT_EQ(before.st_uid, after.st_uid);
            EXPECT_EQ(before.st_gid, after.st_gid);
            EXPECT_EQ(before.st_mode, after.st_mode);
            EXPECT_EQ(before.st_nlink, after.st_nlink);
            EXPECT_EQ(how != saved || c.intoitself, before.st_ino == after.st_ino);
        }
    }
    if (!skipped.empty()) GTEST_SKIP() << "only root gives a file to others:" << skipped;
}

// A user may write a file he may not read: written into itself, it could not
// be put back after a failure, so it is refused before anything is written.
// A new file in a folder that takes none cannot be made at all.
TEST(TextWriter, RefusesAFileItCouldNotPutBack) {
    tempfolder dir;
    ASSERT_EQ(0, chmod(dir.path().c_str(), 0755));
    const std::string file = dir.write("in/w.txt", "write only");
    if (geteuid() == 0) {
        ASSERT_EQ(0, chown(file.c_str(), nobody, nobody));
    }
    ASSERT_EQ(0, chmod(file.c_str(), 0222));
    ASSERT_EQ(0, chmod((dir.path() + "in").c_str(), 0555));
    for (const char* name : {"in/w.txt", "in/new.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ("Permission denied", bynobody([&] { return save(dir.path() + name, "new"); }));
    }
    ASSERT_EQ(0, chmod((dir.path() + "in").c_str(), 0755));
    ASSERT_EQ(0, chmod(file.c_str(), 0644));
    EXPECT_EQ("write only", dir.read("in/w.txt"));
    EXPECT_EQ(std::vector<std::string>{"w.txt"}, namesin(dir.path() + "in"));
}

// Mounts source (a file system type where flags has no MS_BIND) at target,
// seen only by this process (a child) from then on; false where it cannot.
bool mountprivately(const char* source, const std::string& target, unsigned long flags,
                    const char* options = nullptr) {
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(source, target.c_str(), flags & MS_BIND ? nullptr : source, flags, options) == 0;
}

// A small file system mounted where only a child process sees it, which
// runs f there; "no small file system" where none can be mounted.
std::string onsmallfilesystem(const std::string& folder, const char* options,
                              const std::function<std::string()>& f) {
    return inchild([&] {
        if (!mountprivately("tmpfs", folder, 0, options))
            return std::string("no small file system");
        return f();
    });
}

// A disk that fills up while the file grows, or whose every inode is taken:
// either way, the old file stays. A file that cannot be replaced for want of
// room is not written into instead. The copy of a file written into itself
// goes once its old bytes are back.
TEST(TextWriter, AFullDiskLeavesTheOldFile) {
    if (geteuid() != 0) GTEST_SKIP() << "only root mounts a small file system";
    tempfolder dir, cache;
    const auto saves = [&](const std::vector<std::string>& files) {
        setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
        std::string out;
        for (const auto& file : files) {
            const std::string outcome = save(file, std::string(8192, 'x'));
            const std::string now = dir.read(extractfilename(file));
            out += extractfilename(file) + ": " + outcome + ", " +
                   (now.size() < 100 ? now : std::to_string(now.size()) + " bytes") + "; ";
        }
        for (const auto& name : namesin(dir.path()))
            if (name.rfind("filler", 0) != 0) out += name + " ";
        return out;
    };
    const std::string nospace = onsmallfilesystem(dir.path(), "size=64k", [&] {
        const std::string renamed = dir.write("renamed.txt", "old bytes\r\n");
        const std::string intoitself = dir.write("linked.txt", "old bytes\r\n");
        if (link(intoitself.c_str(), (dir.path() + "other.txt").c_str()) != 0)
            return std::string("no link");
        const int filler = ::open((dir.path() + "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string page(4096, 'f');
        while (::write(filler, page.data(), page.size()) > 0) {
        }
        ::close(filler);
        return saves({renamed, intoitself});
    });
    if (nospace == "no small file system") GTEST_SKIP() << "no small file system could be mounted";
    EXPECT_EQ("renamed.txt: No space left on device, old bytes\r\n; "
              "linked.txt: No space left on device, old bytes\r\n; "
              "linked.txt other.txt renamed.txt ",
              nospace);
    const std::string noinode = onsmallfilesystem(dir.path(), "nr_inodes=8", [&] {
        const std::string file = dir.write("f.txt", "old bytes\r\n");
        for (int n = 0; ::open((dir.path() + "filler" + std::to_string(n)).c_str(),
                               O_WRONLY | O_CREAT | O_CLOEXEC, 0644) >= 0;
             ++n) {
        }
        return saves({file});
    });
    EXPECT_EQ("f.txt: No space left on device, old bytes\r\n; f.txt ", noinode);
    EXPECT_EQ(std::vector<std::string>{"tolmo"}, namesin(cache.path()));
    EXPECT_EQ(std::vector<std::string>{}, namesin(cache.path() + "tolmo"));
}

// A device is no file to keep: it is written in place and its failures told.
TEST(TextWriter, WritesDevicesInPlace) {
    EXPECT_TRUE(writes("/dev/null", "text"));
    EXPECT_FALSE(writes("/dev/full", "text"));
}

// A FIFO that no one reads is refused at once, and one whose reader went
// away fails the save: neither holds the window nor ends it.
TEST(TextWriter, WritesAFifoOnlyWhileItIsRead) {
    tempfolder dir;
    const std::string fifo = dir.path() + "fifo";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0644));
    const auto timed = [](const std::function<std::string()>& f) {
        return inchild([&] {
            alarm(10);
            return f();
        });
    };
    EXPECT_EQ("No such device or address", timed([&] { return save(fifo, "text"); }));
    // The signals the thread holds back are those it held before, and no
    // SIGPIPE waits for it.
    const auto held = [] {
        sigset_t mask, pending;
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        sigpending(&pending);
        std::string told;
        for (int sig = 1; sig < SIGRTMIN; ++sig)
            if (sigismember(&mask, sig) == 1 || sigismember(&pending, sig) == 1)
                told += std::string(" ") + strsignal(sig);
        return told;
    };
    EXPECT_EQ("Broken pipe, held:", timed([&] {
                  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                  TextWriter w;
                  if (!w.open(fifo)) return "not opened: " + w.reason();
                  ::close(reader);
                  w.write(std::string(100000, 'x'));
                  const std::string told = w.close() ? std::string("written") : w.reason();
                  return told + ", held:" + held();
              }));
}

// A file given to the container as a mount point of its own cannot be
// replaced by a rename; it is written into itself.
TEST(TextWriter, SavesAFileThatIsAMountPoint) {
    if (geteuid() != 0) GTEST_SKIP() << "only root mounts a file";
    tempfolder dir;
    const std::string source = dir.write("host/f.par", "old bytes\r\n");
    const std::string target = dir.write("container/f.par", "");
    const std::string outcome = inchild([&] {
        if (!mountprivately(source.c_str(), target, MS_BIND)) return std::string("no mount");
        const std::string saved = save(target, "new\n");
        return saved + ", " + dir.read("container/f.par");
    });
    if (outcome == "no mount") GTEST_SKIP() << "no file could be mounted";
    EXPECT_EQ(", new\r\n", outcome);
    EXPECT_EQ("new\r\n", dir.read("host/f.par"));
    EXPECT_EQ(std::vector<std::string>{"f.par"}, namesin(dir.path() + "host"));
    EXPECT_EQ(std::vector<std::string>{"f.par"}, namesin(dir.path() + "container"));
}

// A shared file its owner saves: the colleague the access list lets in keeps
// his access, the group keeps only reading, and the user attribute stays.
TEST(TextWriter, AReplacedFileKeepsItsAccessListAndAttributes) {
    tempfolder dir;
    opentoall(dir);
    const std::string file = dir.write("shared/f.par", "old\r\n");
    ASSERT_EQ(0, chmod((dir.path() + "shared").c_str(), 0777));
    if (geteuid() == 0) {
        ASSERT_EQ(0, chown(file.c_str(), nobody, nobody));
    }
    const std::string acl =
        accesslist({{0x01, 6}, {0x02, 6, 12345}, {0x04, 4}, {0x10, 6}, {0x20, 4}});
    if (setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
        setxattr(file.c_str(), "user.sample", "Ta2O5 on Si", 11, 0) != 0)
        GTEST_SKIP() << "the file system holds no access list or user attribute";
    const struct stat before = statof(file);
    EXPECT_EQ("", bynobody([&] { return save(file, "new\n"); }));
    const struct stat after = statof(file);
    EXPECT_EQ("new\r\n", dir.read("shared/f.par"));
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mode, after.st_mode);
    EXPECT_EQ(acl, attributeof(file, "system.posix_acl_access"));
    EXPECT_EQ("Ta2O5 on Si", attributeof(file, "user.sample"));
    EXPECT_EQ(std::vector<std::string>{"f.par"}, namesin(dir.path() + "shared"));
}

// A file with set-id bits saved by its owner who is not root, replaced or
// written into itself, saved or failing: the write clears the bits, the
// mode that comes after it gives them back. A user who could not give them
// back does not write the file at all.
TEST(TextWriter, KeepsSetIdBitsThatAWriteClears) {
    const bool root = geteuid() == 0;
    const struct {
        const char* name;
        bool others; // owned by root, written by nobody through the group
        mode_t mode;
        bool linked;
        const char* reason; // of the save that should go
    } cases[] = {
        {"set-group-id, replaced", false, 02775, false, ""},
        {"set-user-id and set-group-id, replaced", false, 06775, false, ""},
        {"set-group-id, written into itself", false, 02775, true, ""},
        {"another's, through the group", true, 02775, true, "Operation not permitted"},
        // without group execute, a write clears no bit: the kernel keeps it
        {"another's without group execute, through the group", true, 02664, true, ""},
    };
    std::string skipped;
    for (const auto& c : cases) {
        if (c.others && !root) {
            skipped += std::string(" \"") + c.name + "\"";
            continue;
        }
        const uid_t owner = c.others ? 0 : root ? nobody : geteuid();
        for (const bool fails : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fails ? ", failing" : ", saved"));
            tempfolder dir;
            opentoall(dir);
            const std::string file = dir.write("in/f.par", "old bytes\r\n");
            ASSERT_EQ(0, chmod((dir.path() + "in").c_str(), 0777));
            if (c.linked) {
                ASSERT_EQ(0, link(file.c_str(), (dir.path() + "in/other.par").c_str()));
            }
            ASSERT_EQ(0, chown(file.c_str(), owner, root ? nobody : getegid()));
            ASSERT_EQ(0, chmod(file.c_str(), c.mode));
            const std::string outcome = bynobody([&] {
                if (fails)
                    return withsizelimit(100, [&] { return save(file, std::string(500, 'x')); });
                return save(file, "new\n");
            });
            EXPECT_EQ(fails && !*c.reason ? "File too large" : c.reason, outcome);
            EXPECT_EQ(fails || *c.reason ? "old bytes\r\n" : "new\r\n", dir.read("in/f.par"));
            EXPECT_EQ(c.mode, modeof(file));
            EXPECT_EQ(owner, statof(file).st_uid);
        }
    }
    if (!skipped.empty()) GTEST_SKIP() << "only root gives a file to others:" << skipped;
}

} // namespace

// What a stopped call does to the file before the child dies, for a save
// killed halfway through its write: the first half of the new bytes stands
// where the write would have put them.
struct {
    const char* file = nullptr;
    const char* bytes = nullptr;
    size_t size = 0;
} halfway;

void killedatcall(int) {
    if (halfway.file) {
        const int fd = ::open(halfway.file, O_WRONLY);
        if (::write(fd, halfway.bytes, halfway.size / 2) < 0) _exit(3);
    }
    kill(getpid(), SIGKILL);
}

// Whether a child that runs f is killed (SIGKILL) before f ends; "cannot
// stop calls" where the filter cannot be set.
std::string killedin(const std::function<bool()>& f) {
    const pid_t child = fork();
    if (child == 0) _exit(f() ? 0 : 2);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return "killed";
    return WIFEXITED(status) && WEXITSTATUS(status) == 2 ? "cannot stop calls" : "not killed";
}

// The bytes of the files in folder whose names start with prefix.
std::vector<std::string> copiesin(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> copies;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) {
            std::ifstream in(e.path(), std::ios::binary);
            copies.emplace_back(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
        }
    return copies;
}

// Sets up in dir a file that is written into itself for the reason of its
// name; the path to save, and whether nobody saves it.
struct intoitself {
    const char* name;
    bool nobodysaves;
    bool asroot; // whether only root sets it up
    void (*place)(const tempfolder& dir, const std::string& file);
    // What the child that saves does first, where not null; false where it cannot.
    bool (*enter)(const std::string& file) = nullptr;
};

void owntonobody(const std::string& path) {
    if (geteuid() == 0 && chown(path.c_str(), nobody, nobody) != 0) std::abort();
}

// An attribute of the security namespace, which only root may give a file
// and a write keeps.
constexpr const char* SECURITY_SAMPLE = "security.sample";

const intoitself intoitselfreasons[] = {
    {"other hard links", false, false,
     [](const tempfolder& dir, const std::string& file) {
         if (link(file.c_str(), (dir.path() + "other.par").c_str()) != 0) std::abort();
     }},
    {"a folder that takes no new file", true, false,
     [](const tempfolder& dir, const std::string& file) {
         owntonobody(file);
         chmod((dir.path() + "in").c_str(), 0555);
     }},
    {"an owner a new file cannot get", true, true,
     [](const tempfolder&, const std::string& file) { chmod(file.c_str(), 0666); }},
    {"an attribute a new file cannot get", true, true,
     [](const tempfolder&, const std::string& file) {
         owntonobody(file);
         if (setxattr(file.c_str(), SECURITY_SAMPLE, "Ta2O5 on Si", 11, 0) != 0) std::abort();
     }},
    {"a mount point", false, true, [](const tempfolder&, const std::string&) {},
     [](const std::string& file) { return mountprivately(file.c_str(), file, MS_BIND); }},
};

// A file with an attribute its user could not give a new file, saved by him
// and failing: it is written into itself, and the attribute stays.
TEST(TextWriter, KeepsAnAttributeANewFileCannotGet) {
    if (geteuid() != 0) GTEST_SKIP() << "only root gives a file an attribute of security.*";
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "saved");
        tempfolder dir;
        opentoall(dir);
        const std::string file = dir.write("in/f.par", "old bytes\r\n");
        ASSERT_EQ(0, chmod((dir.path() + "in").c_str(), 0777));
        owntonobody(file);
        if (setxattr(file.c_str(), SECURITY_SAMPLE, "Ta2O5 on Si", 11, 0) != 0)
            GTEST_SKIP() << "the file system holds no attribute of security.*";
        const ino_t before = statof(file).st_ino;
        EXPECT_EQ(fails ? "File too large" : "", bynobody([&] {
                      if (fails)
                          return withsizelimit(100,
                                               [&] { return save(file, std::string(500, 'x')); });
                      return save(file, "new\n");
                  }));
        EXPECT_EQ(fails ? "old bytes\r\n" : "new\r\n", dir.read("in/f.par"));
        EXPECT_EQ("Ta2O5 on Si", attributeof(file, SECURITY_SAMPLE));
        EXPECT_EQ(before, statof(file).st_ino);
        EXPECT_EQ(std::vector<std::string>{"f.par"}, namesin(dir.path() + "in"));
    }
}

// A save killed before its write into the file, halfway through it and before
// the file is cut to the new, shorter length, for each reason of writing into
// the file: the file holds its old bytes or the new ones whole, or a copy
// beside it or in the cache folder holds the old ones whole.
TEST(TextWriter, ASaveKilledAtAnyStepLeavesTheOldBytesWholeSomewhere) {
    const std::string old = fourlayers(), text = onelayer();
    ASSERT_GT(old.size(), crlf(text).size());
    const struct {
        const char* name;
        long call;
        bool half;
    } points[] = {
        {"before the write", SYS_pwrite64, false},
        {"halfway through the write", SYS_pwrite64, true},
        {"before the cut", SYS_ftruncate, false},
    };
    std::string skipped;
    for (const auto& reason : intoitselfreasons) {
        if (reason.asroot && geteuid() != 0) {
            skipped += std::string(" \"") + reason.name + "\"";
            continue;
        }
        for (const auto& point : points) {
            SCOPED_TRACE(std::string(reason.name) + ", " + point.name);
            tempfolder dir;
            opentoall(dir);
            const std::string file = dir.write("in/f.par", old);
            ASSERT_EQ(0, chmod((dir.path() + "in").c_str(), 0777));
            reason.place(dir, file);
            const std::string cache = cachein(dir);
            const std::string outcome = killedin([&] {
                setenv("XDG_CACHE_HOME", cache.c_str(), 1);
                const std::string bytes = crlf(text);
                halfway = {point.half ? file.c_str() : nullptr, bytes.data(), bytes.size()};
                signal(SIGSYS, killedatcall);
                if (reason.enter && !reason.enter(file)) _exit(4);
                const auto saving = [&] {
                    if (!stopcalls({{point.call, 0}})) return false;
                    save(file, text);
                    return true;
                };
                return reason.nobodysaves ? asnobody(saving) : saving();
            });
            if (outcome == "cannot stop calls") GTEST_SKIP() << "no system call can be stopped";
            EXPECT_EQ("killed", outcome);
            chmod((dir.path() + "in").c_str(), 0777);
            const std::string now = dir.read("in/f.par");
            std::vector<std::string> copies = copiesin(dir.path() + "in", ".f.par.");
            for (const auto& copy : copiesin(dir.path() + "cache/tolmo", ""))
                copies.push_back(copy);
            EXPECT_TRUE(now == old || now == crlf(text) ||
                        std::find(copies.begin(), copies.end(), old) != copies.end())
                << now.size() << " bytes in the file, " << copies.size() << " copies";
        }
    }
    if (!skipped.empty()) GTEST_SKIP() << "only root sets up" << skipped;
}

// The old bytes cannot go back after a failed write into the file, as on a
// copy-on-write file system without room: the copy stays, and the reason
// says where.
TEST(TextWriter, KeepsTheCopyOfOldBytesThatCannotGoBack) {
    tempfolder dir;
    const std::string old = fourlayers();
    const std::string file = dir.write("f.par", old);
    ASSERT_EQ(0, link(file.c_str(), (dir.path() + "other.par").c_str()));
    const std::string outcome = inchild([&] {
        if (!stopcalls({{SYS_ftruncate, ENOSPC}, {SYS_pwrite64, ENOSPC, long(old.size())}}))
            return std::string("cannot stop calls");
        return save(file, onelayer());
    });
    if (outcome == "cannot stop calls") GTEST_SKIP() << "no system call can be stopped";
    std::vector<std::string> copies;
    for (const auto& name : namesin(dir.path()))
        if (name.rfind(".f.par.", 0) == 0) copies.push_back(name);
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ("No space left on device; the old file is kept as " + dir.path() + copies[0],
              outcome);
    EXPECT_EQ(old, dir.read(copies[0]));
}

// Where the old bytes can be kept nowhere, in the file's folder nor in the
// cache folder, the file is not written into.
TEST(TextWriter, LeavesTheFileAsItIsWhereNoCopyCanBeKept) {
    // The reason told is why the folder of the file took no copy, the first
    // place tried, whatever the cache folder's own reason.
    for (const bool nocache : {false, true}) {
        SCOPED_TRACE(nocache ? "no cache folder at all" : "a cache folder that takes none");
        tempfolder dir;
        opentoall(dir);
        const std::string file = dir.write("in/f.par", "old bytes\r\n");
        owntonobody(file);
        const std::string cache = dir.path() + "lockedcache";
        ASSERT_EQ(0, mkdir(cache.c_str(), 0555));
        ASSERT_EQ(0, chmod((dir.path() + "in").c_str(), 0555));
        EXPECT_EQ("Permission denied", bynobody([&] {
                      if (nocache) {
                          unsetenv("XDG_CACHE_HOME");
                          unsetenv("HOME");
                      } else {
                          setenv("XDG_CACHE_HOME", cache.c_str(), 1);
                      }
                      return save(file, "new\n");
                  }));
        chmod((dir.path() + "in").c_str(), 0755);
        EXPECT_EQ("old bytes\r\n", dir.read("in/f.par"));
        EXPECT_EQ(std::vector<std::string>{}, namesin(cache));
    }
}

// A system that refuses to change owner or mode, as some network mounts do:
// where the temporary needs no change, the file is still replaced; where it
// needs a mode it cannot get, the file is written into itself.
TEST(TextWriter, ReplacesAFileWhereOwnerAndModeNeedNoChange) {
    const struct {
        const char* name;
        mode_t mode;
        std::vector<long> refused;
        bool replaced;
    } cases[] = {
        {"owner and mode refused, a mode of the user alone", 0600, {SYS_fchown, SYS_fchmod}, true},
        {"owner refused", 0644, {SYS_fchown}, true},
        {"mode refused, a mode others may read", 0644, {SYS_fchmod}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tempfolder dir;
        const std::string file = dir.write("f.par", "old bytes\r\n");
        ASSERT_EQ(0, chmod(file.c_str(), c.mode));
        const struct stat before = statof(file);
        const std::string outcome = inchild([&] {
            umask(022);
            std::vector<stopcall> calls;
            for (const long nr : c.refused)
                calls.push_back({nr, EPERM});
            if (!stopcalls(calls)) return std::string("cannot stop calls");
            return save(file, "new\n");
        });
        if (outcome == "cannot stop calls") GTEST_SKIP() << "no system call can be stopped";
        EXPECT_EQ("", outcome);
        EXPECT_EQ("new\r\n", dir.read("f.par"));
        EXPECT_EQ(c.mode, modeof(file));
        EXPECT_EQ(c.replaced, before.st_ino != statof(file).st_ino);
        EXPECT_EQ(std::vector<std::string>{"f.par"}, namesin(dir.path()));
    }
}

// Two programs save one hard-linked file at the same moment, round after
// round: it ends as one whole text or the other, never a mix.
TEST(TextWriter, TwoSavesAtOnceLeaveOneWholeText) {
    tempfolder dir;
    const std::string file = dir.write("f.par", fourlayers());
    ASSERT_EQ(0, link(file.c_str(), (dir.path() + "other.par").c_str()));
    const std::string texts[] = {lf(fourlayers()), onelayer()};
    // Each saver saves once a round, when told to, and tells how it went.
    int go[2][2], done[2];
    ASSERT_EQ(0, pipe(done));
    pid_t savers[2];
    for (int s = 0; s < 2; ++s) {
        ASSERT_EQ(0, pipe(go[s]));
        savers[s] = fork();
        if (savers[s] == 0) {
            for (int other = 0; other <= s; ++other)
                ::close(go[other][1]);
            for (char round; ::read(go[s][0], &round, 1) == 1;) {
                const char saved = writes(file, texts[s]) ? '1' : '0';
                if (::write(done[1], &saved, 1) != 1) _exit(1);
            }
            _exit(0);
        }
        ::close(go[s][0]);
    }
    int mixed = 0, failed = 0;
    for (int round = 0; round < 1000; ++round) {
        for (const auto& saver : go)
            ASSERT_EQ(1, ::write(saver[1], "r", 1));
        char told[2];
        ASSERT_EQ(2, ::read(done[0], told, 1) + ::read(done[0], told + 1, 1));
        failed += (told[0] != '1') + (told[1] != '1');
        const std::string now = dir.read("f.par");
        if (now != crlf(texts[0]) && now != crlf(texts[1])) ++mixed;
    }
    for (int s = 0; s < 2; ++s) {
        ::close(go[s][1]);
        waitpid(savers[s], nullptr, 0);
    }
    ::close(done[0]);
    ::close(done[1]);
    EXPECT_EQ(0, failed);
    EXPECT_EQ(0, mixed);
}
