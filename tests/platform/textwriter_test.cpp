// The writer every command saves through: what it writes, and that the file
// it replaces survives every way the writing can fail.
#include "platform/textwriter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/joiner/tempfolder.h"
#include "tests/platform/sizelimit.h"

namespace {

mode_t modeof(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool writes(const std::string& path, const std::string& text) {
    TextWriter w;
    if (!w.open(path)) return false;
    w.write(text);
    return w.close();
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
        {"locked/keep.txt", false, "Permission denied"},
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

// A device is no file to keep: it is written in place and its failures told.
TEST(TextWriter, WritesDevicesInPlace) {
    EXPECT_TRUE(writes("/dev/null", "text"));
    EXPECT_FALSE(writes("/dev/full", "text"));
}

} // namespace
