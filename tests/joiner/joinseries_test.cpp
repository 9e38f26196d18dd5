/*
 * Checks chooseseries, which accepts a first file named xxx-0 or xxx_00000, and joinseries, which
 * reads each member of that series, scales the curve joined so far onto the new member over their
 * overlap and writes the stem's .dat file with one CRLF-ended line of x and rate per point. A
 * refused series writes no file, a failed write keeps the old file, and a missing first file
 * returns JOIN_NOFIRST without touching the message. Two joins in a row rebuild the same output,
 * and a synthetic three-scan series with attenuation, dead time and counting noise must join back
 * onto its true curve.
 */
#include "joiner/joinseries.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "joiner/deadtime.h"
#include "platform/textutil.h"
#include "tests/joiner/tempfolder.h"
#include "tests/platform/sizelimit.h"
#include "tests/platform/writefaults.h"

namespace {

// The message starts as "untouched" so a test can show that a join left it alone.
struct JoinSeries : ::testing::Test {
    tempfolder dir;
    series s;
    dataformat fmt;
    curve joined;
    std::string msg = "untouched";

    void choose(const std::string& first) { ASSERT_EQ(chooseseries(s, dir.path() + first), 0); }
    // A two-point first file a-0.txt, chosen.
    void choosesmall() {
        dir.write("a-0.txt", "1\n\n0 0 10\n1 0 10\n");
        choose("a-0.txt");
    }
    // The default dead time is TAU_MIN, so low counts come out all but uncorrected.
    int join(double tau = TAU_MIN) { return joinseries(s, fmt, tau, joined, msg); }
};

// Joined file parsed back: x and rate of every line.
std::vector<std::pair<double, double>> parsejoined(const std::string& text) {
    std::vector<std::pair<double, double>> pts;
    std::istringstream in(text);
    double x, r;
    while (in >> x >> r)
        pts.emplace_back(x, r);
    return pts;
}

TEST_F(JoinSeries, OneFileSeriesWritesItsCorrectedRates) {
    // The output name drops "-0" from the first file's name; 1000 counts in 1 s come out as
    // 1000.01 after the dead-time correction, and 0 counts as the floor rate 1.
    dir.write("scan-0.txt", "1\nheader\n0.5 0 1000\n0.75 0 0\n");
    choose("scan-0.txt");
    ASSERT_EQ(join(), JOIN_OK);
    EXPECT_EQ(msg, "-----> files are joined ");
    EXPECT_EQ(joined.npt, 2);
    EXPECT_EQ(dir.read("scan.dat"), "   0.500000  1.000010e+03 \r\n   0.750000  1.000000e+00 \r\n");
}

// Member 0 gives 0.8 and 1.0, member 1 gives 1.0, 1.2 and 1.4, and member 0's points are doubled
// to member 1's level of 200.
TEST_F(JoinSeries, SharedPointAppearsTwiceAndTheOlderPartIsShifted) {
    // Member 1 holds twice the rate of member 0 over their overlap 1.0 to 1.2.
    dir.write("s_00000.dat", "1\n\n0.8 0 100\n1.0 0 100\n1.2 0 100\n");
    dir.write("s_00001.dat", "1\n\n1.0 0 200\n1.2 0 200\n1.4 0 200\n");
    choose("s_00000.dat");
    ASSERT_EQ(join(), JOIN_OK);
    const auto pts = parsejoined(dir.read("s.dat"));
    ASSERT_EQ(pts.size(), 5u);
    const double x[] = {0.8, 1.0, 1.0, 1.2, 1.4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(pts[i].first, x[i]);
        EXPECT_NEAR(pts[i].second, 200, 1e-3);
    }
}

// Rates 200, 150, 100 and 25, 12.5, 5 share x = 2 and 3; the result keeps x = 1 and 2 from r-0 and
// 2, 3, 4 from r-1, and a second join reads the files again rather than building on the first
// result.
TEST_F(JoinSeries, SecondRunRebuildsTheSameFile) {
    dir.write("r-0.txt", "2\n\n1 0 400\n2 0 300\n3 0 200\n");
    dir.write("r-1.txt", "4\n\n2 0 100\n3 0 50\n4 0 20\n");
    choose("r-0.txt");
    ASSERT_EQ(join(), JOIN_OK);
    const std::string first = dir.read("r.dat");
    ASSERT_EQ(joined.npt, 5);
    ASSERT_EQ(join(), JOIN_OK);
    EXPECT_EQ(dir.read("r.dat"), first);
    EXPECT_EQ(joined.npt, 5);
}

// A missing first file is no error: no message and no output file.
TEST_F(JoinSeries, MissingFirstFileEndsSilently) {
    choose("gone-0.txt");
    EXPECT_EQ(join(), JOIN_NOFIRST);
    EXPECT_EQ(msg, "untouched");
    EXPECT_FALSE(dir.exists("gone.dat"));
}

TEST_F(JoinSeries, RefusalsNameTheirCauseAndWriteNothing) {
    struct {
        const char* what;
        std::string member1;
        const char* msg;
    } const cases[] = {
        {"no overlap", "1\n\n5 0 10\n6 0 10\n",
         "----> Error: no overlap with the joined data in a-1.txt"},
        {"overlap past the member", "1\n\n1 0 10\n1.5 0 10\n",
         "----> Error: overlap beyond the last x in a-1.txt"},
        {"equal x", "1\n\n1 0 10\n1 0 20\n3 0 10\n",
         "----> Error: two points at the same x in a-1.txt"},
        {"counting time 0", "0\n\n1 0 10\n", "----> Error: counting time 0 in a-1.txt"},
        // The bracket of the joined point 1 is the pair 0.9999, 0.99990001: its
        // extrapolation puts the earlier points 10^20000 times too high.
        {"nearly equal x", "1\n\n0.9999 0 10\n0.99990001 0 1000\n3 0 10\n",
         "----> Error: joined rate out of range in a-1.txt"},
        {"x stepping back", "1\n\n1 0 10\n1.0001 0 10\n0.9999 0 20\n3 0 10\n",
         "----> Error: x does not ascend in a-1.txt line 5"},
    };
    // Member 0 spans x 0 to 2 in every case; only member 1 is rewritten, and no output may appear
    // after any refusal.
    dir.write("a-0.txt", "1\n\n0 0 10\n1 0 10\n2 0 10\n");
    choose("a-0.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("a-1.txt", c.member1);
        EXPECT_EQ(join(), JOIN_ERROR);
        EXPECT_EQ(msg, c.msg);
        EXPECT_FALSE(dir.exists("a.dat"));
    }
}

TEST_F(JoinSeries, JoinedCurvePastTheCapacityIsRefused) {
    // Points of member 0 up to x = 1000 are 1001, plus member 1's 1000 points make 2001 joined
    // points, one past the limit.
    std::string m0 = "1\n\n", m1 = "1\n\n";
    for (int i = 0; i < 1500; ++i)
        m0 += formatstr("%d 0 10\n", i);
    for (int i = 0; i < 1000; ++i)
        m1 += formatstr("%d 0 10\n", 1000 + i);
    dir.write("c-0.txt", m0);
    dir.write("c-1.txt", m1);
    choose("c-0.txt");
    EXPECT_EQ(join(), JOIN_ERROR);
    EXPECT_EQ(msg, "----> Error: more than 2000 joined points in c-1.txt");
    EXPECT_FALSE(dir.exists("c.dat"));
}

TEST_F(JoinSeries, RejectedNameIsNotJoinedWithTheFormerSeries) {
    choosesmall();
    // The refused name must not leave the earlier a-0 series in place for the next join.
    EXPECT_EQ(chooseseries(s, dir.path() + "plain.txt"), 1);
    EXPECT_EQ(join(), JOIN_ERROR);
    EXPECT_EQ(msg, " ----> Error: Select xxx-0 or xxx_00000 file");
    EXPECT_FALSE(dir.exists("a.dat"));
}

TEST_F(JoinSeries, FormatOutsideTheTablesIsRefused) {
    choosesmall();
    struct {
        dataformat f;
        const char* msg;
    } const cases[] = {
        {{-1, 2, 0, 2, 0}, "----> Error: data format row 1 must lie in 1 to 2001"},
        {{0, 2001, 0, 2, 0}, "----> Error: data format row 2 must lie in 1 to 2001"},
        {{0, 2, 20, 2, 0}, "----> Error: data format row 3 must lie in 1 to 20"},
        {{0, 2, 0, -1, 0}, "----> Error: data format row 4 must lie in 1 to 20"},
        {{0, 2, 0, 2, -1}, "----> Error: data format row 5 must lie in 1 to 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msg);
        fmt = c.f;
        EXPECT_EQ(join(), JOIN_ERROR);
        EXPECT_EQ(msg, c.msg);
    }
}

TEST_F(JoinSeries, OutfileThatCannotBeCreatedIsReported) {
    choosesmall();
    // A folder named like the output blocks its creation; because() gives the text appended for
    // the error number.
    std::filesystem::create_directory(dir.path() + "a.dat");
    EXPECT_EQ(join(), JOIN_ERROR);
    EXPECT_EQ(msg, "----> Error: cannot create " + dir.path() + "a.dat" + because(EISDIR));
}

TEST_F(JoinSeries, OutfileThatCannotTakeTheLinesIsReported) {
    choosesmall();
    // Setting outfile directly sends the lines to a device on which every write fails for lack of
    // space.
    s.outfile = "/dev/full";
    EXPECT_EQ(join(), JOIN_ERROR);
    EXPECT_EQ(msg, "----> Error: writing /dev/full failed" + because(ENOSPC));
}

// The disk refusing the rest of the joined curve leaves the old joined file.
TEST_F(JoinSeries, ConvertThatFailsPartWayKeepsTheOldFile) {
    choosesmall();
    // Each output line is 28 bytes here, so a 30-byte file size limit takes the first line and
    // refuses the second; the old text must survive and no other file may be left in the folder.
    const std::string old = dir.write("a.dat", "the old curve\r\n");
    EXPECT_EQ(withsizelimit(30, [&] { return join(); }), JOIN_ERROR);
    EXPECT_EQ(msg, "----> Error: writing " + old + " failed" + because(EFBIG));
    EXPECT_EQ(dir.read("a.dat"), "the old curve\r\n");
    EXPECT_EQ(namesin(dir.path()), (std::vector<std::string>{"a-0.txt", "a.dat"}));
}

// A smooth reflectivity-like curve measured in three overlapping scans, each
// with its own attenuation and counting time and with the detector's dead
// time, must join back onto the curve itself (the last scan is unattenuated).
TEST_F(JoinSeries, SyntheticSeriesJoinsBackToItsCurve) {
    // The true curve falls exponentially onto a background of 20 per second.
    auto truerate = [](double x) { return 1e7 * std::exp(-x / 0.35) + 20; };
    struct scan {
        double from, to, time, scale;
    } const scans[] = {{0.10, 1.20, 1, 0.01}, {1.00, 2.20, 5, 0.3}, {2.00, 3.00, 20, 1}};
    // A fixed seed keeps the Poisson counts, and so the test, the same on every run.
    std::mt19937 gen(12345);
    for (int k = 0; k < 3; ++k) {
        std::string text = formatstr("%g\nx  2theta  counts\n", scans[k].time);
        // The small slack keeps each scan's last x in despite the rounding in the repeated sums of
        // 0.01.
        for (double x = scans[k].from; x < scans[k].to + 1e-9; x += 0.01) {
            const double n = truerate(x) * scans[k].scale;
            // Each count is drawn around the rate left after the paralyzable dead-time loss, times
            // the counting time.
            const double m = n * std::exp(-n * TAU_YAP);
            std::poisson_distribution<long> counts(m * scans[k].time);
            text += formatstr("%.2f %.2f %ld\n", x, 2 * x, counts(gen));
        }
        dir.write(formatstr("syn_%05d.txt", k), text);
    }
    choose("syn_00000.txt");
    ASSERT_EQ(join(TAU_YAP), JOIN_OK);
    const auto pts = parsejoined(dir.read("syn.dat"));
    ASSERT_EQ(static_cast<int>(pts.size()), joined.npt);
    // 0.10 to 1.00 gives 91 points, 1.00 to 2.00 and 2.00 to 3.00 give 101 each, shared points
    // included twice.
    ASSERT_EQ(pts.size(), 91u + 101u + 101u);
    // Each output point comes from one scan: 0.10-1.00 from the first, 1.00-2.00 from
    // the second, the rest from the third. Its counting noise in log10 is 0.434/sqrt(counts).
    const int first[] = {0, 91, 192, 293};
    for (int k = 0; k < 3; ++k) {
        double meandiff = 0;
        for (int i = first[k]; i < first[k + 1]; ++i) {
            const double x = pts[i].first;
            const double counts = truerate(x) * scans[k].scale * scans[k].time;
            const double diff = std::log10(pts[i].second) - std::log10(truerate(x));
            // Five standard deviations of the log10 counting noise, with the counts from the true
            // rate, attenuation and time.
            EXPECT_LT(std::fabs(diff), 5 * 0.434 / std::sqrt(counts)) << "x " << x;
            meandiff += diff / (first[k + 1] - first[k]);
        }
        // The level of each scan rests on the overlap means, good to a few 1e-3.
        EXPECT_LT(std::fabs(meandiff), 0.004) << "scan " << k;
    }
}

} // namespace
