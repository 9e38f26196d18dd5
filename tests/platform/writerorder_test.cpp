// In which order a save puts its files on disk, as the kernel sees the
// writer's calls: no crash at any moment leaves the user without the old
// text or the new one, and no file the writer makes is open to others.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/textutil.h"
#include "tests/joiner/tempfolder.h"
#include "tests/platform/sizelimit.h"
#include "tests/platform/syscalltrace.h"
#include "tests/platform/unprivileged.h"
#include "tests/platform/writertest.h"

namespace {

// path without the '/' a folder's name may end with.
std::string unslashed(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Runs the save that f makes in a traced child; skips the test where no
// process can be traced.
#define TRACE_SAVE(run, plan, f)                                                                   \
    if (!tracecalls(f, run, plan)) GTEST_SKIP() << "no process can be traced here"

const auto called = [](const char* call, const std::string& path) {
    return
        [=](const tracedcall& c) { return c.call == call && unslashed(c.path) == unslashed(path); };
};

// The file the save created whose name starts with stem.
const auto created = [](const std::string& stem) {
    return [=](const tracedcall& c) {
        return c.call == "open" && (c.flags & O_CREAT) && c.result >= 0 &&
               c.path.rfind(stem, 0) == 0;
    };
};

// The place in calls of the file the save created whose name starts with
// stem, which it made exclusively and for its creator alone.
size_t madeforitscreator(const std::vector<tracedcall>& calls, const std::string& stem) {
    const size_t made = findcall(calls, created(stem));
    if (made < calls.size()) {
        EXPECT_EQ(0600, calls[made].mode & 0777) << calls[made].path;
        EXPECT_TRUE(calls[made].flags & O_EXCL) << calls[made].path;
    }
    return made;
}

// A file replaced by a new one: the temporary, made for its creator alone,
// holds the text on disk before it takes the file's name, and the folder
// holds the name on disk after.
TEST(TextWriterOrder, ATemporaryIsOnDiskBeforeItsRenameAndTheFolderAfter) {
    tempfolder dir;
    const std::string file = dir.write("f.par", fourlayers());
    ASSERT_EQ(0, chmod(file.c_str(), 0644));
    tracedrun run;
    TRACE_SAVE(run, {}, [&] { return save(file, onelayer()); });
    const auto& calls = run.calls;
    EXPECT_EQ("", run.told);
    const size_t made = madeforitscreator(calls, dir.path() + ".f.par.new-");
    ASSERT_LT(made, calls.size());
    const std::string temp = calls[made].path;
    const size_t written = findcall(calls, called("write", temp), made);
    const size_t synced = findcall(calls, called("fsync", temp), written);
    const size_t renamed =
        findcall(calls, [&](const tracedcall& c) { return c.call == "rename" && c.path == temp; });
    const size_t folder = findcall(calls, called("fsync", dir.path()), renamed);
    EXPECT_LT(written, synced);
    EXPECT_LT(synced, renamed);
    ASSERT_LT(renamed, calls.size());
    EXPECT_EQ(file, calls[renamed].to);
    EXPECT_LT(folder, calls.size());
    EXPECT_EQ(crlf(onelayer()), dir.read("f.par"));
    EXPECT_EQ(0644u, modeof(file));
}

// A file written into itself, its copy beside it or in the cache folder:
// the copy, made for its creator alone, and the folder that names it are on
// disk before the first byte goes into the file, and the file's new bytes
// are on disk before the copy goes.
TEST(TextWriterOrder, TheCopyOfOldBytesIsOnDiskBeforeTheFileIsWrittenInto) {
    const struct {
        const char* name;
        bool incache; // the folder takes no new file, and nobody saves
    } cases[] = {{"the copy beside the file", false}, {"the copy in the cache folder", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.incache && geteuid() != 0) {
            GTEST_SKIP() << "only root gives a user a file in a folder that takes none";
        }
        tempfolder dir;
        opentoall(dir);
        const std::string file = dir.write("in/f.par", fourlayers());
        ASSERT_EQ(0, link(file.c_str(), (dir.path() + "other.par").c_str()));
        const std::string cache = cachein(dir);
        if (c.incache) {
            ASSERT_EQ(0, chown(file.c_str(), NOBODY, NOBODY));
            ASSERT_EQ(0, chmod((dir.path() + "in").c_str(), 0555));
        }
        tracedrun run;
        TRACE_SAVE(run, {}, [&] {
            setenv("XDG_CACHE_HOME", cache.c_str(), 1);
            return c.incache ? asnobody([&] { return save(file, onelayer()); })
                             : save(file, onelayer());
        });
        chmod((dir.path() + "in").c_str(), 0755);
        const auto& calls = run.calls;
        EXPECT_EQ("", run.told);
        const std::string folder = c.incache ? cache + "/tolmo/" : dir.path() + "in/";
        const size_t made = madeforitscreator(calls, folder + (c.incache ? "" : ".f.par.old-"));
        ASSERT_LT(made, calls.size());
        const std::string copy = calls[made].path;
        const size_t copysynced = findcall(calls, called("fsync", copy), made);
        const size_t foldersynced = findcall(calls, called("fsync", folder), made);
        const size_t intofile = findcall(calls, called("write", file));
        EXPECT_LT(copysynced, intofile);
        EXPECT_LT(foldersynced, intofile);
        const size_t cut = findcall(calls, called("ftruncate", file), intofile);
        const size_t synced = findcall(calls, called("fsync", file), cut);
        const size_t dropped = findcall(calls, called("unlink", copy), synced);
        EXPECT_LT(cut, synced);
        EXPECT_LT(synced, dropped);
        EXPECT_LT(dropped, calls.size());
        EXPECT_EQ(crlf(onelayer()), dir.read("in/f.par"));
        if (c.incache) {
            EXPECT_EQ(0700u, modeof(cache + "/tolmo"));
        }
    }
}

// A name planted where the writer makes its temporary or its copy, as a link
// to a file of the user's, is not followed: the writer takes another name,
// and the linked file stays as it was.
TEST(TextWriterOrder, ANamePlantedAsALinkIsNotFollowed) {
    const struct {
        const char* name;
        bool linked; // written into itself
        const char* stem;
    } cases[] = {{"the temporary", false, ".f.par.new-"}, {"the copy", true, ".f.par.old-"}};
    traceplan same;
    same.samerandom = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tempfolder dir;
        const std::string file = dir.write("f.par", fourlayers());
        if (c.linked) {
            ASSERT_EQ(0, link(file.c_str(), (dir.path() + "other.par").c_str()));
        }
        const std::string notes = dir.write("notes.txt", "my notes\n");
        tracedrun run;
        TRACE_SAVE(run, same, [&] { return save(file, "first\n"); });
        const size_t made = findcall(run.calls, created(dir.path() + c.stem));
        ASSERT_LT(made, run.calls.size());
        const std::string planted = run.calls[made].path;
        ASSERT_EQ(0, symlink(notes.c_str(), planted.c_str()));
        TRACE_SAVE(run, same, [&] { return save(file, onelayer()); });
        EXPECT_EQ("", run.told);
        EXPECT_EQ(crlf(onelayer()), dir.read("f.par"));
        EXPECT_EQ("my notes\n", dir.read("notes.txt"));
        struct stat st;
        EXPECT_TRUE(lstat(planted.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
    }
}

// The rename stood, but the folder could not be put on disk after it: the
// failure told says that the file holds the new text.
TEST(TextWriterOrder, AFolderNotSyncedAfterTheRenameIsToldWithTheNewText) {
    tempfolder dir;
    const std::string file = dir.write("f.par", fourlayers());
    traceplan plan;
    plan.fail = [&](const tracedcall& c) {
        return c.call == "fsync" && unslashed(c.path) == unslashed(dir.path()) ? EIO : 0;
    };
    tracedrun run;
    TRACE_SAVE(run, plan, [&] { return save(file, onelayer()); });
    EXPECT_EQ(std::string(std::strerror(EIO)) + NEW_TEXT_UNSYNCED, run.told);
    EXPECT_EQ(crlf(onelayer()), dir.read("f.par"));
}

} // namespace
