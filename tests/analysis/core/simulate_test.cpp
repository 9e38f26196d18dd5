// The points the window plots of a data set, and the model step of Plot.
#include "analysis/simulate.h"

#include <gtest/gtest.h>

#include "model/slots.h"

namespace {

// Slot 2 has x out of order, with logI = i, logIcal = 10 + i and logIRF = 0.5 i, so each plotted
// value tells which point it came from. The window 0.2 to 1.0 holds indices 1, 2 and 4.
struct curves : testing::Test {
    void SetUp() override {
        initglobals();
        data& d = datasets[2];
        const double xs[] = {0.1, 0.5, 0.3, 2.0, 0.4, 0.05};
        d.npt = 6;
        for (int i = 0; i < d.npt; ++i) {
            d.x[i] = xs[i];
            d.logI[i] = i;
            d.logIcal[i] = 10 + i;
            d.logIRF[i] = 0.5 * i;
        }
        d.xmin = 0.2;
        d.xmax = 1.0;
    }
    // Resets the globals so slot 2's points do not reach later tests.
    void TearDown() override { initglobals(); }
};

std::vector<double> xs(const std::vector<curvepoint>& points) {
    std::vector<double> v;
    for (const auto& p : points)
        v.push_back(p.x);
    return v;
}

} // namespace

TEST_F(curves, TheWindowRunsFromTheFirstToTheLastIndexInside) {
    // Index 3 (x = 2) lies outside but between indices 2 and 4, which lie inside.
    EXPECT_EQ((std::vector<double>{0.5, 0.3, 2.0, 0.4}), xs(curvepoints(2, true)));
    EXPECT_EQ((std::vector<double>{0.1, 0.5, 0.3, 2.0, 0.4, 0.05}), xs(curvepoints(2, false)));
    const auto p = curvepoints(2, true);
    // The first windowed point is index 1, with logI 1 and logIcal 11.
    EXPECT_EQ(1, p[0].meas);
    EXPECT_EQ(11, p[0].model);
}

TEST_F(curves, NothingWhenNoPointLiesInside) {
    datasets[2].xmin = 5;
    datasets[2].xmax = 6;
    EXPECT_TRUE(curvepoints(2, true).empty());
    EXPECT_EQ(6u, curvepoints(2, false).size());
}

TEST_F(curves, TheRfViewPlotsBothCurvesOverTheReference) {
    RFflag = true;
    const auto p = curvepoints(2, false);
    ASSERT_EQ(6u, p.size());
    for (int i = 0; i < 6; ++i) {
        // With RFflag set, both values drop by logIRF: point i plots i - 0.5 i and 10 + i - 0.5 i.
        EXPECT_EQ(i - 0.5 * i, p[i].meas);
        EXPECT_EQ(10 + i - 0.5 * i, p[i].model);
    }
}
