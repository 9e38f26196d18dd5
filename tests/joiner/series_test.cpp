/*
 * Tests that series name parsing finds the numbering marker only in the file name itself, not in
 * the folder or the extension, and builds member and output names from it. Each case gives
 * chooseseries a first name, then checks the series type, the names nextname builds for members 1,
 * 10 and 123, and the output name. A separate test pins the 1-based positions that parsename
 * reports. Another checks that a refused name keeps the extension and output of the last accepted
 * series.
 */
#include "joiner/series.h"

#include <gtest/gtest.h>

namespace {

// One first file and the names its series must produce; type is the SERIES_ kind the marker gives.
struct namecase {
    const char* first;
    int type;
    const char* member1;
    const char* member10;
    const char* member123;
    const char* outfile;
};

// Folders and extensions that hold a marker, a '0' or a '.' must not move the stem.
const namecase cases[] = {
    {"/run/scan-0.txt", SERIES_DASH, "/run/scan-1.txt", "/run/scan-10.txt", "/run/scan-123.txt",
     "/run/scan.dat"},
    {"/run/scan_00000.dat", SERIES_UNDERSCORE, "/run/scan_00001.dat", "/run/scan_00010.dat",
     "/run/scan_00123.dat", "/run/scan.dat"},
    {"/run/scan-0", SERIES_DASH, "/run/scan-1", "/run/scan-10", "/run/scan-123", "/run/scan.dat"},
    {"/data/2018-03/x_00000.txt", SERIES_UNDERSCORE, "/data/2018-03/x_00001.txt",
     "/data/2018-03/x_00010.txt", "/data/2018-03/x_00123.txt", "/data/2018-03/x.dat"},
    {"/run/scan_00000.d00", SERIES_UNDERSCORE, "/run/scan_00001.d00", "/run/scan_00010.d00",
     "/run/scan_00123.d00", "/run/scan.dat"},
    {"/run.2/scan-0.txt", SERIES_DASH, "/run.2/scan-1.txt", "/run.2/scan-10.txt",
     "/run.2/scan-123.txt", "/run.2/scan.dat"},
    {"/run/a-0.tar.gz", SERIES_DASH, "/run/a-1.tar.gz", "/run/a-10.tar.gz", "/run/a-123.tar.gz",
     "/run/a.dat"},
    {"/run/run-01_00000.dat", SERIES_UNDERSCORE, "/run/run-01_00001.dat", "/run/run-01_00010.dat",
     "/run/run-01_00123.dat", "/run/run-01.dat"},
    {"scan-0.txt", SERIES_DASH, "scan-1.txt", "scan-10.txt", "scan-123.txt", "scan.dat"},
};

TEST(Series, MembersAndOutputFollowTheMarkerOfTheFileName) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        series s;
        ASSERT_EQ(chooseseries(s, c.first), 0);
        EXPECT_FALSE(s.rejected);
        EXPECT_EQ(s.seriestype, c.type);
        // Underscore members keep the five-digit zero padding (scan_00010), while dash members
        // carry the bare number (scan-10).
        EXPECT_EQ(nextname(s.firstfile, s.seriestype, 1, s.seriesext), c.member1);
        EXPECT_EQ(nextname(s.firstfile, s.seriestype, 10, s.seriesext), c.member10);
        EXPECT_EQ(nextname(s.firstfile, s.seriestype, 123, s.seriesext), c.member123);
        // The output drops the marker and the whole extension, even a double one like .tar.gz, and
        // ends in .dat.
        EXPECT_EQ(s.outfile, c.outfile);
    }
}

TEST(Series, ParsenamePositionsCountFromOneInTheWholeName) {
    int type, length, dotpos, stem1, stem2;
    // In D/scan-0.txt the '-' is character 7 and the '.' is character 9 of 12; stem2 stays 0
    // because there is no underscore.
    EXPECT_EQ(parsename("D/scan-0.txt", type, length, dotpos, stem1, stem2), 0);
    EXPECT_EQ(type, SERIES_DASH);
    EXPECT_EQ(length, 12);
    EXPECT_EQ(dotpos, 9);
    EXPECT_EQ(stem1, 7);
    EXPECT_EQ(stem2, 0);

    // With no extension dotpos is 0, and the underscore at character 5 goes to stem2.
    EXPECT_EQ(parsename("scan_00000", type, length, dotpos, stem1, stem2), 0);
    EXPECT_EQ(type, SERIES_UNDERSCORE);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(dotpos, 0);
    EXPECT_EQ(stem2, 5);
}

TEST(Series, NameWithoutMarkerIsRejectedAndKeepsTheLastSeries) {
    series s;
    ASSERT_EQ(chooseseries(s, "/run/scan-0.txt"), 0);
    // A marker only in the folder or in the extension, or an underscore with four zeros where
    // accepted names have five, is refused each time.
    for (const char* name :
         {"/run/scan.txt", "/run-0/scan.txt", "/run/scan.x-0", "/run/s_0000.t"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(chooseseries(s, name), 1);
        EXPECT_TRUE(s.rejected);
        // A refusal still records the name and clears the type, but the extension and output keep
        // the values of the last accepted series.
        EXPECT_EQ(s.firstfile, name);
        EXPECT_EQ(s.seriestype, SERIES_NONE);
        EXPECT_EQ(s.seriesext, ".txt");
        EXPECT_EQ(s.outfile, "/run/scan.dat");
    }
    ASSERT_EQ(chooseseries(s, "/b/t_00000"), 0);
    EXPECT_FALSE(s.rejected);
    // A name with no extension gives an empty extension, and the output is the stem plus .dat.
    EXPECT_EQ(s.seriesext, "");
    EXPECT_EQ(s.outfile, "/b/t.dat");
}

} // namespace
