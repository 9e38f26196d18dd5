// The writer on a machine shared with others: no one reads a new text who
// could not read the old file, no other user's link or folder steers a save,
// and no other user's lock holds it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "tests/joiner/tempfolder.h"
#include "tests/platform/sizelimit.h"
#include "tests/platform/syscalltrace.h"
#include "tests/platform/unprivileged.h"
#include "tests/platform/writertest.h"

namespace {

const gid_t lab = 23456;       // a group nobody is in unless a test says so
const uid_t watching = 12346;  // a user who may not read the files of these tests
const uid_t colleague = 12345; // a user an access list lets in

// A user who watches a folder and opens each file that appears in it the
// moment he learns of it, as anyone may try on a shared machine; the
// descriptors he gets stay his whatever becomes of the file's mode after.
class watcher {
  public:
    watcher(const std::string& folder, uid_t uid, const std::vector<gid_t>& groups) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(stop_) != 0 || pipe(told_) != 0) std::abort();
        pid_ = fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(stop_[1]);
            ::close(told_[0]);
            if (setgroups(groups.size(), groups.data()) != 0 || setresgid(uid, uid, uid) != 0 ||
                setresuid(uid, uid, uid) != 0)
                _exit(2);
            const int events = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            if (events < 0 ||
                inotify_add_watch(events, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0)
                _exit(3);
            if (::write(ready[1], "r", 1) != 1) _exit(4);
            std::vector<int> opened;
            for (bool stopping = false;;) {
                pollfd wait[2] = {{events, POLLIN, 0}, {stop_[0], POLLIN, 0}};
                poll(wait, 2, -1);
                stopping = stopping || wait[1].revents != 0;
                alignas(inotify_event) char buf[4096];
                for (ssize_t n; (n = ::read(events, buf, sizeof buf)) > 0;)
                    for (char* at = buf; at < buf + n;) {
                        const auto* e = reinterpret_cast<const inotify_event*>(at);
                        const int fd =
                            ::open((folder + e->name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                        if (fd >= 0) opened.push_back(fd);
                        at += sizeof(inotify_event) + e->len;
                    }
                if (stopping) break;
            }
            size_t bytes = 0;
            for (const int fd : opened) {
                char buf[4096];
                for (ssize_t n; (n = ::pread(fd, buf, sizeof buf, off_t(bytes))) > 0;)
                    bytes += size_t(n);
            }
            const std::string told = "opened " + std::to_string(opened.size()) + ", read " +
                                     std::to_string(bytes) + " bytes";
            _exit(::write(told_[1], told.data(), told.size()) == ssize_t(told.size()) ? 0 : 5);
        }
        ::close(ready[1]);
        ::close(stop_[0]);
        ::close(told_[1]);
        char r;
        ready_ = ::read(ready[0], &r, 1) == 1;
        ::close(ready[0]);
    }
    watcher(const watcher&) = delete;
    watcher& operator=(const watcher&) = delete;
    ~watcher() {
        if (pid_ > 0) stop();
    }
    bool ready() const { return ready_; }
    // What he opened and read of it, in the end.
    std::string stop() {
        ::close(stop_[1]);
        const std::string told = readtoend(told_[0]);
        ::close(told_[0]);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return told;
    }

  private:
    pid_t pid_ = -1;
    int stop_[2] = {-1, -1}, told_[2] = {-1, -1};
    bool ready_ = false;
};

// A file that shuts out the watching user, saved again and again while he
// watches its folder: the temporary is never his to open, nor is the file
// it becomes. A user who saves his own file makes the temporary with his own
// primary group, root with root's; the watcher is in that group.
TEST(TextWriterShared, NoOneOpensTheNewTextWhoCouldNotReadTheOldFile) {
    if (geteuid() != 0) GTEST_SKIP() << "only root gives files and groups to other users";
    const std::string groupshut =
        accesslist({{0x01, 6}, {0x02, 6, colleague}, {0x04, 0}, {0x10, 6}, {0x20, 0}});
    const std::string defaultforwatcher =
        accesslist({{0x01, 7}, {0x02, 4, watching}, {0x04, 5}, {0x10, 5}, {0x20, 5}});
    const struct {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        const std::string* acl;       // the file's own access list, where not null
        const std::string* folderacl; // the folder's default list, given after the file
        bool bynobody;                // saved by its owner nobody, in the group lab too
        std::vector<gid_t> watchergroups;
    } cases[] = {
        {"a folder's default list added after the file was written",
         0,
         0,
         0640,
         nullptr,
         &defaultforwatcher,
         false,
         {}},
        {"an access list that shuts the group out",
         0,
         lab,
         0660,
         &groupshut,
         nullptr,
         false,
         {0, lab}},
        {"a file saved by its owner whose primary group differs",
         NOBODY,
         lab,
         0640,
         nullptr,
         nullptr,
         true,
         {NOBODY}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tempfolder dir;
        opentoall(dir);
        const std::string folder = dir.path() + "in/";
        const std::string file = dir.write("in/f.par", fourlayers());
        ASSERT_EQ(0, chmod(folder.c_str(), 0777));
        ASSERT_EQ(0, chown(file.c_str(), c.owner, c.group));
        ASSERT_EQ(0, chmod(file.c_str(), c.mode));
        if ((c.acl && setxattr(file.c_str(), "system.posix_acl_access", c.acl->data(),
                               c.acl->size(), 0) != 0) ||
            (c.folderacl && setxattr(folder.c_str(), "system.posix_acl_default",
                                     c.folderacl->data(), c.folderacl->size(), 0) != 0))
            GTEST_SKIP() << "the file system holds no access list";
        const std::string acl = attributeof(file, "system.posix_acl_access");
        watcher user(folder, watching, c.watchergroups);
        ASSERT_TRUE(user.ready());
        const auto saves = [&] {
            std::string failed;
            for (int round = 0; round < 100 && failed.empty(); ++round)
                failed = save(file, round % 2 ? fourlayers() : onelayer());
            return failed;
        };
        EXPECT_EQ("", c.bynobody ? bynobody(saves, {lab}) : inchild(saves));
        EXPECT_EQ("opened 0, read 0 bytes", user.stop());
        const struct stat after = statof(file);
        EXPECT_EQ(c.owner, after.st_uid);
        EXPECT_EQ(c.group, after.st_gid);
        EXPECT_EQ(c.mode, after.st_mode & 07777);
        EXPECT_EQ(acl, attributeof(file, "system.posix_acl_access"));
        EXPECT_EQ(std::vector<std::string>{"f.par"}, namesin(folder));
    }
}

// Links on the way to the file, in a sticky folder open to all as /tmp, are
// followed as the kernel follows them with its protection on, whatever this
// machine's setting: another user's link is refused and nothing is written;
// the user's own, and the folder owner's, lead to the file they name.
TEST(TextWriterShared, AnotherUsersLinkInAStickyFolderIsNotFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "only root gives a link to another user";
    const struct {
        const char* name;
        uid_t linkowner, folderowner;
        mode_t foldermode;
        const char* link;  // in the shared folder
        const char* to;    // where it leads, in the user's own folder
        const char* saved; // the path saved, in the shared folder
        bool followed;
    } cases[] = {
        {"another's link to the user's notes", NOBODY, 0, 01777, "result.par", "notes.txt",
         "result.par", false},
        {"another's dangling link", NOBODY, 0, 01777, "result.par", "planted.par", "result.par",
         false},
        {"another's link to a folder on the way", NOBODY, 0, 01777, "sub", "", "sub/notes.txt",
         false},
        {"the user's own link", 0, 0, 01777, "result.par", "notes.txt", "result.par", true},
        {"the folder owner's link", NOBODY, NOBODY, 01777, "result.par", "notes.txt", "result.par",
         true},
        {"another's link in a folder that is not sticky", NOBODY, 0, 0777, "result.par",
         "notes.txt", "result.par", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tempfolder dir;
        opentoall(dir);
        const std::string own = dir.path() + "own/";
        dir.write("own/notes.txt", "my notes\n");
        const std::string shared = dir.path() + "shared/";
        ASSERT_EQ(0, mkdir(shared.c_str(), 0755));
        const std::string link = shared + c.link;
        ASSERT_EQ(0, symlink((own + c.to).c_str(), link.c_str()));
        ASSERT_EQ(0, lchown(link.c_str(), c.linkowner, c.linkowner));
        ASSERT_EQ(0, chown(shared.c_str(), c.folderowner, c.folderowner));
        ASSERT_EQ(0, chmod(shared.c_str(), c.foldermode));
        EXPECT_EQ(c.followed ? "" : "Permission denied", save(shared + c.saved, "new\n"));
        EXPECT_EQ(c.followed ? "new\r\n" : "my notes\n", dir.read("own/notes.txt"));
        EXPECT_EQ(c.followed && std::string(c.to) == "planted.par", dir.exists("own/planted.par"));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::vector<std::string>{c.link}, namesin(shared));
    }
}

// A chain of the user's own links is followed as far as the kernel follows
// one, and past that refused with its reason; no link is replaced.
TEST(TextWriterShared, AChainOfLinksIsFollowedAsFarAsTheKernelFollowsIt) {
    for (const int links : {40, 41}) {
        SCOPED_TRACE(std::to_string(links) + " links");
        tempfolder dir;
        const std::string file = dir.write("f.par", "old\r\n");
        std::string next = file;
        for (int n = 0; n < links; ++n) {
            const std::string link = dir.path() + "l" + std::to_string(n);
            ASSERT_EQ(0, symlink(next.c_str(), link.c_str()));
            next = link;
        }
        const int fd = ::open(next.c_str(), O_RDONLY | O_CLOEXEC);
        const std::string bykernel = fd >= 0 ? "" : std::strerror(errno);
        if (fd >= 0) ::close(fd);
        EXPECT_EQ(links == 40 ? "" : "Too many levels of symbolic links", bykernel);
        EXPECT_EQ(bykernel, save(next, "new\n"));
        EXPECT_EQ(bykernel.empty() ? "new\r\n" : "old\r\n", dir.read("f.par"));
        for (int n = 0; n < links; ++n)
            EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "l" + std::to_string(n)));
    }
}

// A file written into itself whose folder takes no new file: its copy goes
// into the cache folder only where that is a real folder of the saving
// user's own, made readable by him alone; a link there, or another's folder,
// takes no copy, and the file is then not touched.
TEST(TextWriterShared, TheCacheFolderIsUsedOnlyWhereItIsTheUsersOwn) {
    if (geteuid() != 0) GTEST_SKIP() << "only root gives a user a file in a folder that takes none";
    const struct {
        const char* name;
        void (*place)(const std::string& cache, const std::string& elsewhere);
        bool used;
    } cases[] = {
        {"none yet", [](const std::string&, const std::string&) {}, true},
        {"one of the user's own that others may read",
         [](const std::string& cache, const std::string&) {
             if (mkdir((cache + "/tolmo").c_str(), 0755) != 0 ||
                 chown((cache + "/tolmo").c_str(), NOBODY, NOBODY) != 0)
                 std::abort();
         },
         true},
        {"a link another user planted",
         [](const std::string& cache, const std::string& elsewhere) {
             if (symlink(elsewhere.c_str(), (cache + "/tolmo").c_str()) != 0) std::abort();
         },
         false},
        {"one root made",
         [](const std::string& cache, const std::string&) {
             if (mkdir((cache + "/tolmo").c_str(), 0755) != 0) std::abort();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tempfolder dir;
        opentoall(dir);
        const std::string file = dir.write("in/f.par", "old bytes\r\n");
        ASSERT_EQ(0, link(file.c_str(), (dir.path() + "other.par").c_str()));
        ASSERT_EQ(0, chown(file.c_str(), NOBODY, NOBODY));
        ASSERT_EQ(0, chmod((dir.path() + "in").c_str(), 0555));
        const std::string cache = cachein(dir);
        const std::string elsewhere = dir.path() + "elsewhere";
        ASSERT_EQ(0, mkdir(elsewhere.c_str(), 0777));
        ASSERT_EQ(0, chmod(elsewhere.c_str(), 0777));
        c.place(cache, elsewhere);
        const std::string outcome = bynobody([&] {
            setenv("XDG_CACHE_HOME", cache.c_str(), 1);
            return save(file, "new\n");
        });
        chmod((dir.path() + "in").c_str(), 0755);
        EXPECT_EQ(c.used ? "" : "Permission denied", outcome);
        EXPECT_EQ(c.used ? "new\r\n" : "old bytes\r\n", dir.read("in/f.par"));
        EXPECT_EQ(0777u, modeof(elsewhere));
        EXPECT_EQ(std::vector<std::string>{}, namesin(elsewhere));
        if (c.used) {
            EXPECT_EQ(0700u, modeof(cache + "/tolmo"));
            EXPECT_EQ(std::vector<std::string>{}, namesin(cache + "/tolmo"));
        }
    }
}

// Root saves with another user's home as his own (sudo -E), where the file's
// folder takes no copy: he leaves no cache folder there that its owner could
// not use later.
TEST(TextWriterShared, RootMakesNoCacheFolderInAnotherUsersHome) {
    if (geteuid() != 0) GTEST_SKIP() << "only root saves as root";
    tempfolder dir;
    const std::string file = dir.write("f.par", "old bytes\r\n");
    ASSERT_EQ(0, link(file.c_str(), (dir.path() + "other.par").c_str()));
    const std::string home = cachein(dir);
    traceplan plan;
    plan.fail = [&](const tracedcall& c) {
        return c.call == "open" && (c.flags & O_CREAT) &&
                       c.path.rfind(dir.path() + ".f.par.", 0) == 0
                   ? EROFS
                   : 0;
    };
    tracedrun run;
    if (!tracecalls(
            [&] {
                setenv("XDG_CACHE_HOME", home.c_str(), 1);
                return save(file, "new\n");
            },
            run, plan))
        GTEST_SKIP() << "no process can be traced here";
    EXPECT_EQ(std::strerror(EROFS), run.told);
    EXPECT_EQ("old bytes\r\n", dir.read("f.par"));
    EXPECT_EQ(std::vector<std::string>{}, namesin(home));
}

// Another user holds a lock on a hard-linked file for good, as any reader
// may: the save waits a few seconds, then fails with the reason and leaves
// the file as it was.
TEST(TextWriterShared, AReadersLockHoldsASaveForSecondsAtMost) {
    tempfolder dir;
    const std::string file = dir.write("f.par", "old bytes\r\n");
    ASSERT_EQ(0, link(file.c_str(), (dir.path() + "other.par").c_str()));
    int locked[2];
    ASSERT_EQ(0, pipe(locked));
    const pid_t reader = fork();
    if (reader == 0) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || flock(fd, LOCK_SH) != 0 || ::write(locked[1], "l", 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char l;
    ASSERT_EQ(1, ::read(locked[0], &l, 1));
    const auto start = std::chrono::steady_clock::now();
    const std::string outcome = inchild([&] {
        alarm(20);
        return save(file, "new\n");
    });
    const auto waited = std::chrono::steady_clock::now() - start;
    kill(reader, SIGKILL);
    waitpid(reader, nullptr, 0);
    EXPECT_EQ(std::strerror(EWOULDBLOCK), outcome);
    EXPECT_LT(waited, std::chrono::seconds(10));
    EXPECT_EQ("old bytes\r\n", dir.read("f.par"));
    EXPECT_EQ((std::vector<std::string>{"f.par", "other.par"}), namesin(dir.path()));
}

// A file system without locks, as a network mount without a lock manager:
// the file is written all the same.
TEST(TextWriterShared, AFileSystemWithoutLocksIsWrittenWithoutOne) {
    for (const int error : {ENOLCK, EOPNOTSUPP, ENOSYS}) {
        SCOPED_TRACE(std::strerror(error));
        tempfolder dir;
        const std::string file = dir.write("f.par", "old bytes\r\n");
        ASSERT_EQ(0, link(file.c_str(), (dir.path() + "other.par").c_str()));
        const std::string outcome = inchild([&] {
            if (!stopcalls({{SYS_flock, error}})) return std::string("cannot stop calls");
            return save(file, "new\n");
        });
        if (outcome == "cannot stop calls") GTEST_SKIP() << "no system call can be stopped";
        EXPECT_EQ("", outcome);
        EXPECT_EQ("new\r\n", dir.read("f.par"));
        EXPECT_EQ("new\r\n", dir.read("other.par"));
    }
}

} // namespace
