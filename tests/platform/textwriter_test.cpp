// The writer every command saves through: what it writes, and that the file
// it replaces survives every way the writing can fail.
#include "platform/textwriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/paths.h"
#include "tests/joiner/tempfolder.h"
#include "tests/platform/sizelimit.h"

namespace {

mode_t modeof(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// What saving text at path comes to: empty when saved, else the reason.
std::string save(const std::string& path, const std::string& text) {
    TextWriter w;
    if (w.open(path)) {
        w.write(text);
        if (w.close()) return "";
    }
    return w.reason();
}

bool writes(const std::string& path, const std::string& text) {
    return save(path, text).empty();
}

struct stat statof(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

const int nobody = 65534;

// Runs f in a child process and returns the string f returns there.
std::string inchild(const std::function<std::string()>& f) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipefd[0]);
        const std::string out = f();
        _exit(::write(pipefd[1], out.data(), out.size()) == ssize_t(out.size()) ? 0 : 1);
    }
    ::close(pipefd[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;)
        out.append(buf, size_t(n));
    ::close(pipefd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "the child failed";
}

// Runs f as the user nobody in the groups given, whom the system holds to
// permissions as root is not. Run by another user, f runs here as that user.
std::string asnobody(const std::vector<gid_t>& groups, const std::function<std::string()>& f) {
    if (geteuid() != 0) return f();
    return inchild([&] {
        if (setgroups(groups.size(), groups.data()) != 0 || setgid(nobody) != 0 ||
            setuid(nobody) != 0)
            return std::string("not nobody");
        return f();
    });
}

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

TEST(TextWriter, RefusesAtOpenWhatItCannotReplace) {
    tempfolder dir;
    dir.write("locked/keep.txt", "keep");
    ASSERT_EQ(0, chmod((dir.path() + "locked").c_str(), 0555));
    dir.write("ro.txt", "read only");
    ASSERT_EQ(0, chmod((dir.path() + "ro.txt").c_str(), 0444));
    dir.write("plain", "");
    const struct {
        const char* name;
        bool asroot; // whether the refusal holds for a user the system lets write anywhere
        const char* reason;
    } cases[] = {
        {"missing/x.txt", true, "No such file or directory"},
        {"plain/x.txt", true, "Not a directory"},
        {"", true, "No such file or directory"},
        {"locked/new.txt", false, "Permission denied"},
        {"ro.txt", false, "Permission denied"},
    };
    for (const auto& c : cases) {
        if (!c.asroot && geteuid() == 0) continue;
        SCOPED_TRACE(c.name);
        TextWriter w;
        EXPECT_FALSE(w.open(*c.name ? dir.path() + c.name : ""));
        EXPECT_EQ(c.reason, w.reason());
        EXPECT_FALSE(w.close());
        EXPECT_EQ(c.reason, w.reason());
    }
    TextWriter unopened;
    EXPECT_FALSE(unopened.close());
    EXPECT_EQ("keep", dir.read("locked/keep.txt"));
    EXPECT_EQ("read only", dir.read("ro.txt"));
    EXPECT_EQ(std::vector<std::string>{"keep.txt"}, namesin(dir.path() + "locked"));
    EXPECT_EQ((std::vector<std::string>{"locked", "plain", "ro.txt"}), namesin(dir.path()));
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
    enum { byself, bynobody, bymember }; // a member of the shared group, else as nobody
    const struct {
        const char* name;
        int by, uid, gid;
        mode_t mode, folder;
        bool linked; // a second name in another folder
        bool intoitself;
    } cases[] = {
        {"one's own file", byself, writer, writer, 0640, 0755, false, false},
        {"others' file, kept by root", byself, 12345, shared, 06775, 0755, false, false},
        {"another's file written through the group", bynobody, 0, nobody, 0664, 0777, false, true},
        {"one's own file in another group", bynobody, writer, shared, 0664, 0777, false, true},
        {"one's own file in one's other group", bymember, writer, shared, 0664, 0777, false, false},
        {"a file of two names", byself, writer, writer, 0644, 0755, true, true},
        {"a folder that takes no new file", bynobody, writer, writer, 0644, 0555, false, true},
        {"a folder that cannot be listed", bynobody, writer, writer, 0644, 0333, false, false},
    };
    const std::string old = "the old and longer bytes\r\n";
    enum { saved, diskfull, dropped };
    const char* const hows[] = {"saved", "disk full", "writer dropped"};
    for (const auto& c : cases) {
        const bool root = geteuid() == 0;
        if (!root && (c.uid != writer || c.gid != writer)) {
            std::cout << "skipped \"" << c.name << "\": only root gives a file to others\n";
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
                return asnobody(
                    c.by == bymember ? std::vector<gid_t>{shared} : std::vector<gid_t>{}, saving);
            }();
            ASSERT_EQ(0, chmod((dir.path() + "in").c_str(), 0755));
            const struct stat after = statof(file);
            EXPECT_EQ(how == diskfull ? "File too large" : "", outcome);
            EXPECT_EQ(how == saved ? "new\r\n" : old, dir.read("in/f.txt"));
            if (c.linked) {
                EXPECT_EQ(dir.read("in/f.txt"), dir.read("other.txt"));
            }
            EXPECT_EQ(std::vector<std::string>{"f.txt"}, namesin(dir.path() + "in"));
            EXPECT_EQ(before.st_uid, after.st_uid);
            EXPECT_EQ(before.st_gid, after.st_gid);
            EXPECT_EQ(before.st_mode, after.st_mode);
            EXPECT_EQ(before.st_nlink, after.st_nlink);
            EXPECT_EQ(how != saved || c.intoitself, before.st_ino == after.st_ino);
        }
    }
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
        EXPECT_EQ("Permission denied",
                  asnobody({}, [&] { return save(dir.path() + name, "new"); }));
    }
    ASSERT_EQ(0, chmod((dir.path() + "in").c_str(), 0755));
    ASSERT_EQ(0, chmod(file.c_str(), 0644));
    EXPECT_EQ("write only", dir.read("in/w.txt"));
    EXPECT_EQ(std::vector<std::string>{"w.txt"}, namesin(dir.path() + "in"));
}

// A disk that fills up while the file grows, on a small file system mounted
// where only a child process sees it: either way, the old file stays.
TEST(TextWriter, AFullDiskLeavesTheOldFile) {
    if (geteuid() != 0) GTEST_SKIP() << "only root mounts a small file system";
    tempfolder dir;
    const std::string outcome = inchild([&] {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k") != 0)
            return std::string("no small file system");
        const std::string renamed = dir.write("renamed.txt", "old bytes\r\n");
        const std::string intoitself = dir.write("linked.txt", "old bytes\r\n");
        if (link(intoitself.c_str(), (dir.path() + "other.txt").c_str()) != 0)
            return std::string("no link");
        const int filler = ::open((dir.path() + "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string page(4096, 'f');
        while (::write(filler, page.data(), page.size()) > 0) {
        }
        ::close(filler);
        std::string out;
        for (const auto& file : {renamed, intoitself})
            out += extractfilename(file) + ": " + save(file, std::string(8192, 'x')) + ", " +
                   dir.read(extractfilename(file)) + "; ";
        for (const auto& name : namesin(dir.path()))
            out += name + " ";
        return out;
    });
    if (outcome == "no small file system") GTEST_SKIP() << "no small file system could be mounted";
    EXPECT_EQ("renamed.txt: No space left on device, old bytes\r\n; "
              "linked.txt: No space left on device, old bytes\r\n; "
              "filler linked.txt other.txt renamed.txt ",
              outcome);
}

// A device is no file to keep: it is written in place and its failures told.
TEST(TextWriter, WritesDevicesInPlace) {
    EXPECT_TRUE(writes("/dev/null", "text"));
    EXPECT_FALSE(writes("/dev/full", "text"));
}

} // namespace
