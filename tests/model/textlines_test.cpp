/*
 * Exercises the line tools. splitline cuts a line into a caller's field table and returns the
 * count or a refusal code, and splitmsg and readlinesmsg turn those codes into texts. readlines
 * loads a file's non-blank pieces, and onepiece predicts whether readlines keeps a line whole. The
 * cases pin down comments, delimiters, carriage returns and 99-character pieces, and show that
 * refused calls leave the caller's table as it was.
 */
#include "model/textlines.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "model/records.h"
#include "testfiles.h"

namespace {

struct SplitCase {
    const char* line;
    int count;
    const char* fields[3];
};

// As the cases show, semicolons before the first field are skipped, one after a field drops the
// rest of the line, and runs of spaces, tabs and commas count as one delimiter.
TEST(SplitLine, CommentsAndDelimiters) {
    const SplitCase cases[] = {
        {"  2.5   ; a comment, with words\n", 1, {"2.5"}},
        {";two words\n", 2, {"two", "words"}},
        {";\n", 0, {}},
        {";;first;second\n", 1, {"first"}},
        {"1,,2\n", 2, {"1", "2"}},
        {"1 , 2\n", 2, {"1", "2"}},
        {"\t3.0\t4.0\t\n", 2, {"3.0", "4.0"}},
        {"", 0, {}},
        {"a\rb c\n", 2, {"a\rb", "c"}}, // carriage return is not a delimiter
    };
    for (const auto& c : cases) {
        std::string fields[MAX_TOK];
        ASSERT_EQ(splitline(c.line, maxtok, fields), c.count) << c.line;
        for (int k = 0; k < c.count; ++k)
            EXPECT_EQ(fields[k], c.fields[k]) << c.line;
    }
}

// splitline never clears slots past the count: the second call overwrites only fields[0], so
// callers must read no further than the returned count.
TEST(SplitLine, SlotsBeyondTheCountKeepEarlierFields) {
    std::string fields[MAX_TOK];
    ASSERT_EQ(splitline("1 2 3", maxtok, fields), 3);
    ASSERT_EQ(splitline("9", maxtok, fields), 1);
    EXPECT_EQ(fields[0], "9");
    EXPECT_EQ(fields[1], "2");
    EXPECT_EQ(fields[2], "3");
}

// With a limit of 2 the count is 2 for four fields, and fields[2] is never written.
TEST(SplitLine, LimitStopsStoring) {
    std::string fields[MAX_TOK];
    EXPECT_EQ(splitline("a b c d", 2, fields), 2);
    EXPECT_EQ(fields[1], "b");
    EXPECT_TRUE(fields[2].empty());
}

TEST(SplitLine, RefusesLinesBeyondItsCapacityWithoutTouchingSlots) {
    std::string fields[MAX_TOK];
    splitline("keep", maxtok, fields);

    // A line of SPLIT_BUF bytes is accepted when its last byte is the newline and refused
    // otherwise, so the newline does not count against the capacity.
    std::string longest(SPLIT_BUF - 1, 'x');
    EXPECT_EQ(splitline((longest + "\n").c_str(), maxtok, fields), 1);
    EXPECT_EQ(splitline((longest + "y").c_str(), maxtok, fields), SPLIT_TOOLONG);
    // fields[0] still holds the line from the accepted call, because the refusal stores nothing.
    EXPECT_EQ(fields[0], longest);

    std::string fifty, fiftyone;
    for (int k = 0; k < MAX_TOK; ++k)
        fifty += "1 ";
    fiftyone = fifty + "2";
    EXPECT_EQ(splitline(fifty.c_str(), maxtok, fields), MAX_TOK);
    // Resetting fields[0] shows that the refused fifty-one-field line writes nothing, while
    // fields[1] keeps its "1" from the fifty-field call.
    splitline("keep", maxtok, fields);
    EXPECT_EQ(splitline(fiftyone.c_str(), maxtok, fields), SPLIT_TOOMANY);
    EXPECT_EQ(fields[0], "keep");
    EXPECT_EQ(fields[1], "1");
    // A limit within the table stops storing instead.
    EXPECT_EQ(splitline(fiftyone.c_str(), 3, fields), 3);
}

TEST(SplitLine, RefusalTexts) {
    EXPECT_EQ(splitmsg(SPLIT_TOOLONG, "in data line 4"),
              "--->Error line too long (199 bytes max) in data line 4");
    EXPECT_EQ(splitmsg(SPLIT_TOOMANY, "in data line 4"),
              "--->Error too many fields (50 max) in data line 4");
}

TEST(ReadLines, KeepsNonBlankPiecesWithTheirNewline) {
    TempDir dir;
    std::string lines[MAX_LINES];
    // count starts at -5 to show that readlines overwrites it. CR before LF is dropped, pieces of
    // only spaces or tabs are skipped, and a last line with no newline comes back without one.
    int count = -5;
    auto path = dir.write("a.txt", "one\r\n   \r\n\t\r\n two ; x\r\nlast");
    ASSERT_EQ(readlines(path, count, lines), 0);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(lines[0], "one\n");
    EXPECT_EQ(lines[1], " two ; x\n");
    EXPECT_EQ(lines[2], "last");

    path = dir.write("blank.txt", "\r\n  \r\n\r\n");
    EXPECT_EQ(readlines(path, count, lines), 0);
    EXPECT_EQ(count, 0);
}

TEST(ReadLines, LongLinesArriveInPiecesOf99) {
    TempDir dir;
    std::string lines[MAX_LINES];
    int count = 0;
    // l99 fills a piece exactly, so it comes back without its newline; l100 is cut into 99 'b's
    // and then "c" with the newline.
    std::string l99(99, 'a'), l100 = std::string(99, 'b') + "c";
    ASSERT_EQ(readlines(dir.write("l.txt", l99 + "\r\n" + l100 + "\r\n"), count, lines), 0);
    ASSERT_EQ(count, 3); // the lone newline after 99 characters is blank
    EXPECT_EQ(lines[0], l99);
    EXPECT_EQ(lines[1], std::string(99, 'b'));
    EXPECT_EQ(lines[2], "c\n");
}

// onepiece tells exactly which lines readlines returns as one line, with
// either line end: the writer relies on it to keep a line whole.
TEST(ReadLines, OnePieceIsWhatReadlinesKeepsWhole) {
    TempDir dir;
    const std::string a98(98, 'a');
    const struct {
        std::string line;
        bool whole;
    } cases[] = {
        {a98 + "b", true},
        {a98 + "b" + " ", true},
        {a98 + "b" + std::string(150, ' ') + "\t\r", true},
        {a98 + " " + "c", false},
        {a98 + "b" + "c", false},
        {a98 + "b" + std::string(120, ' ') + ";", false},
        {"", true},
    };
    for (const auto& c : cases) {
        for (const char* end : {"\r\n", "\n"}) {
            SCOPED_TRACE(c.line + end);
            std::string lines[MAX_LINES];
            int count = 0;
            ASSERT_EQ(readlines(dir.write("p.txt", "x\r\n" + c.line + end), count, lines), 0);
            // The leading "x" line always makes one piece, even in the empty case, so a whole line
            // gives at most two.
            EXPECT_EQ(c.whole, count <= 2);
            EXPECT_EQ(c.whole, onepiece(c.line));
        }
    }
}

// Blank pieces do not count: MAX_LINES non-blank ones among any number of
// blank ones are all kept, and one more refuses the file instead of cutting it.
TEST(ReadLines, KeepsMaxLinesAndRefusesMore) {
    TempDir dir;
    std::string text;
    for (int k = 0; k < MAX_LINES; ++k)
        text += std::to_string(k) + (k % 100 == 10 ? "\n \n\n" : "\n");
    std::string lines[MAX_LINES];
    int count = 0;
    ASSERT_EQ(readlines(dir.write("full.txt", text), count, lines), 0);
    EXPECT_EQ(count, MAX_LINES);
    EXPECT_EQ(lines[MAX_LINES - 1], std::to_string(MAX_LINES - 1) + "\n");

    const std::string path = dir.write("long.txt", text + "\n\nmore\n");
    // One more non-blank line refuses the whole file and resets count to 0; the message names only
    // the file, not its folder.
    EXPECT_EQ(readlines(path, count, lines), READ_TOOLONG);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(readlinesmsg(READ_TOOLONG, path), "--->Error more than 1012 lines in long.txt");
}

// A folder, a FIFO without a writer and an endless device are refused at
// once, with their own text.
TEST(ReadLines, ReadsRegularFilesOnly) {
    TempDir dir;
    const std::string fifo = dir.path() + "fifo.par";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string lines[MAX_LINES] = {"untouched"};
    for (const std::string& path : {dir.path() + ".", fifo, std::string("/dev/zero")}) {
        int count = 7;
        EXPECT_EQ(readlines(path, count, lines), READ_NOTREGULAR) << path;
        EXPECT_EQ(count, 0);
        EXPECT_EQ(lines[0], "untouched");
    }
    EXPECT_EQ(readlinesmsg(READ_NOTREGULAR, fifo), "--->Error not a regular file: fifo.par");
    EXPECT_EQ(readlinesmsg(READ_NOFILE, fifo), "--->Error open file ");
}

TEST(ReadLines, MissingFileLeavesTheTable) {
    std::string lines[MAX_LINES] = {"untouched"};
    int count = 7;
    // Both a missing file and an empty path return -1, set the count to 0 and leave the table as
    // it was.
    EXPECT_EQ(readlines("/nonexistent/x.par", count, lines), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(lines[0], "untouched");
    EXPECT_EQ(readlines("", count, lines), -1);
}

} // namespace
