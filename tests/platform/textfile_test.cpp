#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string tmpfile(const char* name) { return testing::TempDir() + name; }

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

TEST(TextFile, WriterEndsLinesWithCrLf) {
    std::string p = tmpfile("w.txt");
    TextWriter w;
    ASSERT_TRUE(w.open(p));
    w.printf("%d %s\n", 3, "a");
    w.write("b\nc");
    EXPECT_TRUE(w.close());
    EXPECT_EQ(slurp(p), "3 a\r\nb\r\nc");
}

TEST(TextFile, ReaderTurnsCrLfIntoLfAndCutsPieces) {
    std::string p = tmpfile("r.txt");
    {
        std::ofstream f(p, std::ios::binary);
        f << "ab\r\ncdefg\r\nx\ry\n\r\n";
    }
    TextReader r;
    ASSERT_TRUE(r.open(p));
    char buf[4];
    std::vector<std::string> got;
    while (r.gets(buf, sizeof buf)) got.push_back(buf);
    std::vector<std::string> want = {"ab\n", "cde", "fg\n", "x\ry", "\n", "\n"};
    EXPECT_EQ(got, want);
}

TEST(TextFile, MissingFilesAndFoldersAreReported) {
    TextReader r;
    EXPECT_FALSE(r.open(tmpfile("does-not-exist.txt")));
    EXPECT_FALSE(r.open(""));
    TextWriter w;
    EXPECT_FALSE(w.open(tmpfile("no/such/folder/x.txt")));
    EXPECT_TRUE(w.close());
}
