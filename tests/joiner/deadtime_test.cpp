#include "joiner/deadtime.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Lower root of m = n exp(-n tau) by bisection on [0, 1/tau], where the model rises.
double lowerroot(double m, double tau) {
    double lo = 0, hi = 1 / tau;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (mid * std::exp(-mid * tau) < m ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

TEST(Deadtime, ConvergesToTheLowerRootBelowTheModelsPeak) {
    const double tau = 1e-6;
    for (double m : {1.0, 1e3, 5e4, 2e5}) {
        SCOPED_TRACE(m);
        EXPECT_NEAR(deadtime(m, tau, MAX_DEADIT), lowerroot(m, tau), 1e-9 * lowerroot(m, tau));
    }
    EXPECT_NEAR(deadtime(1e5, TAU_YAP, MAX_DEADIT), lowerroot(1e5, TAU_YAP), 1e-6);
}

// High rates on the lower branch, where 20 fixed-point steps fall short (by
// about 2 % at n tau = 0.9): the true rate n, from which m is formed, comes back.
TEST(Deadtime, HighRatesConvergeToTheTrueRate) {
    for (const double tau : {1e-6, TAU_YAP, TAU_NAI}) {
        for (const double ntau : {0.5, 0.8, 0.9, 0.95, 0.99, 0.999, 0.9999}) {
            SCOPED_TRACE(testing::Message() << "tau " << tau << ", n tau " << ntau);
            const double n = ntau / tau;
            const double m = n * std::exp(-ntau);
            // m carries a rounding error that the slope 1 - n tau magnifies.
            EXPECT_NEAR(deadtime(m, tau, MAX_DEADIT), n, 1e-13 * n / (1 - ntau));
        }
    }
}

// Where 20 steps settle, the result is theirs to the last bit.
TEST(Deadtime, SettledIterationIsKeptAsItIs) {
    for (const double tau : {TAU_YAP, TAU_NAI}) {
        for (const double m : {0.0, 1.0, 123.0, 1e3, 2e4, 5e4}) {
            SCOPED_TRACE(testing::Message() << "tau " << tau << ", m " << m);
            double n = m;
            for (int i = 0; i < MAX_DEADIT; ++i)
                n = m * std::exp(tau * n);
            EXPECT_EQ(deadtime(m, tau, MAX_DEADIT), n);
        }
    }
}

TEST(Deadtime, AboveThePeakReturnsTheFirstIterateBeyondOneOverTau) {
    const double tau = 1e-6;
    for (double m : {1 / (std::exp(1.0) * tau) * 1.01, 5e5, 9e5}) {
        SCOPED_TRACE(m);
        const double n = deadtime(m, tau, MAX_DEADIT);
        EXPECT_GT(n, 1 / tau);
        // n = m exp(tau * previous): the previous iterate was still within 1/tau.
        const double previous = std::log(n / m) / tau;
        EXPECT_LE(previous, 1 / tau * (1 + 1e-12));
    }
}

TEST(Deadtime, TypedDeadTimeIsInMicrosecondsAndNeverBelowTheFloor) {
    EXPECT_DOUBLE_EQ(othertau(1.0), 1e-6);
    EXPECT_DOUBLE_EQ(othertau(0.001), 1e-8);
    EXPECT_DOUBLE_EQ(othertau(0), 1e-8);
    EXPECT_DOUBLE_EQ(othertau(-3), 1e-8);
    EXPECT_DOUBLE_EQ(othertau(0.01), 1e-8);
    EXPECT_DOUBLE_EQ(othertau(0.02), 2e-8);
}

} // namespace
