/*
 * Checks loadlines and splitfields. loadlines reads a text file into the caller's string table in
 * pieces of at most PIECE_CHARS characters. It sets count to the number of pieces stored, leaves
 * the entries after them as they were, and stops at the smaller of the format's piece limit and
 * the table's size. splitfields breaks one line into fields on the delimiters of the given
 * lineformat and returns how many it wrote. Neither function clears entries it does not write, so
 * callers must go by the returned count and never by what the table holds.
 */
#include "material_maker/fieldlines.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tempfolder.h"

namespace {

// Builds one CRLF-ended line per number; numbered(1, 3) gives "1\r\n2\r\n3\r\n", so a stored piece
// k reads "k\n" and shows which line it came from.
std::string numbered(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i)
        text += std::to_string(i) + "\r\n";
    return text;
}

TEST(loadlines, MissingFileGivesOneAndNoLines) {
    std::vector<std::string> lines(10, "old");
    int count = 7;
    // A missing file returns 1 and still resets count to 0, even though count was 7 on entry, and
    // the table is not touched.
    EXPECT_EQ(1, loadlines("/nonexistent/none.txt", grelfoformat, count, lines));
    EXPECT_EQ(0, count);
    EXPECT_EQ("old", lines[0]);
}

TEST(loadlines, PiecesKeepTheirNewlineAndLongLinesAreCut) {
    tempfolder tmp;
    const std::string longline(150, 'x');
    // Holds a CRLF line, a 150-character line ended by LF alone, and a last line with no newline
    // at all.
    const std::string path = tmp.write("a.txt", "first\r\n" + longline + "\nlast");
    std::vector<std::string> lines(10, "old");
    int count = 0;
    ASSERT_EQ(0, loadlines(path, grelfoformat, count, lines));
    // Four pieces result: "first\n" with its CR dropped, a full piece of PIECE_CHARS x's, the
    // remaining x's with the newline, and "last". Only the piece that ends a line carries the
    // "\n".
    ASSERT_EQ(4, count);
    EXPECT_EQ("first\n", lines[0]);
    EXPECT_EQ(std::string(PIECE_CHARS, 'x'), lines[1]);
    EXPECT_EQ(std::string(150 - PIECE_CHARS, 'x') + "\n", lines[2]);
    EXPECT_EQ("last", lines[3]);
    EXPECT_EQ("old", lines[4]);
}

TEST(loadlines, PieceLimitOfEachProgram) {
    tempfolder tmp;
    const std::string path = tmp.write("many.txt", numbered(1, 3005));
    struct {
        const lineformat& fmt;
        int expected;
    } cases[] = {{grelfoformat, 3000}, {brenuformat, 2001}};
    for (const auto& c : cases) {
        std::vector<std::string> lines(3100, "old");
        int count = 0;
        ASSERT_EQ(0, loadlines(path, c.fmt, count, lines));
        EXPECT_EQ(c.expected, count);
        // The last stored piece is the line with that number, so pieces are stored in order from
        // index 0 and no line is skipped.
        EXPECT_EQ(std::to_string(c.expected) + "\n", lines[c.expected - 1]);
        EXPECT_EQ("old", lines[c.expected]);
    }
}

TEST(loadlines, StopsAtTheCapacityOfTheCallersTable) {
    tempfolder tmp;
    const std::string path = tmp.write("many.txt", numbered(1, 100));
    // A table of 93 entries is smaller than both the file and the piece limit, so the table's size
    // is what ends the read.
    std::vector<std::string> lines(93);
    int count = 0;
    ASSERT_EQ(0, loadlines(path, grelfoformat, count, lines));
    EXPECT_EQ(93, count);
    EXPECT_EQ("93\n", lines[92]);
}

// A folder, a FIFO without a writer and an endless device are refused at
// once with their own result.
TEST(loadlines, ReadsRegularFilesOnly) {
    tempfolder tmp;
    const std::string fifo = tmp.path() + "fifo.tbl";
    // Nothing ever opens this FIFO for writing, so a reader that opened it would block; the test
    // expects refusal before any read.
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    for (const std::string& path : {tmp.path(), fifo, std::string("/dev/zero")}) {
        std::vector<std::string> lines(10, "old");
        int count = 7;
        EXPECT_EQ(LOADLINES_NOTREGULAR, loadlines(path, grelfoformat, count, lines)) << path;
        EXPECT_EQ(0, count);
        EXPECT_EQ("old", lines[0]);
    }
}

// Pieces that start with a NUL byte are not stored but count against the
// piece limit like the others.
TEST(loadlines, NulPiecesCountAgainstTheLimit) {
    tempfolder tmp;
    // 3000 NUL pieces of PIECE_CHARS characters each, with no newline, use up grelfoformat's limit
    // of 3000. The numbered lines after them are never reached, and count ends at 0.
    std::string text(PIECE_CHARS * 3000, '\0');
    const std::string path = tmp.write("nul.tbl", text + "1\r\n" + numbered(2, 5));
    std::vector<std::string> lines(3100, "old");
    int count = 7;
    ASSERT_EQ(LOADLINES_OK, loadlines(path, grelfoformat, count, lines));
    EXPECT_EQ(0, count);
    EXPECT_EQ("old", lines[0]);
}

TEST(splitfields, CommaSeparatesInTheMakerOnly) {
    std::vector<std::string> fields(200);
    // Each format's maxtok is passed as the field limit. Only grelfoformat treats the comma as a
    // delimiter, so brenuformat keeps "a,b" as one field.
    EXPECT_EQ(3, splitfields("a,b\tc", grelfoformat.maxtok, grelfoformat, fields));
    EXPECT_EQ("a", fields[0]);
    EXPECT_EQ("b", fields[1]);
    EXPECT_EQ("c", fields[2]);

    std::vector<std::string> joiner(20);
    EXPECT_EQ(2, splitfields("a,b\tc", brenuformat.maxtok, brenuformat, joiner));
    EXPECT_EQ("a,b", joiner[0]);
    EXPECT_EQ("c", joiner[1]);
}

TEST(splitfields, RunsOfDelimitersMakeOneSeparator) {
    std::vector<std::string> fields(200);
    // Leading and trailing runs give no empty field, and " , " between two numbers counts as one
    // separator, so three fields result.
    ASSERT_EQ(3, splitfields("  \t1.5, ,  -2e3\t\tSi \n", 200, grelfoformat, fields));
    EXPECT_EQ("1.5", fields[0]);
    EXPECT_EQ("-2e3", fields[1]);
    EXPECT_EQ("Si", fields[2]);
    // A line made only of delimiters returns 0 and leaves the earlier fields in place.
    EXPECT_EQ(0, splitfields(" ,\t\n", 200, grelfoformat, fields));
    EXPECT_EQ("1.5", fields[0]);
}

TEST(splitfields, LaterEntriesKeepTheFieldsOfEarlierLines) {
    std::vector<std::string> fields(200);
    splitfields("1 2 3 4", 200, grelfoformat, fields);
    // Only the first two entries are overwritten; "3" and "4" remain from the earlier call.
    EXPECT_EQ(2, splitfields("x y", 200, grelfoformat, fields));
    EXPECT_EQ((std::vector<std::string>{"x", "y", "3", "4"}),
              std::vector<std::string>(fields.begin(), fields.begin() + 4));
}

TEST(splitfields, FieldLimitAndTableSizeBoundTheSplit) {
    std::string line;
    for (int i = 0; i < 30; ++i)
        line += std::to_string(i) + " ";
    std::vector<std::string> fields(20, "old");
    // With maxtok 3, only three of the 30 numbers are written. With maxtok 200, the table's 20
    // entries end the split at "19".
    EXPECT_EQ(3, splitfields(line, 3, brenuformat, fields));
    EXPECT_EQ("old", fields[3]);
    EXPECT_EQ(20, splitfields(line, 200, brenuformat, fields));
    EXPECT_EQ("19", fields[19]);
}

} // namespace
