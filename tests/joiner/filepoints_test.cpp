/*
 * Checks readpoints, which turns one scan file into a curve of x values and log10 rates, against
 * text written to a temporary folder. A rate is counts over the counting time on the first line,
 * optionally normalised by a monitor column to the first data line's monitor, then corrected for
 * dead time and raised to at least 1. Short lines borrow fields from the line before within the
 * same file. Problems with the file come back as POINTS_ERROR with a message naming file and line,
 * a file that cannot be opened as POINTS_NOFILE, and text that is no number as a thrown
 * EConvertError.
 */
#include "joiner/filepoints.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "joiner/deadtime.h"
#include "platform/convert.h"
#include "tests/joiner/tempfolder.h"

namespace {

std::string repeat(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += line;
    return s;
}

// Each test gets a fresh folder and default-built members, so the format starts as the window's
// start format.
struct FilePoints : ::testing::Test {
    tempfolder dir;
    dataformat fmt; // the window's start format: time on line 1, data from line 3, x 1, y 3
    linetable tab;
    curve pts;
    std::string msg;

    // Every call writes the same file name, so successive reads in one test replace the scan and
    // refill the same curve and line table.
    int read(const std::string& text, double tau = TAU_YAP) {
        return readpoints(dir.write("scan-0.txt", text), fmt, tau, tab, pts, msg);
    }
};

TEST_F(FilePoints, RatesAreCountsPerSecondCorrectedForDeadTime) {
    // The time line may carry spaces and CRLF, the header line is skipped, and fields may be split
    // by spaces or tabs: 250000 counts over 2.5 s give 1e5 per second, 25 counts give 10.
    ASSERT_EQ(read(" 2.5 \r\nx theta counts\r\n0.10 0.05 250000\r\n0.20\t0.10\t25\r\n"), POINTS_OK);
    ASSERT_EQ(pts.npt, 2);
    EXPECT_DOUBLE_EQ(pts.x[0], 0.10);
    EXPECT_DOUBLE_EQ(pts.x[1], 0.20);
    EXPECT_NEAR(pts.logr[0], std::log10(deadtime(1e5, TAU_YAP, MAX_DEADIT)), 1e-12);
    EXPECT_NEAR(pts.logr[1], std::log10(deadtime(10, TAU_YAP, MAX_DEADIT)), 1e-12);
    // The corrected rate, almost 5 % above the measured one, gives back the measured
    // rate through the paralyzable model.
    const double n = std::pow(10, pts.logr[0]);
    EXPECT_GT(n, 1.04e5);
    EXPECT_NEAR(n * std::exp(-n * TAU_YAP), 1e5, 1e-4);
}

TEST_F(FilePoints, RateBelowOneIsRaisedToOne) {
    // 0 and 5 counts over 10 s are rates 0 and 0.5, both lifted to 1, whose log10 is 0.
    ASSERT_EQ(read("10\n\n1.0 0 0\n1.1 0 5\n"), POINTS_OK);
    ASSERT_EQ(pts.npt, 2);
    EXPECT_EQ(pts.logr[0], 0.0);
    EXPECT_EQ(pts.logr[1], 0.0);
}

TEST_F(FilePoints, MonitorNormalisesToTheFirstDataLine) {
    // Monitor column 3 is the fourth field here: rates 100 * 1000 / 1000, 100 * 1000 / 2000 and
    // 100 * 1000 / 500 give 100, 50 and 200.
    const std::string text = "1\n\n1.0 0 100 1000\n1.1 0 100 2000\n1.2 0 100 500\n";
    fmt.i0col = 3;
    ASSERT_EQ(read(text, TAU_MIN), POINTS_OK);
    const double expect[] = {100, 50, 200};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(std::pow(10, pts.logr[i]), deadtime(expect[i], TAU_MIN, MAX_DEADIT), 1e-9);

    fmt.i0col = 0; // no monitor: the counts stay as they are
    ASSERT_EQ(read(text, TAU_MIN), POINTS_OK);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(std::pow(10, pts.logr[i]), deadtime(100, TAU_MIN, MAX_DEADIT), 1e-9);
}

TEST_F(FilePoints, ZeroMonitorOnTheFirstLineTurnsNormalisationOff) {
    fmt.i0col = 3;
    // With the first monitor 0, the second line keeps its 100 counts even though its monitor reads
    // 2000.
    ASSERT_EQ(read("1\n\n1.0 0 100 0\n1.1 0 100 2000\n", TAU_MIN), POINTS_OK);
    EXPECT_NEAR(std::pow(10, pts.logr[1]), deadtime(100, TAU_MIN, MAX_DEADIT), 1e-9);
}

TEST_F(FilePoints, ShortLinesTakeTheMissingFieldsFromTheLineBefore) {
    // The blank line repeats 1.1; "1.2" takes the counts 20 of the line before it.
    ASSERT_EQ(read("1\n\n1.0 0 10\n1.1 0 20\n\n1.2\n", TAU_MIN), POINTS_OK);
    ASSERT_EQ(pts.npt, 4);
    const double x[] = {1.0, 1.1, 1.1, 1.2}, counts[] = {10, 20, 20, 20};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(pts.x[i], x[i]) << i;
        EXPECT_NEAR(std::pow(10, pts.logr[i]), deadtime(counts[i], TAU_MIN, MAX_DEADIT), 1e-9) << i;
    }

    // A line of two fields has no monitor: I0 is 1 there, so its counts are
    // multiplied by the first line's monitor count.
    fmt.i0col = 3;
    // The second line gives 20 * 4 / 2 = 40; the third keeps counts 20 from before and, with I0 1,
    // gives 20 * 4 / 1 = 80.
    ASSERT_EQ(read("1\n\n1.0 0 10 4\n1.1 0 20 2\n1.2 5\n", TAU_MIN), POINTS_OK);
    EXPECT_NEAR(std::pow(10, pts.logr[1]), deadtime(40, TAU_MIN, MAX_DEADIT), 1e-9);
    EXPECT_NEAR(std::pow(10, pts.logr[2]), deadtime(80, TAU_MIN, MAX_DEADIT), 1e-9);
    EXPECT_DOUBLE_EQ(pts.x[2], 1.2);

    // Fields are never taken from another file.
    fmt.i0col = 0;
    // Here the first data line is blank, so there is no earlier line of this file to copy from.
    EXPECT_EQ(read("1\n\n\n1.3 0 30\n"), POINTS_ERROR);
    EXPECT_EQ(msg, "----> Error: missing field in scan-0.txt line 3");
}

TEST_F(FilePoints, FullFileOfDataLinesIsRead) {
    fmt.dstart = 1;
    ASSERT_EQ(read("1\n" + repeat("1.0 0 10\n", MAX_DATA)), POINTS_OK);
    EXPECT_EQ(pts.npt, MAX_DATA);
}

// A scan saved by a Windows editor starts with a UTF-8 byte-order mark
// before its counting time; it reads as the scan itself.
TEST_F(FilePoints, ByteOrderMarkBeforeTheTimeLineIsNotRead) {
    // The scan is read as raw bytes, then read again with the three-byte mark before it; both
    // reads must give the same points and rates.
    std::ifstream in(std::string(TOLMO_FIXTURES) + "joiner/xrr_00000.txt", std::ios::binary);
    std::ostringstream scan;
    scan << in.rdbuf();
    ASSERT_EQ(read(scan.str()), POINTS_OK);
    const curve plain = pts;
    ASSERT_EQ(read("\xEF\xBB\xBF" + scan.str()), POINTS_OK) << msg;
    ASSERT_EQ(pts.npt, plain.npt);
    EXPECT_EQ(pts.x, plain.x);
    EXPECT_EQ(pts.logr, plain.logr);
}

TEST_F(FilePoints, FileThatCannotBeOpenedEndsTheSeries) {
    // The file was never written; its absence is a status of its own, not an error message.
    EXPECT_EQ(readpoints(dir.path() + "none-0.txt", fmt, TAU_YAP, tab, pts, msg), POINTS_NOFILE);
}

TEST_F(FilePoints, FaultsOfTheFileAreNamedInTheStatus) {
    // wide asks for a monitor in the fifth field, which three-field lines do not have; monitor
    // asks for the fourth.
    const dataformat start, monitor{0, 2, 0, 2, 3}, wide{0, 2, 0, 2, 4};
    const dataformat everyline{0, 0, 0, 0, 0}; // the time line reads as a point too
    struct {
        std::string text;
        dataformat f;
        const char* msg;
    } const cases[] = {
        {"0\n\n1 0 10\n", start, "----> Error: counting time 0 in scan-0.txt"},
        {"1\n\n1 0 10 100\n2 0 10 0\n", monitor,
         "----> Error: monitor count 0 in scan-0.txt line 4"},
        {"1\n\n1 0\n2 0 10\n", start, "----> Error: missing field in scan-0.txt line 3"},
        {"1\n\n1 0 10\n2 0 10\n", wide, "----> Error: missing monitor field in scan-0.txt line 3"},
        {"", start, "----> Error: no time line in scan-0.txt"},
        {"1\n\n", start, "----> Error: no data lines in scan-0.txt"},
        {"1e-300\n\n1 0 1e300\n", start, "----> Error: rate out of range in scan-0.txt line 3"},
        {"1\n\n1 0 10\n1 0 20\n0.9999 0 10\n", start,
         "----> Error: x does not ascend in scan-0.txt line 5"},
        {repeat("1\n", MAX_LINES), everyline,
         "----> Error: more than 2000 data lines in scan-0.txt"},
        {"1\n\n" + repeat("1 0 10\n", MAX_LINES - 1), start,
         "----> Error: more than 2001 lines in scan-0.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msg);
        fmt = c.f;
        // Clearing the message keeps an earlier case's text from passing for this one.
        msg.clear();
        EXPECT_EQ(read(c.text), POINTS_ERROR);
        EXPECT_EQ(msg, c.msg);
    }
}

TEST_F(FilePoints, TextThatIsNoNumberRaisesTheConversionError) {
    // A word in the time line, in the counts or in x each raise the conversion error instead of
    // returning a status.
    for (const char* text : {"ten\n\n1 0 10\n", "1\n\n1 0 ten\n", "1\n\nx 0 10\n"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(read(text), EConvertError);
    }
}

} // namespace
