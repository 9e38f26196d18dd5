/*
 * Checks the text lines shown after a fit. elapsedsec turns two millisecond tick readings into
 * whole seconds. lmreport and gareport build the report lines from datasets, fitstart, fitnum, NP,
 * fitpar, fiterr and LMres, and their last flag renames the L1_norm label to dif.
 */
#include "analysis/fitreport.h"

#include "fit/fitglobals.h"
#include "model/slots.h"
#include "tests/fit/drvfilm.h"

#include <gtest/gtest.h>

namespace {

// The difference is taken in unsigned 32-bit arithmetic, so a reading after the wrap still gives
// the span: 1000 - 4294966296 wraps to 2000 ms, which is 2 s. The division truncates 1900 ms to 1.
TEST(fitreport, ElapsedSecondsTruncateAndSurviveTheWrapOfTheTickCounter) {
    struct {
        uint32_t t0, t1;
        int sec;
    } cases[] = {
        {1000, 2900, 1},           // 1.9 s
        {5, 5, 0},                 // no time
        {4294966296u, 1000, 2},    // 2000 ms across the wrap
        {0, 4294967295u, 4294967}, // the longest span the counter can tell
    };
    for (const auto& c : cases)
        EXPECT_EQ(elapsedsec(c.t0, c.t1), c.sec) << c.t0 << " " << c.t1;
}

// Two fitted points of slot 0 with scaled residuals 1.5 and -0.5, so that
// chi2 = 2.5 and L1 = 2, and two parameters.
class reportfixture : public ::testing::Test {
  protected:
    // The residuals are (logI - logIcal) / sigma: (1.75 - 1) / 0.5 = 1.5 and (2 - 2.125) / 0.25 =
    // -0.5.
    void SetUp() override {
        freshglobals();
        data& d = datasets[0];
        d.npt = 2;
        d.logI[0] = 1.75;
        d.logIcal[0] = 1;
        d.sigma[0] = 0.5;
        d.logI[1] = 2;
        d.logIcal[1] = 2.125;
        d.sigma[1] = 0.25;
        fitstart[0] = 0;
        fitnum[0] = 2;
        NP = 2;
        fitpar[0] = 5.123456789;
        fitpar[1] = -12.5;
        fiterr[0] = 0.0625;
        fiterr[1] = 1.75;
        LMres = LMresult{};
        // Set just under 2.5 to show that the headline rounds it to 2.5000.
        LMres.chi2 = 2.4999999;
        LMres.npts = 2;
        LMres.npar = 2;
        LMres.nfree = 2;
        LMres.npegged = 1;
        LMres.niter = 7;
        LMres.nfev = 23;
    }
};

TEST_F(reportfixture, LmReportLinesByteForByte) {
    // The headline shows 0 DOF for two points and two parameters; fitpar prints with six decimals
    // and fiterr follows +/-.
    std::vector<std::string> want = {
        "---> LM Fit end chi2 = 2.5000    (0 DOF)\n",
        "Elapsed time(sec) = 3 \n",
        "chi2: 2.500000   L1_norm: 2.000000 \n",
        "NPAR = 2\n",
        "NFREE = 2\n",
        "NPEGGED = 1\n",
        "NITER = 7\n",
        "NFEV = 23\n",
        "P[0] = 5.123457 +/- 0.062500\n",
        "P[1] = -12.500000 +/- 1.750000\n",
    };
    EXPECT_EQ(lmreport(3, false), want);
    want[2] = "chi2: 2.500000   dif: 2.000000 \n";
    EXPECT_EQ(lmreport(3, true), want);
}

TEST_F(reportfixture, SearchReportLinesByteForByte) {
    std::vector<std::string> want = {
        "---> GA Fit end    2026/12/15 21:04:05 \n",
        "popul 15, gene 37, Elapsed time(sec)= 0\n",
        "chi2: 2.500000   L1_norm: 2.000000 \n",
        "P[0] = 5.123457 \n",
        "P[1] = -12.500000 \n",
    };
    EXPECT_EQ(gareport("2026/12/15 21:04:05", 15, 37, 0, false), want);
    want[2] = "chi2: 2.500000   dif: 2.000000 \n";
    EXPECT_EQ(gareport("2026/12/15 21:04:05", 15, 37, 0, true), want);
}

} // namespace
