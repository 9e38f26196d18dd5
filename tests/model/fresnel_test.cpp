/*
 * Checks calcRF, which fills IRF and logIRF with a reference curve for datasets[0] from
 * models[0]'s stack, on the same grid and with the same background and status handling as the
 * model curve. SetUp rebuilds the globals, sets the ambient index to 1 and lays out a 200-point
 * grid. Each test then builds its stack through stackcases::setstack before calling calcRF.
 */
#include "model/fresnel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "model/reflectivity.h"
#include "model/slots.h"
#include "tests/model/stackcases.h"

using C = std::complex<double>;

namespace {

class Fresnel : public ::testing::Test {
  protected:
    void SetUp() override {
        initglobals();
        nambient = 1;
        stackcases::setgrid(d, 0, 1.5406, 0.0, 4.0, 200);
    }
    data& d = datasets[0];
    model& m = models[0];
    char msg[MSG_LEN] = "";
};

TEST_F(Fresnel, OneEntryStackEqualsTheModelCurve) {
    stackcases::setstack(m, {{7.6e-6, 1.7e-7, 250, 4}});
    d.diverg = 0.01;
    d.logI0 = 4;
    d.BG = 2;
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    ASSERT_EQ(calcRF(0, msg), 0);
    EXPECT_STREQ(msg, "--->OK");
    for (int i = 0; i < d.npt; ++i) {
        // With a single entry, the reference and calcrefl's curve agree to 1e-14 even with
        // divergence, scale and background set.
        ASSERT_NEAR(d.IRF[i] / d.Ical[i], 1.0, 1e-14) << i;
        ASSERT_DOUBLE_EQ(d.logIRF[i], std::log10(d.IRF[i])) << i;
    }
}

// A smooth substrate under a rough top layer: the reference is the bare
// substrate's Fresnel curve damped by the top entry's roughness.
TEST_F(Fresnel, DampedByTheTopEntrysRoughness) {
    stackcases::setstack(m, {{7.6e-6, 1.7e-7, 0, 0}, {4.7e-5, 3.7e-6, 40, 1}, {1e-5, 2e-7, 20, 6}});
    d.x[0] = 0.3;
    d.Ical[0] = 5;
    d.I[0] = 6;
    ASSERT_EQ(calcRF(0, msg), 0);
    // k = 2π/λ. x is taken as an angle in degrees, held at 1e-5 or above, and the damping exponent
    // 36 is the top entry's roughness of 6, squared.
    const double k = 6.283185307179586 / d.lamda;
    for (int i = 0; i < d.npt; ++i) {
        const double c = std::cos(deg2rad * std::max(d.x[i], 1e-5));
        const C n = m.exlay[0].n;
        const C klo = k * std::sqrt(n * n - c * c), khi = k * std::sqrt(1 - c * c);
        const double R = std::norm((khi - klo) / (khi + klo) * std::exp(-2.0 * 36 * klo * khi));
        ASSERT_NEAR(d.IRF[i] / R, 1.0, 1e-12) << i;
    }
    // calcRF writes only the reference; the model curve and the data at point 0 keep the values
    // set above.
    EXPECT_EQ(d.Ical[0], 5);
    EXPECT_EQ(d.I[0], 6);
}

TEST_F(Fresnel, SubstratePolarisationTermIsApplied) {
    stackcases::setgrid(d, 2, 4.75, 0.005, 0.1, 100);
    stackcases::setstack(m, {{2e-5, 1e-9, 0, 3, 6e-6}, {1e-5, 0, 30, 3}});
    double curve[3][100];
    const double pols[3] = {1, -1, 0};
    for (int p = 0; p < 3; ++p) {
        d.pol = pols[p];
        ASSERT_EQ(calcRF(0, msg), 0);
        std::copy(d.IRF, d.IRF + 100, curve[p]);
    }
    // With a magnetic index of 6e-6 on the substrate, spin up and spin down differ by more than 1%
    // at point 30.
    EXPECT_GT(std::fabs(curve[0][30] / curve[1][30] - 1), 0.01);
    m.exlay[0].nmag = 0;
    ASSERT_EQ(calcRF(0, msg), 0);
    for (int i = 0; i < d.npt; ++i)
        ASSERT_EQ(d.IRF[i], curve[2][i]) << i;
}

TEST_F(Fresnel, EmptyStackHasNoInterface) {
    m.layall = 0;
    d.logI0 = 1;
    d.BG = 0.125;
    ASSERT_EQ(calcRF(0, msg), 0);
    EXPECT_STREQ(msg, "--->OK");
    // With no entries there is no reflection, so IRF is just BG.
    EXPECT_EQ(d.IRF[0], 0.125);
    d.BG = -1;
    ASSERT_EQ(calcRF(0, msg), 0);
    // A negative background is floored at 1e-19, giving a log of -19.
    EXPECT_DOUBLE_EQ(d.IRF[d.npt - 1], 1e-19);
    EXPECT_DOUBLE_EQ(d.logIRF[d.npt - 1], -19);
}

TEST_F(Fresnel, SharesTheStatusOfTheModelCurve) {
    stackcases::setstack(m, {{7.6e-6, 1.7e-7, 0, 3}});
    d.npt = 0;
    // An empty grid is not an error.
    EXPECT_EQ(calcRF(0, msg), 0);
    EXPECT_STREQ(msg, "--->OK");
    d.npt = 200;
    d.lamda = 0;
    EXPECT_EQ(calcRF(0, msg), -1);
    EXPECT_STREQ(msg, "--->Error, lamda must be above 0");
}

} // namespace
