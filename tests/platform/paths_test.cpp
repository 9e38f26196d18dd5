/*
 * Checks the path helpers: a path split at its last '/' and its last dot, the folder the test
 * program runs from, and the files of a folder matched against a wildcard.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

TEST(Paths, SplitsFolderNameAndExtension) {
    EXPECT_EQ(extractfilepath("/a/b/c.par"), "/a/b/");
    EXPECT_EQ(extractfilepath("c.par"), "");
    EXPECT_EQ(extractfilename("/a/b/c.par"), "c.par");
    EXPECT_EQ(extractfileext("/a/b/c.tar.gz"), ".gz");
    // A dot in a folder's name makes no extension.
    EXPECT_EQ(extractfileext("/a.d/b"), "");
    EXPECT_EQ(extractfileext("/a/b."), ".");
}

TEST(Paths, ProgramDirEndsWithSeparator) {
    std::string d = programdir();
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d.back(), '/');
    std::ifstream self(d + "test_platform");
    EXPECT_TRUE(self.good());
}

TEST(Paths, FindFilesMatchesThePattern) {
    std::string dir = testing::TempDir() + "find/";
    mkdir(dir.c_str(), 0755);
    // A folder whose name matches the pattern is not among the results.
    mkdir((dir + "sub.mf").c_str(), 0755);
    for (const char* n : {"si.mf", "au.mf", "notes.txt"}) std::ofstream(dir + n) << "x";
    std::vector<std::string> got = findfiles(dir, "*.mf");
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"au.mf", "si.mf"}));
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(findfiles(dir + "none/", "*").empty());
}
