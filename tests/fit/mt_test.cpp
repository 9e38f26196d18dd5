/*
 * Checks the seeded uniform generator: the default-seeded start, repeatable sequences after
 * reseeding, the all-zero stream from seed zero, and that draws stay in [0, 1), down to the
 * largest output word planted directly into the shared state.
 */
#include "fit/mtrand.h"

#include <gtest/gtest.h>

namespace {

// Inverse of the generator's output tempering, to plant a chosen output word.
uint32_t untemper(uint32_t y) {
    // Undoes the last two tempering steps first; each loop then rebuilds the input of one shift
    // step, a few more bits per pass.
    y ^= y >> 18;
    y ^= (y << 15) & 0xefc60000u;
    uint32_t x = y;
    for (int k = 0; k < 5; k++)
        x = y ^ ((x << 7) & 0x9d2c5680u);
    y = x;
    for (int k = 0; k < 3; k++)
        x = y ^ (x >> 11);
    return x;
}

const double seed4357[8] = {0.81733006, 0.99906090, 0.51035437, 0.13153291,
                            0.03541635, 0.99246953, 0.62570870, 0.06259195};

} // namespace

TEST(mtrand, unseededgeneratorstartswithdefaultseed) {
    mtindex = MT_UNSEEDED;
    for (double want : seed4357)
        EXPECT_NEAR(randu(), want, 5e-9);
}

TEST(mtrand, explicitseedrepeatsitssequence) {
    seedrand(4357);
    for (double want : seed4357)
        EXPECT_NEAR(randu(), want, 5e-9);
    seedrand(987654321u);
    double first[1300];
    for (double& v : first)
        v = randu();
    seedrand(987654321u);
    for (double v : first)
        ASSERT_EQ(randu(), v);
}

TEST(mtrand, seedzerogiveszerosacrossregenerations) {
    seedrand(0);
    for (int k = 0; k < 3 * MT_N; k++)
        ASSERT_EQ(randu(), 0.0) << "draw " << k;
}

TEST(mtrand, largestwordstaysbelowone) {
    seedrand(1);
    randu();
    // Planting a word at index 5 makes it the next draw; the all-ones word must give 4294967295 /
    // 4294967296, which is 1 - 2^-32 and not 1.
    mtindex = 5;
    mtstate[5] = untemper(0xffffffffu);
    double top = randu();
    EXPECT_LT(top, 1.0);
    EXPECT_EQ(top, 1.0 - 1.0 / 4294967296.0);
}

TEST(mtrand, drawsstayinunitinterval) {
    seedrand(4357);
    for (int k = 0; k < 100000; k++) {
        double v = randu();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
}
