/*
 * Checks TextReader and openregular: the reader gives the text in fgets-like pieces with each CRLF
 * turned into LF, drops a UTF-8 byte-order mark only at the very start, and opens only regular
 * files, telling through failure() why it refused.
 */
#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string tmpfile(const char* name) {
    return testing::TempDir() + name;
}

} // namespace

TEST(TextFile, ReaderTurnsCrLfIntoLfAndCutsPieces) {
    std::string p = tmpfile("r.txt");
    {
        std::ofstream f(p, std::ios::binary);
        f << "ab\r\ncdefg\r\nx\ry\n\r\n";
    }
    TextReader r;
    ASSERT_TRUE(r.open(p));
    // Four bytes hold three of text and the NUL, so "cdefg" with its line end comes as "cde" and
    // then "fg" with the LF.
    char buf[4];
    std::vector<std::string> got;
    while (r.gets(buf, sizeof buf))
        got.push_back(buf);
    // A lone CR stays as it is, and the closing LF, CR, LF gives two LFs.
    std::vector<std::string> want = {"ab\n", "cde", "fg\n", "x\ry", "\n", "\n"};
    EXPECT_EQ(got, want);
}

// A UTF-8 byte-order mark is dropped only where an editor puts it, before the
// first byte of the text; a part of one, or one further on, is text.
TEST(TextFile, ByteOrderMarkAtTheStartIsNotRead) {
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {bom + " 1 ;\r\n2\r\n", " 1 ;\n2\n"},
        {bom, ""},
        {bom + bom + "x", bom + "x"},
        {"1\r\n" + bom + "2\r\n", "1\n" + bom + "2\n"},
        {" " + bom + "1", " " + bom + "1"},
        {"\xEF\xBB", "\xEF\xBB"},
        {"\xEF\xBB\xBE", "\xEF\xBB\xBE"},
        {"1", "1"},
        {"", ""},
    };
    const std::string p = tmpfile("bom.txt");
    for (const auto& c : cases) {
        // Each case rewrites the same file from empty.
        std::ofstream(p, std::ios::binary) << c.bytes;
        TextReader r;
        ASSERT_TRUE(r.open(p));
        std::string text;
        char buf[8];
        while (r.gets(buf, sizeof buf))
            text += buf;
        EXPECT_EQ(text, c.text) << testing::PrintToString(c.bytes);
    }
}

TEST(TextFile, MissingFilesAndFoldersAreReported) {
    TextReader r;
    EXPECT_FALSE(r.open(tmpfile("does-not-exist.txt")));
    EXPECT_FALSE(r.open(""));
}

// Only regular files are read: a folder, a FIFO without a writer (which
// would block) and an endless device are refused at once, each as such.
TEST(TextFile, OnlyRegularFilesAreOpened) {
    const std::string fifo = tmpfile("fifo-no-writer");
    // Leftovers of an earlier run are removed, or mkfifo and symlink would fail because the name
    // exists.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = tmpfile("link-to-regular");
    std::remove(link.c_str());
    { std::ofstream(tmpfile("regular.txt")) << "1\n"; }
    ASSERT_EQ(symlink(tmpfile("regular.txt").c_str(), link.c_str()), 0);
    struct Case {
        std::string path;
        openresult want;
    };
    const Case cases[] = {
        {testing::TempDir(), openresult::notregular},
        {fifo, openresult::notregular},
        {"/dev/zero", openresult::notregular},
        {tmpfile("does-not-exist.txt"), openresult::failed},
        {"", openresult::failed},
        {link, openresult::ok},
    };
    for (const Case& c : cases) {
        // A non-null start checks that openregular sets f to nullptr whenever it refuses.
        std::FILE* f = reinterpret_cast<std::FILE*>(1);
        EXPECT_EQ(openregular(c.path, f), c.want) << c.path;
        EXPECT_EQ(f != nullptr, c.want == openresult::ok) << c.path;
        if (f) std::fclose(f);
        TextReader r;
        // For each path the reader reports the same result as openregular, and a link to a regular
        // file is followed.
        EXPECT_EQ(r.open(c.path), c.want == openresult::ok) << c.path;
        EXPECT_EQ(r.failure(), c.want) << c.path;
    }
    std::remove(fifo.c_str());
    std::remove(link.c_str());
}
