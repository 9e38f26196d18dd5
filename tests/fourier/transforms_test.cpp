// The thickness transforms against direct sums written here, and the peak of
// a pure fringe.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "fourier/ftdata.h"
#include "fourier/transforms.h"
#include "ftfixture.h"
#include "model/records.h"

namespace {

// Every test starts from a 16-point record whose window runs over points 3 to 12 (nwin 10), with a
// thickness grid of 20 bins up to 100.
class FtTransform : public ::testing::Test {
  protected:
    void SetUp() override {
        freshft();
        // An uneven q' grid (points 3 .. 12 of 16 in the window) and a fringe
        // that is not symmetric, so every width and weight shows.
        ftset.npt = 16;
        for (int j = 0; j < 16; ++j) {
            // The q' steps widen with j (qcor[j+1] - qcor[j] = 0.011 + 0.002 j, so 0.017 at j = 3
            // and 0.033 at j = 11), so an unweighted or evenly spaced sum would give different
            // amplitudes.
            ftset.qcor[j] = 0.02 + 0.01 * j + 0.001 * j * j;
            ftset.fringe[j] = std::sin(1.7 * j) + 0.3 * j;
        }
        ftset.istart = 3;
        ftset.iend = 12;
        ftset.nwin = 10;
        grid(100, 20);
    }
    // The bins start one step in, not at zero: grid(100, 20) gives dstep 5 and bins at 5, 10, ...,
    // 100.
    static void grid(double dmax, int n) {
        ftset.d_max = dmax;
        ftset.Bin_No = n;
        ftset.dstep = dmax / n;
        ftset.dfirst = ftset.dstep;
    }
    // sum_k weight(k) f_k exp(-i p_k d) dq_k over the window, written out.
    template <typename W> static double directsum(double d, W weight) {
        std::complex<double> s = 0;
        for (int k = 0; k < ftset.nwin; ++k) {
            const int j = ftset.istart + k;
            const double dq = k == ftset.nwin - 1 ? ftset.qcor[j] - ftset.qcor[j - 1]
                                                  : ftset.qcor[j + 1] - ftset.qcor[j];
            const double ph = ftset.qcor[j] * d;
            s += weight(k) * ftset.fringe[j] * dq *
                 std::complex<double>(std::cos(ph), -std::sin(ph));
        }
        return std::sqrt(s.real() * s.real() + s.imag() * s.imag());
    }
    char msg[MSG_LEN] = "";
};

TEST_F(FtTransform, MexicanHat) {
    // These values match (1 - u^2) exp(-u^2 / 2) without normalisation: 1 at u = 0, zero at |u| =
    // 1, -3 e^-2 at u = 2, and even in u.
    EXPECT_EQ(mexhat(0), 1);
    EXPECT_EQ(mexhat(1), 0);
    EXPECT_DOUBLE_EQ(mexhat(2), -3 * std::exp(-2.0));
    EXPECT_DOUBLE_EQ(mexhat(-2), mexhat(2));
}

TEST_F(FtTransform, DftIsTheTrapezoidSumOverTheWindowInEveryBin) {
    ASSERT_EQ(DFTcalc(msg), 0);
    EXPECT_STREQ(msg, "DFTcalc--->OK");
    EXPECT_EQ(ftset.dgrid[0], 5);
    EXPECT_EQ(ftset.dgrid[19], 100);
    for (int b = 0; b < 20; ++b) {
        SCOPED_TRACE(b);
        EXPECT_DOUBLE_EQ(ftset.dgrid[b], 5 + 5 * b);
        // Halving the end weights turns the step sum into the trapezoid rule over the window's ten
        // terms.
        const double expect =
            directsum(ftset.dgrid[b], [](int k) { return k == 0 || k == 9 ? 0.5 : 1.0; });
        EXPECT_NEAR(ftset.ftamp[b], expect, 1e-13 * expect);
    }
}

TEST_F(FtTransform, WaveletRowsWeighEveryTermWithHalfTheHatAtFourWidths) {
    // The DFT amplitudes are preset so the check at the end can show that WAVcalc leaves them
    // alone.
    for (int b = 0; b < 20; ++b)
        ftset.ftamp[b] = 1000 + b;
    ASSERT_EQ(WAVcalc(msg), 0);
    EXPECT_STREQ(msg, "WAVcalc--->OK");
    for (int s = 0; s < FT_NSCALE; ++s) {
        // Widths grow with the scale index: 40 for scale 0, 60 for scale 1, and 20 more for each
        // scale after.
        const double c = (s + 2) * 100 / 5.0;
        for (int b = 0; b < 20; ++b) {
            SCOPED_TRACE(testing::Message() << "scale " << s << " bin " << b);
            const double d = 5 + 5 * b;
            const double expect = 100 * directsum(d, [d, c](int k) {
                                      const double u = (ftset.qcor[ftset.istart + k] - d) / c;
                                      return 0.5 * std::exp(-u * u / 2) * (1 - u * u);
                                  });
            // The tiny absolute term keeps the tolerance above zero where the expected amplitude
            // is zero.
            EXPECT_NEAR(ftset.wavamp[s][b], expect, 1e-12 * expect + 1e-300);
        }
    }
    for (int b = 0; b < 20; ++b)
        EXPECT_EQ(ftset.ftamp[b], 1000 + b);
}

TEST_F(FtTransform, WindowWithoutWidthGivesZeroAmplitudesOnTheGrid) {
    // Windows of one, zero or a negative count of points have no width; the 9s written first must
    // be overwritten with zeros, while the grid is still filled.
    for (int nwin : {1, 0, -3}) {
        SCOPED_TRACE(nwin);
        ftset.nwin = nwin;
        ftset.ftamp[0] = ftset.wavamp[2][5] = 9;
        DFTcalc(msg);
        WAVcalc(msg);
        for (int b = 0; b < 20; ++b) {
            EXPECT_EQ(ftset.ftamp[b], 0);
            EXPECT_EQ(ftset.wavamp[2][b], 0);
            EXPECT_DOUBLE_EQ(ftset.dgrid[b], 5 + 5 * b);
        }
    }
}

// cos(q' t) sampled evenly over a wide q' range peaks in the bin nearest t.
TEST_F(FtTransform, PureFringePeaksInTheBinOfItsThickness) {
    // 1000 evenly spaced points from 0.05 to 0.5495 in q', with a grid of 200 bins 5 apart; bin 46
    // sits at 235, the bin nearest 237.
    ftset.npt = 1000;
    for (int j = 0; j < 1000; ++j) {
        ftset.qcor[j] = 0.05 + 0.0005 * j;
        ftset.fringe[j] = std::cos(ftset.qcor[j] * 237);
    }
    ftset.istart = 0;
    ftset.iend = 999;
    ftset.nwin = 1000;
    grid(1000, 200);
    DFTcalc(msg);
    EXPECT_EQ(std::max_element(ftset.ftamp, ftset.ftamp + 200) - ftset.ftamp, 46); // 235 A
}

} // namespace
