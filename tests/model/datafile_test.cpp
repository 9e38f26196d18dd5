/*
 * Checks readdata and calcerr. readdata either loads a two-column data file or, when the model is
 * not fitting, builds a simulation grid from xmin to xmax; the tests then check the points,
 * intensities, log intensities, uncertainties, the Fresnel reference and the status text written
 * into msg. Every test starts from fresh globals and works on datasets[0] and models[0]. The load
 * helper writes its text to d.dat in a temporary directory and reads it back, so a later load in
 * the same test replaces the earlier points unless that load is refused.
 */
#include "model/datafile.h"
#include "model/slots.h"

#include <gtest/gtest.h>

#include <cmath>

#include <sys/stat.h>

#include "platform/convert.h"
#include "testfiles.h"

namespace {

class DataFile : public ::testing::Test {
  protected:
    void SetUp() override {
        initglobals();
        nambient = Complex(1, 0);
        // simfit 1 makes readdata read the file; tests that set it to 0 get the simulation grid
        // instead.
        models[0].simfit = 1;
        d.lamda = 1.5405;
        d.logI0 = 0;
    }
    void TearDown() override { freeglobals(); }

    int load(const std::string& text) {
        d.fname = dir.write("d.dat", text);
        return readdata(0, msg);
    }

    TempDir dir;
    // A reference into the global table, so readdata(0, ...) and the assertions see the same
    // record.
    data& d = datasets[0];
    char msg[MSG_LEN] = "";
};

TEST_F(DataFile, SimulationGrid) {
    models[0].simfit = 0;
    d.xmin = 0.1;
    d.xmax = 2.1;
    d.fname = dir.path() + "never-opened.dat";
    ASSERT_EQ(readdata(0, msg), 0);
    EXPECT_STREQ(msg, "--->OK");
    ASSERT_EQ(d.npt, 201);
    EXPECT_EQ(d.x[0], 0.1);
    // 201 points from 0.1 to 2.1 give a step of 2.0/200 = 0.01, so x[100] is 0.1 + 100·0.01 = 1.1.
    EXPECT_DOUBLE_EQ(d.x[200], 0.1 + 200 * ((2.1 - 0.1) / 200));
    EXPECT_NEAR(d.x[100], 1.1, 1e-12);
    for (int i = 0; i < 201; ++i) {
        // With no file, the measured arrays are set equal to the computed curve point by point.
        ASSERT_EQ(d.I[i], d.Ical[i]);
        ASSERT_EQ(d.logI[i], d.logIcal[i]);
    }
    // At x = 1.1 the uncertainty is 0.01·1.1² + 0.1 = 0.1121.
    EXPECT_NEAR(d.sigma[100], 0.01 * 1.1 * 1.1 + 0.1, 1e-12);

    // An empty window puts every grid point at xmin rather than failing.
    d.xmax = d.xmin;
    readdata(0, msg);
    EXPECT_EQ(d.x[200], d.x[0]);
}

TEST_F(DataFile, LinesRulesAndComments) {
    tok[0] = "5"; // left by another file: a blank first line must not take it
    tok[1] = "5";
    // All of these parse to the same three points: CRLF line ends, a ';' comment after the values,
    // a whitespace-only line, commas with an empty field, and trailing extra fields.
    ASSERT_EQ(load("\r\n1.0 100 ; comment\r\n   \r\n2.0,50,,7 junk\r\n3.0\t25\r\n\r\n"), 0);
    EXPECT_STREQ(msg, "--->OK");
    ASSERT_EQ(d.npt, 3);
    const double x[3] = {1, 2, 3}, y[3] = {100, 50, 25};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.x[i], x[i]);
        EXPECT_EQ(d.I[i], y[i]);
        EXPECT_DOUBLE_EQ(d.logI[i], std::log10(y[i]));
    }
    // At x = 1 the uncertainty is 0.01 + 0.1 = 0.11.
    EXPECT_NEAR(d.sigma[0], 0.11, 1e-15);
}

TEST_F(DataFile, LinearFloorAndLogData) {
    ASSERT_EQ(load("0.1 1e4\r\n0.2 0\r\n0.3 -5\r\n0.4 20\r\n"), 0);
    EXPECT_EQ(d.I[0], 1e4);
    // Zero and negative intensities are floored at 1e-16 when the file holds a positive value,
    // which gives a log of -16.
    EXPECT_DOUBLE_EQ(d.I[1], 1e-16);
    EXPECT_DOUBLE_EQ(d.I[2], 1e-16);
    EXPECT_DOUBLE_EQ(d.logI[2], -16);
    EXPECT_EQ(d.I[3], 20);

    ASSERT_EQ(load("0.1 0\r\n0.2 -1\r\n"), 0);
    EXPECT_DOUBLE_EQ(d.I[0], 1e-50); // no positive value at all

    // linlog 1 reads the second column as log10 I, so -2 gives 0.01 and 3 gives 1000.
    d.linlog = 1;
    ASSERT_EQ(load("0.1 -2\r\n0.2 3\r\n"), 0);
    EXPECT_DOUBLE_EQ(d.I[0], 0.01);
    EXPECT_EQ(d.logI[0], -2);
    EXPECT_DOUBLE_EQ(d.I[1], 1000);
}

TEST_F(DataFile, MaxData) {
    std::string text;
    for (int i = 0; i < 2500; ++i)
        text += std::to_string(0.001 * (i + 1)) + " " + std::to_string(i + 1) + "\r\n";
    // Of 2500 lines only the first MAX_DATA are kept, in file order, and the load still returns 0
    // with a warning.
    ASSERT_EQ(load(text), 0);
    EXPECT_STREQ(msg, "--->Warning, MAX_DATA reached");
    EXPECT_EQ(d.npt, MAX_DATA);
    EXPECT_EQ(d.I[MAX_DATA - 1], MAX_DATA);

    text.clear();
    for (int i = 0; i < MAX_DATA; ++i)
        text += "0.5 1\r\n";
    // A file of exactly MAX_DATA lines also reports the warning.
    ASSERT_EQ(load(text), 0);
    EXPECT_STREQ(msg, "--->Warning, MAX_DATA reached");
}

TEST_F(DataFile, RefusalsLeaveTheCurve) {
    ASSERT_EQ(load("0.1 10\r\n0.2 20\r\n"), 0);
    // A marker in the computed curve: it must still be 123 after every refused or failed load
    // below.
    d.Ical[0] = 123;
    struct Case {
        const char* text;
        const char* msg;
    };
    // A 254-character value plus CRLF exceeds the 199-byte limit; the message counts data lines
    // from 1.
    const std::string tolong = "0.3 " + std::string(250, '1') + "\r\n";
    const Case refused[] = {
        {tolong.c_str(), "--->Error line too long (199 bytes max) in data line 2"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(load(std::string("0.1 10\r\n") + c.text), DATA_REFUSED);
        EXPECT_STREQ(msg, c.msg);
    }
    // Conversion failures throw EConvertError instead of returning a code.
    EXPECT_THROW(load("0.1 1 x\r\n"), EConvertError);
    EXPECT_THROW(load(";two words\r\n"), EConvertError);
    d.fname = dir.path() + "absent.dat";
    // A missing file returns DATA_NOFILE and, like the refusals above, keeps both points and the
    // curve.
    EXPECT_EQ(readdata(0, msg), DATA_NOFILE);
    EXPECT_STREQ(msg, "--->Error, cant find data");
    EXPECT_EQ(d.npt, 2);
    EXPECT_EQ(d.I[1], 20);
    EXPECT_EQ(d.Ical[0], 123);
}

TEST_F(DataFile, AxesWithoutUncertaintyAreRefused) {
    ASSERT_EQ(load("0.1 10\r\n"), 0);
    d.xaxis = 3;
    EXPECT_EQ(load("0.5 10\r\n"), DATA_REFUSED);
    EXPECT_STREQ(msg, "--->Error x axis code 3, not 0, 1 or 2");
    d.xaxis = 2;
    EXPECT_EQ(load("0.5 10\r\n9 10\r\n"), DATA_REFUSED); // 9 * 1.5405 / 4 pi > 1
    EXPECT_STREQ(msg, "--->Error q=9 beyond 4pi/lamda");
    EXPECT_EQ(d.x[0], 0.1);

    models[0].simfit = 0;
    d.xmin = 0.01;
    d.xmax = 10;
    EXPECT_EQ(readdata(0, msg), DATA_REFUSED);
    // The grid from 0.01 to 10 has a step of 0.04995, and the first point beyond 4π/1.5405 ≈ 8.157
    // is 0.01 + 164·0.04995 = 8.2018.
    EXPECT_STREQ(msg, "--->Error q=8.2018 beyond 4pi/lamda");
    EXPECT_EQ(d.npt, 1);
}

// A file that yields no point says so; the load completes with no point.
TEST_F(DataFile, FileWithoutPointsIsReported) {
    // The third text has a zero byte after every character and yields no point, just like an empty
    // file and lines with only one column.
    const std::string utf16("\xff\xfe"
                            "0\0.\0"
                            "1\0 \0"
                            "5\0\r\0\n\0",
                            16);
    for (const std::string& text : {std::string(), std::string("0.1\r\n0.2\r\n"), utf16}) {
        // Each pass first loads one point, so that npt falling to 0 is caused by the load under
        // test.
        ASSERT_EQ(load("0.1 10\r\n"), 0);
        EXPECT_EQ(load(text), DATA_NOPOINT);
        EXPECT_STREQ(msg, "--->Error, no data point in d.dat");
        EXPECT_EQ(d.npt, 0);
    }
}

// Only regular files are read: a folder, a FIFO without a writer and an
// endless device are refused at once, and the points stay.
TEST_F(DataFile, ReadsRegularFilesOnly) {
    ASSERT_EQ(load("0.1 10\r\n"), 0);
    const std::string fifo = dir.path() + "fifo.dat";
    // Opening a FIFO that has no writer for reading would wait, so the refusal has to come before
    // any open.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() + "folder.dat");
    // Messages name only the last path component, even with a trailing slash; /dev/zero exists but
    // is refused as well.
    const std::pair<std::string, const char*> cases[] = {
        {dir.path() + "folder.dat", "--->Error not a regular file: folder.dat"},
        {dir.path() + "folder.dat/", "--->Error not a regular file: folder.dat/"},
        {fifo, "--->Error not a regular file: fifo.dat"},
        {"/dev/zero", "--->Error not a regular file: zero"},
    };
    for (const auto& [path, text] : cases) {
        d.fname = path;
        EXPECT_EQ(readdata(0, msg), DATA_NOFILE);
        EXPECT_STREQ(msg, text);
        EXPECT_EQ(d.npt, 1);
    }
}

// Lines without a point count against MAX_DATA like the others.
TEST_F(DataFile, BlankLinesCountAgainstMaxData) {
    std::string text;
    for (int i = 0; i < MAX_DATA; ++i)
        text += i % 2 == 0 ? "\r\n" : "0.5 1\r\n";
    // MAX_DATA lines, half of them blank, stop the read before the extra line and leave MAX_DATA/2
    // points.
    ASSERT_EQ(load(text + "0.6 1\r\n"), 0);
    EXPECT_STREQ(msg, "--->Warning, MAX_DATA reached");
    EXPECT_EQ(d.npt, MAX_DATA / 2);
}

// The curve's own error reaches the load's text: a wavelength that is not
// above 0, however it is written, loads the points but no curve.
TEST_F(DataFile, CurveErrorsReachTheLoad) {
    // Zero, negative zero, a value written as 1e-400 and a negative value each fail the curve
    // while the points still load.
    for (double lamda : {0.0, -0.0, strtofloat("1e-400"), -1.54}) {
        d.lamda = lamda;
        EXPECT_EQ(load("0.1 10\r\n0.2 5\r\n"), DATA_NOCURVE) << lamda;
        EXPECT_STREQ(msg, "--->Error, lamda must be above 0");
        EXPECT_EQ(d.npt, 2);
        models[0].simfit = 0;
        d.xmin = 0.1;
        d.xmax = 1;
        EXPECT_EQ(readdata(0, msg), DATA_NOCURVE);
        EXPECT_STREQ(msg, "--->Error, lamda must be above 0");
        models[0].simfit = 1;
    }
    d.lamda = 1.54;
    d.logI0 = 400;
    RFflag = true;
    EXPECT_EQ(load("0.1 10\r\n"), DATA_NOCURVE);
    EXPECT_STREQ(msg, "--->Error logI0=400 out of range");
}

// Abscissae so large that their uncertainty leaves the double range, and an
// x window whose span does, are refused with the value.
TEST_F(DataFile, AbscissaeOutOfRangeAreNamed) {
    ASSERT_EQ(load("0.1 10\r\n"), 0);
    // The uncertainty 0.01·(1e200)² leaves the double range, so the second line refuses the whole
    // load.
    EXPECT_EQ(load("0.1 10\r\n1e200 5\r\n"), DATA_REFUSED);
    EXPECT_STREQ(msg, "--->Error x=1E200 out of range");
    models[0].simfit = 0;
    d.xmin = -1e200;
    d.xmax = 1e200;
    EXPECT_EQ(readdata(0, msg), DATA_REFUSED);
    EXPECT_STREQ(msg, "--->Error x=-1E200 out of range");
    // The span of 2e308 overflows even though each end is a double, so the message names the
    // window rather than a point.
    d.xmin = -1e308;
    d.xmax = 1e308;
    EXPECT_EQ(readdata(0, msg), DATA_REFUSED);
    EXPECT_STREQ(msg, "--->Error x window -1E308 to 1E308 out of range");
    EXPECT_EQ(d.npt, 1);
}

TEST_F(DataFile, UncertaintyByAxis) {
    d.xaxis = 0;
    // All three axes give 0.11 at the same angle of 1 degree: x = 1 on axis 0, x = 2 on axis 1,
    // and q = 4π·sin(1°)/λ on axis 2. The sign of q does not change the result.
    EXPECT_NEAR(calcerr(0, 1.0), 0.11, 1e-15);
    d.xaxis = 1;
    EXPECT_NEAR(calcerr(0, 2.0), 0.11, 1e-15);
    d.xaxis = 2;
    const double q = 4 * M_PI * std::sin(1.0 * M_PI / 180) / d.lamda;
    EXPECT_NEAR(calcerr(0, q), 0.11, 1e-12);
    EXPECT_NEAR(calcerr(0, -q), 0.11, 1e-12);
    // errdefined holds up to q = 4π/λ inclusive and fails just above it; it also fails for an
    // unknown axis code.
    EXPECT_TRUE(errdefined(d, 4 * M_PI / d.lamda));
    EXPECT_FALSE(errdefined(d, 4 * M_PI / d.lamda * 1.000001));
    d.xaxis = -1;
    EXPECT_FALSE(errdefined(d, 0.1));
}

TEST_F(DataFile, FresnelReferenceOnlyInItsView) {
    models[0].layall = 1;
    models[0].exlay[0].n = Complex(1 - 7.6e-6, 1.7e-7);
    ASSERT_EQ(load("0.1 10\r\n0.5 1\r\n"), 0);
    // Without RFflag the reference array is left at 0.
    EXPECT_EQ(d.IRF[0], 0);
    RFflag = true;
    ASSERT_EQ(load("0.1 10\r\n0.5 1\r\n"), 0);
    EXPECT_STREQ(msg, "--->OK");
    EXPECT_GT(d.IRF[0], 0);
    // With a one-entry stack the reference equals the model curve at the second point.
    EXPECT_DOUBLE_EQ(d.IRF[1], d.Ical[1]);
}

} // namespace
