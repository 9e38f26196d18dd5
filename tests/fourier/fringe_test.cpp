// The window rule, the taper, the two fringe forms, the background curve and
// its pre-fit.
#include <gtest/gtest.h>

#include <cmath>

#include "fit/fitglobals.h"
#include "fourier/fringe.h"
#include "fourier/ftbackground.h"
#include "fourier/ftdata.h"
#include "fourier/ftreader.h"
#include "ftfixture.h"
#include "model/records.h"

namespace {

class FtFringe : public ::testing::Test {
  protected:
    void SetUp() override { freshft(); }
    TempDir dir;
    char msg[MSG_LEN] = "";
};

// Ten points on q = 0.01 .. 0.10 with I = 1000 / (j + 1), critical q 0.025.
void tenpoints() {
    ftset.npt = 10;
    for (int j = 0; j < 10; ++j) {
        ftset.q[j] = 0.01 * (j + 1);
        ftset.I[j] = 1000.0 / (j + 1);
        ftset.x[j] = 0.1 * (j + 1);
    }
    ftset.q_critical = 0.025;
    ftset.q_min = ftset.q[0];
    ftset.q_max = ftset.q[9];
    ftset.istart = 0;
    ftset.iend = 9;
}

TEST_F(FtFringe, AutoWindowStartsAboveTheEdgeAndLeavesTheLastPointOut) {
    tenpoints();
    ftset.fringe[0] = ftset.fringe[9] = 7; // an earlier run's values
    ASSERT_EQ(calcRQ4(msg), FT_OK);
    EXPECT_STREQ(msg, "--->OK");
    EXPECT_EQ(ftset.istart, 2);
    EXPECT_EQ(ftset.iend, 8);
    EXPECT_EQ(ftset.nwin, 7);
    EXPECT_EQ(ftset.qcor[0], 0);
    EXPECT_EQ(ftset.qcor[1], 0);
    EXPECT_DOUBLE_EQ(ftset.qcor[4], std::sqrt(0.05 * 0.05 - 0.025 * 0.025));
    for (int j = 0; j < 10; ++j) {
        SCOPED_TRACE(j);
        const double w = 0.5 - 0.5 * std::cos(2 * M_PI * (j - 2) / 7);
        const double expect =
            j < 2 || j >= 8 ? 0 : (ftset.I[j] - ftset.I[7]) * std::pow(ftset.qcor[j], 4) * w;
        EXPECT_EQ(ftset.fringe[j], expect);
    }
    EXPECT_EQ(ftset.fringe[2], 0); // taper 0
    EXPECT_EQ(ftset.fringe[7], 0); // the subtracted level
}

// Windows with fewer than two points would read before or past the arrays.
TEST_F(FtFringe, WindowsOfFewerThanTwoPointsAreRefused) {
    struct window {
        const char* what;
        double qmin, qmax, qc;
        bool refused;
    };
    const window cases[] = {
        {"only point 0", 0.0, 0.015, 0, true},
        {"no point", 0.2, 0.3, 0, true},
        {"q_min above q_max", 0.08, 0.03, 0, true},
        {"all at or below the edge", 0.0, 0.2, 0.5, true},
        {"points 0 and 1", 0.0, 0.025, 0, false},
    };
    for (const window& w : cases) {
        SCOPED_TRACE(w.what);
        for (int mode = 0; mode < 2; ++mode) {
            tenpoints();
            ftset.q_min = w.qmin;
            ftset.q_max = w.qmax;
            ftset.q_critical = w.qc;
            const int result = mode == 0 ? calcRQ4(msg) : calcfringe(msg);
            EXPECT_EQ(result, w.refused ? FT_REFUSED : FT_OK);
            if (w.refused) {
                EXPECT_STREQ(msg, "--->Error, fewer than two points in the q window");
            }
        }
    }
}

TEST_F(FtFringe, BackgroundLimits) {
    ftset.npt = 3;
    ftset.lamda = 1.54;
    ftset.x[0] = 0;
    ftset.x[1] = 0.1;
    ftset.x[2] = 0.15;
    ftset.I0 = 1000;
    // Substrate equal to the ambient: no reflection at all.
    const double equal[4] = {0, 0.5, 3, 2.5};
    ftbackground(equal);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ftset.IRF[i], 2.5);
    // No roughness, no absorption: total reflection below the edge (0.2 degrees
    // for delta 6e-6), including theta 0, which is computed at 1e-5 degrees.
    const double sharp[4] = {6e-6, 0, 0, 2.5};
    ftbackground(sharp);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(ftset.IRF[i], 1002.5, 1e-9);
        EXPECT_NEAR(ftset.logIRF[i], std::log10(1002.5), 1e-12);
    }
    ftset.x[2] = 1.0;
    ftset.rough = 0;
    ftset.delta = 6e-6;
    ftset.bdratio = 0;
    ftset.constant = 0;
    calcFTRF(msg);
    EXPECT_STREQ(msg, "--->OK");
    const double theta = 1.0 * M_PI / 180, kz = std::sin(theta);
    const double kzs = std::sqrt(std::pow(1 - 6e-6, 2) - std::pow(std::cos(theta), 2));
    EXPECT_NEAR(ftset.IRF[2] / (1000 * std::pow((kz - kzs) / (kz + kzs), 2)), 1, 1e-9);
}

// The pre-fit on a Fresnel curve of known substrate and background, in Fit
// mode from the reader's estimates.
TEST_F(FtFringe, PrefitFindsTheSubstrateOfAFresnelCurve) {
    const fresnelcurve c = makefresnel();
    ASSERT_EQ(readtext(dir, curvetext(c.theta, c.I, c.lamda, 0, 0), 0, 0, c.lamda, msg), FT_OK);
    ftset.qcmode = 0;
    ASSERT_EQ(calcfringe(msg), FT_OK);
    EXPECT_EQ(std::string(msg).substr(0, 5), "-->OK") << msg;
    EXPECT_NEAR(ftset.delta, c.delta, 1e-3 * c.delta);
    EXPECT_NEAR(ftset.rough, c.rough, 0.02);
    EXPECT_NEAR(ftset.bdratio, c.bdratio, 0.002);
    // The constant is held at the intensity of the last point in the window.
    EXPECT_EQ(ftset.constant, ftset.I[ftset.iend - 1]);
    EXPECT_NEAR(ftset.constant, c.bg, 0.02 * c.bg);
    EXPECT_DOUBLE_EQ(ftset.q_critical, 4 * M_PI * std::sqrt(2 * ftset.delta) / c.lamda);
    for (int j = ftset.istart; j < ftset.iend; ++j)
        ASSERT_NEAR(ftset.IRF[j], c.I[j], 0.03 * c.I[j]) << j;
}

TEST_F(FtFringe, PrefitLeavesTheReflectivityFitStateAndHoldsManualDelta) {
    const fresnelcurve c = makefresnel();
    ASSERT_EQ(readtext(dir, curvetext(c.theta, c.I, c.lamda, 0, 0), 0, 0, c.lamda, msg), FT_OK);
    npar0 = 7;
    for (int k = 0; k < MAX_PAR; ++k) {
        fitpar0[k] = 100 + k;
        paridx[k] = k;
        partype[k] = k % 7;
    }
    for (int s = 0; s < MAX_FILE; ++s) {
        fitstart[s] = s;
        fitnum[s] = 10 * s;
    }
    LMres.chi2 = 42;
    LMres.status = 3;
    LMres.nfev = 17;
    ftset.qcmode = 1;
    ftset.q_critical = 0.03;
    ftset.delta = 6e-6;
    ASSERT_EQ(calcfringe(msg), FT_OK);
    EXPECT_EQ(ftset.delta, 6e-6);
    EXPECT_EQ(ftset.q_critical, 0.03);
    EXPECT_EQ(NP, 4);
    EXPECT_EQ(nfitpt, ftset.npt);
    EXPECT_EQ(fitpar[0], ftset.delta);
    EXPECT_EQ(fitpar[1], ftset.bdratio);
    EXPECT_EQ(fitpar[2], ftset.rough);
    EXPECT_EQ(fitpar[3], ftset.constant);
    EXPECT_EQ(fiterr[0], 0); // fixed
    EXPECT_GT(fiterr[2], 0);
    EXPECT_EQ(npar0, 7);
    for (int k = 0; k < MAX_PAR; ++k) {
        ASSERT_EQ(fitpar0[k], 100 + k);
        ASSERT_EQ(paridx[k], k);
        ASSERT_EQ(partype[k], k % 7);
    }
    for (int s = 0; s < MAX_FILE; ++s) {
        EXPECT_EQ(fitstart[s], s);
        EXPECT_EQ(fitnum[s], 10 * s);
    }
    EXPECT_EQ(LMres.chi2, 42);
    EXPECT_EQ(LMres.status, 3);
    EXPECT_EQ(LMres.nfev, 17);
}

// A refused start leaves the four values; the fringe subtracts the background
// of those values, not what an earlier curve left in IRF.
TEST_F(FtFringe, FailedPrefitSubtractsTheBackgroundOfTheValuesItLeft) {
    const fresnelcurve c = makefresnel();
    ASSERT_EQ(readtext(dir, curvetext(c.theta, c.I, c.lamda, 0, 0), 0, 0, c.lamda, msg), FT_OK);
    for (int j = 0; j < MAX_DATA; ++j)
        ftset.IRF[j] = 1e9;
    ftset.qcmode = 1;
    ftset.q_critical = 0.3;
    ftset.delta = 2e-3; // beyond the bound 1e-3
    ASSERT_EQ(calcfringe(msg), FT_OK);
    EXPECT_STREQ(msg, "-->Error Init val constraints");
    EXPECT_EQ(ftset.delta, 2e-3);
    EXPECT_EQ(ftset.bdratio, 0.001);
    EXPECT_EQ(ftset.rough, 5);
    const FTdata got = ftset;
    const double values[4] = {2e-3, 0.001, 5, got.constant};
    ftbackground(values);
    for (int j = 0; j < got.npt; ++j) {
        ASSERT_EQ(got.IRF[j], ftset.IRF[j]) << j;
        const bool inside = j >= got.istart && j < got.iend;
        const double expect =
            inside ? (got.I[j] - got.IRF[j]) * std::pow(got.qcor[j], 4) * fttaper(j) : 0;
        ASSERT_EQ(got.fringe[j], expect) << j;
    }
}

} // namespace
