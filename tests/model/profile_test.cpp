#include "model/profile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/slots.h"

namespace {

double H(double x) {
    return 0.5 * std::erfc(x);
}

class Profile : public ::testing::Test {
  protected:
    void SetUp() override { initglobals(); }
    model& m = models[0];

    // Entries from the substrate up: density, thickness, roughness.
    void setstack(std::initializer_list<std::array<double, 3>> entries) {
        m.layall = 0;
        for (const auto& e : entries) {
            layer& l = m.exlay[m.layall++];
            l.dens = e[0];
            l.thick = e[1];
            l.sig = e[2];
        }
    }
};

TEST_F(Profile, SubstrateOnly) {
    setstack({{2.33, 0, 3}});
    ASSERT_EQ(calcprof(0), 49);
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(profz[i], -30 + i);
        EXPECT_NEAR(profrho[i], 2.33 * H(profz[i] / (3 * std::sqrt(2.0))), 1e-14) << i;
    }
    EXPECT_EQ(profz[49], 0);
    EXPECT_EQ(profrho[49], 0);
}

// Each grid point holds exactly the contributions whose ranges reach it.
TEST_F(Profile, LayerRangeOverlapsTheSubstrate) {
    setstack({{2.33, 0, 5}, {19.3, 100, 5}});
    ASSERT_EQ(calcprof(0), 201);
    const double s = 5 * std::sqrt(2.0);
    for (int i = 0; i < 201; ++i) {
        const double z = -50 + i;
        double rho = 0;
        if (i <= 80) // substrate: up to 6 sigma
            rho += 2.33 * H(z / s);
        if (i >= 20) // layer: from 6 sigma below its bottom to 10 above its top
            rho += 19.3 * (H((z - 100) / s) - H(z / s));
        ASSERT_EQ(profz[i], z);
        ASSERT_NEAR(profrho[i], rho, 1e-13) << i;
    }
}

struct spancase {
    double thick;
    int count;
    double zlast; // depth of the last point shown
};

// Whole-Angstrom steps of about a thousandth of the span; a span of exactly
// 1000 steps would give 1001 points and is cut to the grid.
TEST_F(Profile, GridStepAndCount) {
    for (const spancase& c : {spancase{1500, 751, 1500}, spancase{999.5, 1000, 999},
                              spancase{1000, 1000, 999}, spancase{2000, 1000, 1998}}) {
        setstack({{2.33, 0, 0}, {7.0, c.thick, 0}});
        ASSERT_EQ(calcprof(0), c.count) << c.thick;
        EXPECT_EQ(profz[c.count - 1], c.zlast) << c.thick;
        EXPECT_EQ(profrho[c.count - 1], 7.0) << c.thick;
    }
}

TEST_F(Profile, SmoothInterfacesAddFullDensity) {
    setstack({{2.33, 0, 0}, {7.0, 20, 4}, {3.0, 30, 0}});
    const int n = calcprof(0);
    ASSERT_EQ(n, 51);
    // A smooth neighbour makes each layer a full block over its whole range:
    // at z = 0 the substrate, the middle layer (down to 0) and the top layer
    // (down to 6 sigma below its bottom) all count; at the top only the latter.
    EXPECT_EQ(profrho[0], 2.33 + 7.0 + 3.0);
    EXPECT_EQ(profrho[n - 1], 3.0);
}

TEST_F(Profile, NegativeSubstrateRoughnessLeavesTheSubstrateOut) {
    setstack({{2.33, 0, -3}, {7.0, 100, 5}});
    ASSERT_EQ(calcprof(0), 121);
    EXPECT_EQ(profz[0], 30);
    EXPECT_EQ(profrho[0], 7.0);
}

// Rough inner layers reach below the grid and beyond its end; both are cut.
TEST_F(Profile, RangesOutsideTheGridAreCut) {
    setstack({{2.33, 0, 1}, {7.0, 10, 200}, {3.0, 10, 1}});
    ASSERT_EQ(calcprof(0), 41);
    EXPECT_GT(profrho[0], 3.0 - 1e-12); // the top layer reaches down to index 0
    EXPECT_EQ(profz[MAX_PROF - 1], -10 + MAX_PROF - 1);
}

TEST_F(Profile, NoLayerOrNoSpanGivesNoPoints) {
    profz[5] = 1;
    profrho[5] = 1;
    m.layall = 0;
    EXPECT_EQ(calcprof(0), 0);
    EXPECT_EQ(profz[5], 0);
    EXPECT_EQ(profrho[5], 0);
    setstack({{2.33, 0, 0}});
    EXPECT_EQ(calcprof(0), 0);
    setstack({{2.33, 0, 0}, {7.0, -50, 1}});
    EXPECT_EQ(calcprof(0), 0);
}

TEST(ProfileShapes, StepAndSlab) {
    EXPECT_EQ(erfstep(3, 0, 0), 1);
    EXPECT_EQ(erfstep(3, 0, -2), 1);
    EXPECT_DOUBLE_EQ(erfstep(2, 2, 1.5), 0.5);
    EXPECT_EQ(erfslab(50, 0, 10, 0, 3), 1);
    EXPECT_EQ(erfslab(50, 0, 10, 3, -1), 1);
    EXPECT_NEAR(erfslab(5, 0, 10, 2, 2), H(-5 / (2 * std::sqrt(2.0))) - H(5 / (2 * std::sqrt(2.0))),
                1e-15);
    // a narrow top interface above a wide bottom one would go negative
    EXPECT_EQ(erfslab(50, 0, 1, 10, 0.1), 0);
}

// Every branch of halferfc and its edges against the library's erfc.
TEST(ProfileShapes, HalferfcAgreesWithErfc) {
    EXPECT_EQ(halferfc(0), 0.5);
    for (double a : {1e-9, 0.03, 0.0999999, 0.1, 0.1000001, 0.3, 0.9, 1.7, 3.2, 5.9999, 6.0, 6.0001,
                     9.5, 17.0, 26.0, 99.9, 100.0, 100.1, 250.0}) {
        for (double x : {a, -a}) {
            const double ref = H(x);
            const double got = halferfc(x);
            if (ref > 1e-300)
                EXPECT_NEAR(got / ref, 1.0, 2e-14) << x;
            else
                EXPECT_LT(got, 1e-300) << x;
            EXPECT_NEAR(halferfc(-x), 1 - got, 1e-16) << x;
        }
    }
}

} // namespace
