// The Fourier reader: the four forms of one curve, the critical-edge and
// background estimates, the line rules, and refusals that keep the record.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "fourier/ftcommands.h"
#include "fourier/ftdata.h"
#include "fourier/ftreader.h"
#include "ftfixture.h"
#include "model/slots.h"
#include "platform/convert.h"

namespace {

class FtReader : public ::testing::Test {
  protected:
    void SetUp() override { freshft(); }
    TempDir dir;
    char msg[MSG_LEN] = "";
};

// The points of an edge curve: theta = 0.1 j degrees, intensities as given.
std::string edgetext(const std::vector<double>& I) {
    std::string text;
    for (size_t j = 0; j < I.size(); ++j)
        text += std::to_string(0.1 * j) + " " + std::to_string(I[j]) + "\n";
    return text;
}

TEST_F(FtReader, EveryFormOfAFilmGivesTheSameAnglesQIntensitiesAndEstimates) {
    const filmcurve film = makefilm(300);
    ASSERT_EQ(readtext(dir, curvetext(film.theta, film.I, film.lamda, 0, 0), 0, 0, 1.54, msg),
              FT_OK);
    EXPECT_STREQ(msg, "--->OK");
    const FTdata ref = ftset;
    EXPECT_EQ(ref.npt, 600);
    EXPECT_EQ(ref.istart, 0);
    EXPECT_EQ(ref.iend, 599);
    EXPECT_DOUBLE_EQ(ref.q[599], 4 * M_PI * std::sin(3.0 * M_PI / 180) / 1.54);
    EXPECT_EQ(ref.qfirst, ref.q[0]);
    EXPECT_EQ(ref.q_min, ref.q[0]);
    EXPECT_EQ(ref.qlast, ref.q[599]);
    EXPECT_EQ(ref.q_max, ref.q[599]);
    EXPECT_EQ(ref.I0, *std::max_element(ref.I, ref.I + 600));
    EXPECT_EQ(ref.constant, ref.I[599]);
    EXPECT_EQ(ref.rough, 5.0);
    EXPECT_EQ(ref.bdratio, 0.001);
    // The film (delta 1.4e-5) sets the edge: qc = 4 pi sqrt(2 delta) / lamda, within
    // the half-height rule's precision.
    EXPECT_NEAR(ref.q_critical, 4 * M_PI * std::sqrt(2 * 1.4e-5) / 1.54, 0.002);
    const double thalf = ref.q_critical * 1.54 / (4 * M_PI);
    EXPECT_NEAR(ref.delta, thalf * thalf / 2, 1e-12);

    struct form {
        int xaxis, linlog;
    };
    for (form f : {form{1, 0}, form{2, 0}, form{0, 1}, form{2, 1}}) {
        SCOPED_TRACE(testing::Message() << "xaxis " << f.xaxis << " linlog " << f.linlog);
        freshft();
        const std::string text = curvetext(film.theta, film.I, film.lamda, f.xaxis, f.linlog);
        ASSERT_EQ(readtext(dir, text, f.xaxis, f.linlog, 1.54, msg), FT_OK);
        ASSERT_EQ(ftset.npt, ref.npt);
        for (int j = 0; j < ref.npt; ++j) {
            ASSERT_NEAR(ftset.x[j], ref.x[j], 1e-10 * ref.x[j]);
            ASSERT_NEAR(ftset.q[j], ref.q[j], 1e-10 * ref.q[j]);
            ASSERT_NEAR(ftset.I[j], ref.I[j], 1e-10 * ref.I[j]);
            ASSERT_NEAR(ftset.logI[j], std::log10(ref.I[j]), 1e-10);
        }
        EXPECT_NEAR(ftset.q_critical, ref.q_critical, 1e-9);
        EXPECT_NEAR(ftset.I0, ref.I0, 1e-9 * ref.I0);
    }
}

// A multilayer's Bragg peak above half the plateau lies beyond the edge: the
// edge is where the curve first falls to half.
TEST_F(FtReader, EdgeIsTheFirstFallToHalfAfterTheMaximum) {
    const std::string text = edgetext({10, 100, 90, 80, 30, 20, 70, 10, 5});
    ASSERT_EQ(readtext(dir, text, 0, 0, 1.54, msg), FT_OK);
    // Half is 50, crossed between theta 0.3 (80) and 0.4 (30).
    const double thalf = 0.3 + (50.0 - 80) / (30 - 80) * 0.1;
    EXPECT_NEAR(ftset.q_critical, 4 * M_PI * thalf * deg2rad / 1.54, 1e-12);
    EXPECT_NEAR(ftset.delta, std::pow(thalf * deg2rad, 2) / 2, 1e-15);
    EXPECT_EQ(ftset.I0, 100);
}

// Log10 of reflectivities normalised to 1 are all at or below 0.
TEST_F(FtReader, LogCurveNormalisedToOneFindsItsMaximum) {
    const std::string text = edgetext({0, 0, -0.1, -1, -2, -3});
    ASSERT_EQ(readtext(dir, text, 0, 1, 1.54, msg), FT_OK);
    EXPECT_EQ(ftset.I0, 1.0);
    EXPECT_EQ(ftset.I[3], 0.1);
    const double thalf = 0.2 + (0.5 - std::pow(10, -0.1)) / (0.1 - std::pow(10, -0.1)) * 0.1;
    EXPECT_NEAR(ftset.q_critical, 4 * M_PI * thalf * deg2rad / 1.54, 1e-12);
}

TEST_F(FtReader, LinearPointsAtOrBelowZeroTakeAFloorTwelveDecadesUnderTheMaximum) {
    ASSERT_EQ(readtext(dir, edgetext({1e5, 8e4, 0, -3, 1e-9, 2}), 0, 0, 1.54, msg), FT_OK);
    EXPECT_DOUBLE_EQ(ftset.I[2], 1e-7);
    EXPECT_DOUBLE_EQ(ftset.logI[2], -7);
    EXPECT_DOUBLE_EQ(ftset.I[3], 1e-7);
    EXPECT_DOUBLE_EQ(ftset.I[4], 1e-7);
    EXPECT_EQ(ftset.I[5], 2);
}

// A line of one field is skipped, so it cannot repeat a field of a line of
// this or an earlier file; a third field must be a number, a fourth is ignored.
TEST_F(FtReader, LinesOfOneFieldAreSkipped) {
    ASSERT_EQ(readtext(dir, "0.3 7 1 x\n", 0, 0, 1.54, msg), FT_REFUSED); // no edge, but split
    ASSERT_EQ(readtext(dir, "5\n0.1 100\n\n0.2 90\n0.3 10 8\n4;\n", 0, 0, 1.54, msg), FT_OK);
    ASSERT_EQ(ftset.npt, 3);
    EXPECT_EQ(ftset.I[0], 100);
    EXPECT_EQ(ftset.I[1], 90);
    EXPECT_EQ(ftset.I[2], 10);
    EXPECT_THROW(readtext(dir, "0.1 100\n0.2 9 x\n", 0, 0, 1.54, msg), EConvertError);
}

TEST_F(FtReader, TwoThousandPointsAreReadWithTheWarning) {
    for (int extra : {0, 1}) {
        std::vector<double> I(MAX_DATA + extra, 1.0);
        I[0] = 100;
        I[1] = 90;
        ASSERT_EQ(readtext(dir, edgetext(I), 0, 0, 1.54, msg), FT_OK);
        EXPECT_STREQ(msg, "--->Warning, MAX_DATA reached");
        EXPECT_EQ(ftset.npt, MAX_DATA);
    }
}

// Angles anywhere in the double range: the crossing and the critical q are
// computed where their values fit, though an intermediate does not.
TEST_F(FtReader, EstimatesOfAnglesNearTheRangeLimitAreFinite) {
    struct extreme {
        const char* what;
        std::string text;
        double x0, x1; // the angles around the crossing, at t = 3/7 between them
    };
    const extreme cases[] = {
        {"crossing near 1.7e308 degrees", "0 100\n1.6e308 80\n1.7e308 10\n", 1.6e308, 1.7e308},
        {"crossing between angles of both signs", "-1.7e308 100\n-1e308 80\n1.7e308 10\n", -1e308,
         1.7e308},
    };
    for (const extreme& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(readtext(dir, c.text, 0, 0, 1.54, msg), FT_OK);
        EXPECT_STREQ(msg, "--->OK");
        const long double thalf = c.x0 + (static_cast<long double>(c.x1) - c.x0) * 3 / 7;
        const long double qc = 4 * M_PI * thalf * (M_PI / 180) / 1.54;
        EXPECT_TRUE(std::isfinite(ftset.q_critical));
        EXPECT_NEAR(ftset.q_critical / static_cast<double>(qc), 1, 1e-12);
        EXPECT_TRUE(std::isfinite(ftset.q_min));
        EXPECT_TRUE(std::isfinite(ftset.q_max));
    }
}

// Each refusal leaves the record as the last good read left it, the count,
// the points, the estimates, the name and the wavelength included; only the
// page's column choices are those of the refused read.
TEST_F(FtReader, RefusedFilesLeaveTheRecordAsItWas) {
    const filmcurve film = makefilm(300, 50);
    ASSERT_EQ(readtext(dir, curvetext(film.theta, film.I, 1.54, 0, 0), 0, 0, 1.54, msg), FT_OK);
    static FTdata good, expected; // too large for the stack
    good = ftset;

    struct refusal {
        const char* what;
        std::string text;
        int xaxis, linlog;
        double lamda;
        const char* msg;
    };
    const refusal cases[] = {
        {"log values above 20", "0.1 25\n0.2 3\n0.3 2\n", 0, 1, 1.54,
         "--->Error, Check data y type"},
        {"q beyond 4pi/lamda", "0.1 100\n0.2 10\n9 1\n", 2, 0, 1.54,
         "--->Error q=9 beyond 4pi/lamda"},
        {"wavelength 0", "0.1 100\n0.2 10\n0.3 1\n", 0, 0, 0, "--->Error set lamda"},
        {"negative wavelength", "0.1 100\n0.2 10\n0.3 1\n", 0, 0, -1.54, "--->Error set lamda"},
        {"no point", "\n\n", 0, 0, 1.54, "--->Error, no data point in curve.dat"},
        {"maximum at the end", "0.1 1\n0.2 10\n0.3 100\n", 0, 0, 1.54,
         "--->Error, no point above half the maximum after it"},
        {"nothing above half after the maximum", "0.1 100\n0.2 50\n0.3 10\n", 0, 0, 1.54,
         "--->Error, no point above half the maximum after it"},
        {"never falls to half", "0.1 100\n0.2 90\n0.3 60\n", 0, 0, 1.54,
         "--->Error, the curve stays above half the maximum"},
        {"all linear values zero", "0.1 0\n0.2 0\n0.3 0\n", 0, 0, 1.54,
         "--->Error, no point above half the maximum after it"},
        {"line too long", "0.1 100\n" + std::string(250, '1') + " 2\n", 0, 0, 1.54,
         "--->Error line too long (199 bytes max) in data line 2"},
        {"q beyond the double range", "0.1 100\n0.2 10\n0.3 1\n", 0, 0, 4.9e-324,
         "--->Error lamda=4.94066e-324 out of range"},
        {"critical q beyond the double range", "0 100\n1.6e308 80\n1.7e308 10\n", 0, 0, 0.01,
         "--->Error q_critical out of range"},
    };
    for (const refusal& r : cases) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(readtext(dir, r.text, r.xaxis, r.linlog, r.lamda, msg), FT_REFUSED);
        EXPECT_STREQ(msg, r.msg);
        expected = good;
        expected.xaxis = r.xaxis;
        expected.linlog = r.linlog;
        EXPECT_TRUE(ftset == expected);
    }
    ftset.linlog = 0;
    EXPECT_EQ(ftload(dir.path() + "missing.dat", 1.6, msg), FT_REFUSED);
    EXPECT_STREQ(msg, "--->Error, cant find data");
    std::filesystem::create_directory(dir.path() + "folder.dat");
    EXPECT_EQ(ftload(dir.path() + "folder.dat", 1.6, msg), FT_REFUSED);
    EXPECT_STREQ(msg, "--->Error not a regular file: folder.dat");
    EXPECT_THROW(readtext(dir, "0.1 100\n0.2 1e\n", 0, 0, 1.6, msg), EConvertError);
    expected = good;
    expected.xaxis = 0;
    expected.linlog = 0;
    EXPECT_TRUE(ftset == expected);
}

} // namespace
