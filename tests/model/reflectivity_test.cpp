#include "model/reflectivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "model/slots.h"
#include "tests/model/plainrefl.h"
#include "tests/model/stackcases.h"

using stackcases::entry;
using C = std::complex<double>;

namespace {

// Textbook Parratt recursion from the substrate up, indexed from the ambient
// down: X_j = (r_j + X_(j+1) e^(2i kz_(j+1) d_(j+1))) / (1 + r_j X_(j+1) e^(...)),
// each Fresnel coefficient damped by exp(-2 sig^2 kz_j kz_(j+1)).
double parratt(const model& m, double p, double k, double theta) {
    const int L = m.layall;
    const double c = std::cos(theta);
    auto kz = [&](int j) { // j = 0 ambient, j = 1 .. L stack entries from the top down
        const C n = j == 0 ? C(1) : m.exlay[L - j].n - p * m.exlay[L - j].nmag;
        return k * std::sqrt(n * n - c * c);
    };
    C X = 0;
    for (int j = L - 1; j >= 0; --j) {
        const C k1 = kz(j), k2 = kz(j + 1);
        const double sig = m.exlay[L - 1 - j].sig;
        const C r = (k1 - k2) / (k1 + k2) * std::exp(-2.0 * sig * sig * k1 * k2);
        const double d2 = j + 1 < L ? m.exlay[L - 1 - j].thick : 0.0;
        const C ph = std::exp(C(0, 2) * k2 * d2);
        X = (r + X * ph) / (1.0 + r * X * ph);
    }
    return std::norm(X);
}

class Reflectivity : public ::testing::Test {
  protected:
    void SetUp() override {
        initglobals();
        nambient = 1;
    }
    data& d = datasets[0];
    model& m = models[0];
    char msg[MSG_LEN] = "";

    double maxreldiff(const double* a, const double* b) const {
        double worst = 0;
        for (int i = 0; i < d.npt; ++i) {
            const double rel = std::fabs(a[i] - b[i]) / std::fabs(b[i]);
            // a NaN on either side fails the comparison instead of vanishing in max
            worst = std::isnan(rel) ? HUGE_VAL : std::max(worst, rel);
        }
        return worst;
    }
    void expectplain(double tol) {
        static double ref[MAX_DATA];
        plain::curve(d, m, nambient, deg2rad, ref);
        ASSERT_EQ(calcrefl(0, 0, msg), 0);
        EXPECT_STREQ(msg, "--->OK");
        EXPECT_LT(maxreldiff(d.Ical, ref), tol);
        for (int i = 0; i < d.npt; ++i)
            ASSERT_DOUBLE_EQ(d.logIcal[i], std::log10(d.Ical[i])) << i;
    }
};

struct curvecase {
    const char* name;
    bool neutron;
    int xaxis;
    double lamda, x0, x1, diverg, pol, logI0, BG;
};

void PrintTo(const curvecase& c, std::ostream* os) {
    *os << c.name;
}

void setcase(model& m, data& d, const curvecase& c) {
    if (c.neutron)
        stackcases::neutronmultilayer(m, 10);
    else
        stackcases::multilayer(m, 12);
    stackcases::setgrid(d, c.xaxis, c.lamda, c.x0, c.x1, 500);
    d.diverg = c.diverg;
    d.pol = c.pol;
    d.logI0 = c.logI0;
    d.BG = c.BG;
}

const curvecase CURVE_CASES[] = {
    {"xray_theta", false, 0, 1.5406, 0.0, 4.0, 0, 0, 0, 0},
    {"xray_theta_smeared", false, 0, 1.5406, 0.0, 4.0, 0.01, 0, 5.2, 3},
    {"xray_twotheta", false, 1, 1.5406, 0.0, 8.0, 0.02, 0, 0, 1e-9},
    {"neutron_q_unpolarised", true, 2, 4.75, -0.01, 0.25, 0, 0, 0, 0},
    {"neutron_q_plus", true, 2, 4.75, 0.0, 0.25, 0.002, 1, 0, 0},
    {"neutron_q_minus", true, 2, 4.75, 0.0, 0.25, 0.002, -1, 0, 0},
};

class ReflectivityCurve : public Reflectivity, public ::testing::WithParamInterface<curvecase> {};

// The fast kernel against the literal recursion, for every axis, probe and
// polarisation, with and without smearing.
TEST_P(ReflectivityCurve, EqualsPlainRecursion) {
    setcase(m, d, GetParam());
    d.x0sift = 0.003;
    expectplain(1e-10);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReflectivityCurve, ::testing::ValuesIn(CURVE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The kernel against the textbook recursion, angle by angle, for X-rays and
// for neutrons unpolarised and in both polarisations.
TEST_F(Reflectivity, MatchesParrattWithNevotCroceFactors) {
    const curvecase cases[] = {{"xray", false, 0, 1.5406, 0.0, 5.0, 0, 0, 0, 0},
                               {"neutron", true, 0, 4.75, 0.0, 3.0, 0, 0, 0, 0},
                               {"neutron_plus", true, 0, 4.75, 0.0, 3.0, 0, 1, 0, 0},
                               {"neutron_minus", true, 0, 4.75, 0.0, 3.0, 0, -1, 0, 0}};
    for (const curvecase& c : cases) {
        setcase(m, d, c);
        ASSERT_EQ(calcrefl(0, 0, msg), 0);
        const double k = 6.283185307179586 / d.lamda;
        for (int i = 0; i < d.npt; ++i) {
            const double R = parratt(m, c.pol, k, deg2rad * std::max(d.x[i], 1e-5));
            ASSERT_NEAR(d.Ical[i] / R, 1.0, 1e-10) << c.name << " point " << i;
        }
    }
}

// 400 layers below the edge, where the literal recursion overflows: the
// curve still follows the textbook recursion.
TEST_F(Reflectivity, ThickMultilayerBelowTheEdgeMatchesParratt) {
    stackcases::multilayer(m, 199);
    stackcases::setgrid(d, 0, 1.5406, 0.0, 0.4, 80);
    static double ref[MAX_DATA];
    plain::curve(d, m, nambient, deg2rad, ref);
    EXPECT_FALSE(std::isfinite(ref[0]));
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    const double k = 6.283185307179586 / d.lamda;
    for (int i = 0; i < d.npt; ++i) {
        const double R = parratt(m, 0, k, deg2rad * std::max(d.x[i], 1e-5));
        ASSERT_NEAR(d.Ical[i] / R, 1.0, 1e-10) << i;
    }
}

TEST_F(Reflectivity, SmoothSingleInterfaceIsFresnel) {
    stackcases::setstack(m, {{7.6e-6, 1.7e-7, 1234.5, 0}});
    stackcases::setgrid(d, 0, 1.5406, 0.0, 3.0, 301);
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    const double k = 6.283185307179586 / d.lamda;
    for (int i = 0; i < d.npt; ++i) {
        const double c = std::cos(deg2rad * std::max(d.x[i], 1e-5));
        const C n = m.exlay[0].n;
        const C klo = k * std::sqrt(n * n - c * c), khi = k * std::sqrt(1 - c * c);
        const double RF = std::norm((khi - klo) / (khi + klo));
        ASSERT_NEAR(d.Ical[i] / RF, 1.0, 1e-12) << i;
    }
}

TEST_F(Reflectivity, TotalReflectionBelowTheEdgeWithoutAbsorption) {
    stackcases::setstack(m, {{7.6e-6, 0, 0, 0}, {4.0e-6, 0, 50, 0}});
    stackcases::setgrid(d, 0, 1.5406, 0.01, 0.2, 50); // edge at about 0.22 degrees
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    for (int i = 0; i < d.npt; ++i)
        ASSERT_NEAR(d.Ical[i], 1.0, 1e-12) << i;
}

TEST_F(Reflectivity, EmptyStackGivesBackgroundOrFloor) {
    m.layall = 0;
    stackcases::setgrid(d, 0, 1.5406, 0.1, 1.0, 3);
    d.logI0 = 2;
    d.BG = 0.5;
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    EXPECT_STREQ(msg, "--->OK");
    EXPECT_EQ(d.Ical[0], 0.5);
    d.BG = 0;
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    EXPECT_DOUBLE_EQ(d.Ical[2], 1e-18);
    EXPECT_DOUBLE_EQ(d.logIcal[2], -18);
}

TEST_F(Reflectivity, FloorHoldsAgainstNegativeBackground) {
    stackcases::multilayer(m, 2);
    stackcases::setgrid(d, 0, 1.5406, 0.5, 3.0, 20);
    d.logI0 = 3;
    d.BG = -1e6;
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    for (int i = 0; i < d.npt; ++i) {
        EXPECT_DOUBLE_EQ(d.Ical[i], 1e-17);
        EXPECT_DOUBLE_EQ(d.logIcal[i], -17);
    }
}

TEST_F(Reflectivity, ZeroThicknessSmoothLayerChangesNothing) {
    stackcases::setstack(m, {{7.6e-6, 1.7e-7, 0, 0}, {1e-5, 2e-7, 80, 4}});
    stackcases::setgrid(d, 0, 1.5406, 0.0, 4.0, 200);
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    double before[200];
    std::copy(d.Ical, d.Ical + 200, before);
    stackcases::setstack(m, {{7.6e-6, 1.7e-7, 0, 0}, {4.7e-5, 3.7e-6, 0, 0}, {1e-5, 2e-7, 80, 4}});
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    EXPECT_LT(maxreldiff(d.Ical, before), 1e-12);
}

// Symmetric smearing tables and sigma^2 make the sign of both immaterial.
TEST_F(Reflectivity, SignOfDivergenceAndRoughnessIsImmaterial) {
    stackcases::multilayer(m, 4);
    stackcases::setgrid(d, 0, 1.5406, 0.0, 4.0, 200);
    d.diverg = 0.02;
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    double before[200];
    std::copy(d.Ical, d.Ical + 200, before);
    d.diverg = -0.02;
    for (int j = 0; j < m.layall; ++j)
        m.exlay[j].sig = -m.exlay[j].sig;
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    EXPECT_LT(maxreldiff(d.Ical, before), 1e-13);
}

// A layer of the substrate's own material, at the angle where the index of
// both equals cos theta: the interface between them has kz 0 on either side
// and must act as no interface at all, as at every other angle.
TEST_F(Reflectivity, EqualMediaAtTheirCriticalAngleFormNoInterface) {
    stackcases::setgrid(d, 0, 1.5406, 0.1, 0.3, 101);
    d.x[50] = 0.2;
    const C n = std::cos(deg2rad * d.x[50]);
    stackcases::setstack(m, {{0, 0, 0, 7}, {0, 0, 60, 3}, {1e-5, 2e-7, 25, 4}});
    m.exlay[0].n = m.exlay[1].n = n;
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    double layered[101];
    std::copy(d.Ical, d.Ical + 101, layered);
    stackcases::setstack(m, {{0, 0, 0, 3}, {1e-5, 2e-7, 25, 4}});
    m.exlay[0].n = n;
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    EXPECT_LT(maxreldiff(layered, d.Ical), 1e-12);
}

struct clampcase {
    int xaxis;
    double low, atclamp;
};

// Angles at or below zero are computed at the clamp of their axis.
TEST_F(Reflectivity, SmallAnglesAreClampedPerAxis) {
    stackcases::multilayer(m, 2);
    for (const clampcase& c : {clampcase{0, -0.3, 1e-5}, clampcase{1, 0.0, 2e-5},
                               clampcase{2, -0.05, 1e-6 * 4 * M_PI / 1.5406}}) {
        stackcases::setgrid(d, c.xaxis, 1.5406, c.low, c.low, 1);
        d.x[1] = c.atclamp;
        d.npt = 2;
        ASSERT_EQ(calcrefl(0, 0, msg), 0);
        EXPECT_NEAR(d.Ical[0] / d.Ical[1], 1.0, 1e-9) << "axis " << c.xaxis;
    }
}

TEST_F(Reflectivity, SimulationFlagCopiesTheModelIntoTheMeasuredCurve) {
    stackcases::multilayer(m, 3);
    stackcases::setgrid(d, 0, 1.5406, 0.1, 2.0, 30);
    d.I[0] = 42;
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    EXPECT_EQ(d.I[0], 42);
    ASSERT_EQ(calcrefl(0, 1, msg), 0);
    for (int i = 0; i < d.npt; ++i) {
        EXPECT_EQ(d.I[i], d.Ical[i]);
        EXPECT_EQ(d.logI[i], d.logIcal[i]);
    }
}

TEST_F(Reflectivity, NoPointsStoresNothing) {
    stackcases::multilayer(m, 3);
    stackcases::setgrid(d, 0, 1.5406, 0.1, 2.0, 0);
    d.Ical[0] = 7;
    std::snprintf(msg, MSG_LEN, "stale");
    EXPECT_EQ(calcrefl(0, 1, msg), 0);
    EXPECT_STREQ(msg, "--->OK");
    EXPECT_EQ(d.Ical[0], 7);
}

// The recursion of the literal form overflows here; the ratio form stays
// finite and gives the semi-infinite limit.
TEST_F(Reflectivity, ThickAbsorbingStacksDoNotOverflow) {
    stackcases::setgrid(d, 0, 1.5406, 0.05, 4.0, 200);
    stackcases::setstack(m, {{4.7e-5, 3.7e-6, 0, 4}});
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    double bulk[200];
    std::copy(d.Ical, d.Ical + 200, bulk);

    stackcases::setstack(m, {{7.6e-6, 1.7e-7, 1e9, 3}, {4.7e-5, 3.7e-6, 2e6, 4}});
    static double ref[MAX_DATA];
    plain::curve(d, m, nambient, deg2rad, ref);
    EXPECT_FALSE(std::isfinite(ref[100]));
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    EXPECT_LT(maxreldiff(d.Ical, bulk), 1e-12);

    // 100 absorbing layers on a substrate a million Angstrom thick
    m.layall = 0;
    m.exlay[m.layall++] = stackcases::makelayer({7.6e-6, 1.7e-7, 1e6, 3});
    for (int j = 0; j < 100; ++j)
        m.exlay[m.layall++] = stackcases::makelayer({4.7e-5, 3.7e-6, 5000, 4});
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    EXPECT_LT(maxreldiff(d.Ical, bulk), 1e-12);
}

// With an absorbing ambient the amplitudes carry its attenuation over the
// whole height of the stack, the substrate's thickness included.
TEST_F(Reflectivity, AbsorbingAmbientFollowsTheRecursion) {
    nambient = C(1 - 2e-6, 1e-8);
    stackcases::multilayer(m, 3);
    m.exlay[0].thick = 300;
    stackcases::setgrid(d, 0, 1.5406, 0.2, 3.0, 200);
    expectplain(1e-10);
}

TEST_F(Reflectivity, QWithoutAngleIsReportedAndTakenAtNinetyDegrees) {
    stackcases::multilayer(m, 3);
    stackcases::setgrid(d, 2, 1.5406, 0.1, 9.0, 3); // 4 pi / 1.5406 is 8.157
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    EXPECT_STREQ(msg, "--->Warning, q*lamda/4pi > 1 at x = 9, computed at 90 deg");
    EXPECT_TRUE(std::isfinite(d.logIcal[2]));
    const double at9 = d.Ical[2];
    d.x[2] = 4 * M_PI / 1.5406;
    ASSERT_EQ(calcrefl(0, 0, msg), 0);
    EXPECT_STREQ(msg, "--->OK");
    EXPECT_NEAR(at9 / d.Ical[2], 1.0, 1e-9);
}

TEST_F(Reflectivity, WavelengthMustBePositive) {
    stackcases::multilayer(m, 3);
    for (double lamda : {0.0, -1.5}) {
        stackcases::setgrid(d, 0, lamda, 0.1, 2.0, 5);
        d.logI0 = 1;
        d.BG = 0.25;
        EXPECT_EQ(calcrefl(0, 1, msg), -1);
        EXPECT_STREQ(msg, "--->Error, lamda must be above 0");
        for (int i = 0; i < d.npt; ++i) {
            EXPECT_EQ(d.Ical[i], 0.25);
            EXPECT_EQ(d.I[i], 0.25);
        }
    }
}

} // namespace

// A curve computed in parts, run here one after the other in reverse order
// on a scratch of their own, is the curve of the whole blocks bit for bit,
// for point counts that leave partial parts and blocks.
TEST_F(Reflectivity, CurveInPartsEqualsTheWholeCurve) {
    struct Case {
        int npt;
        double diverg;
        C ambient;
    } cases[] = {{201, 0, 1}, {33, 0, 1}, {2000, 0.005, 1}, {129, 0.005, C(1 - 2e-6, 1e-8)}};
    stackwork partwork;
    int calls = 0;
    const curveparts reversed = [&](int nparts, const std::function<void(int, stackwork&)>& job) {
        for (int p = nparts - 1; p >= 0; --p) {
            job(p, partwork);
            ++calls;
        }
    };
    for (const Case& c : cases) {
        nambient = c.ambient;
        stackcases::multilayer(m, 4);
        stackcases::setgrid(d, 0, 1.5406, 0.0, 6.0, c.npt);
        d.diverg = c.diverg;
        auto w = newcurvework();
        ASSERT_EQ(calcrefl(d, m, 0, msg, *w), 0);
        std::vector<double> whole(d.Ical, d.Ical + c.npt);
        w->parts = &reversed;
        calls = 0;
        ASSERT_EQ(calcrefl(d, m, 0, msg, *w), 0);
        const int nang = c.npt * (c.diverg == 0 ? 1 : 4);
        EXPECT_EQ(calls, (nang + CURVE_PART - 1) / CURVE_PART);
        EXPECT_EQ(std::vector<double>(d.Ical, d.Ical + c.npt), whole) << c.npt << " points";
    }
}
