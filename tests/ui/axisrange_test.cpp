// Axis ranges: rounded out to 1, 2, 5 steps or decades, a fixed minimum kept.
#include "finitelabel.h"
#include "ui/axisrange.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

// Each case gives the data bounds, whether there is any data, an optional fixed minimum, and the
// expected rounded range and step. For example, 0.0123..3.98 widens to 0..4 with step 1, and a
// flat 5..5 is spread to 4.4..5.6 with step 0.2.
TEST(AxisRange, LinearRoundsOutToNiceSteps) {
    struct Case {
        double low, high;
        bool any;
        std::optional<double> fixed;
        double minimum, maximum, step;
    };
    // With any false the bounds are ignored and the axis is 0..1 in steps of 0.2. A fixed minimum
    // of 0 over data -5..-2 gives that same 0..1, and a fixed 12.5 is kept as it is while only the
    // maximum rounds out to 50.
    const std::vector<Case> cases = {
        {-1, 1, true, {}, -1, 1, 0.5},       {0.0123, 3.98, true, {}, 0, 4, 1},
        {-7.2, -3.1, true, {}, -8, -3, 1},   {0, 0, false, {}, 0, 1, 0.2},
        {5, 5, true, {}, 4.4, 5.6, 0.2},     {0.3, 0.7, true, {}, 0.3, 0.7, 0.1},
        {0, 0, true, {}, -1, 1, 0.5},        {10, 50, true, 0.0, 0, 50, 10},
        {10, 50, true, 12.5, 12.5, 50, 10},  {-5, -2, true, 0.0, 0, 1, 0.2},
        {1e6, 3e6, true, {}, 1e6, 3e6, 5e5},
    };
    for (const Case& c : cases) {
        const ui::AxisRange r = ui::linearrange(c.low, c.high, c.any, c.fixed);
        EXPECT_DOUBLE_EQ(r.minimum, c.minimum) << c.low << " " << c.high;
        EXPECT_DOUBLE_EQ(r.maximum, c.maximum) << c.low << " " << c.high;
        EXPECT_DOUBLE_EQ(r.step, c.step) << c.low << " " << c.high;
    }
}

TEST(AxisRange, LinearWithoutUsableStepKeepsTheData) {
    // Across the full double range no step fits, so the range stays exactly the data and step is
    // 0. linearticks still gives five labels, from -DBL_MAX through 0 to DBL_MAX.
    const ui::AxisRange huge = ui::linearrange(-DBL_MAX, DBL_MAX, true, {});
    EXPECT_EQ(huge.minimum, -DBL_MAX);
    EXPECT_EQ(huge.maximum, DBL_MAX);
    EXPECT_EQ(huge.step, 0);
    std::vector<std::string> labels;
    for (const ui::AxisTick& tick : ui::linearticks(huge))
        labels.push_back(tick.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"-1.79769e+308", "-8.98847e+307", "0",
                                                "8.98847e+307", "1.79769e+308"}));
}

TEST(AxisRange, LogarithmicTakesWholeDecades) {
    struct Case {
        double low, high;
        bool any;
        std::optional<double> fixed;
        double minimum, maximum;
    };
    // Logarithmic ranges widen to powers of ten: 2e-7..0.9 becomes 1e-7..1, and a single value
    // 1e-3 gets the decade above it. Over 5..500 a fixed minimum of 1 and one of -1 both give
    // 1..1000. A fixed 1000 above data 5..50 gives 1000..10000.
    const std::vector<Case> cases = {
        {2e-7, 0.9, true, {}, 1e-7, 1}, {1e-3, 1e-3, true, {}, 1e-3, 1e-2},
        {0, 0, false, {}, 1, 10},       {5, 500, true, 1.0, 1, 1000},
        {5, 500, true, -1.0, 1, 1000},  {5, 50, true, 1000.0, 1000, 10000},
    };
    for (const Case& c : cases) {
        const ui::AxisRange r = ui::logrange(c.low, c.high, c.any, c.fixed);
        EXPECT_DOUBLE_EQ(r.minimum, c.minimum) << c.low << " " << c.high;
        EXPECT_DOUBLE_EQ(r.maximum, c.maximum) << c.low << " " << c.high;
    }
    // The decade above DBL_MAX is not a finite double, so the maximum is held at DBL_MAX.
    const ui::AxisRange top = ui::logrange(1, DBL_MAX, true, {});
    EXPECT_EQ(top.maximum, DBL_MAX);
}

// Data at the edge of the double range, or too narrow for distinct labels:
// every tick is a finite value inside the range with a label that reads as a
// number and no other tick's label, or the axis has no ticks at all.
TEST(AxisRange, LinearTicksAreFiniteAndDistinctOrNone) {
    struct Case {
        double low, high;
        bool ticks;
    };
    // Ranges at or near ±DBL_MAX must still give ticks. 1..1+4e-16 spans only a couple of
    // representable doubles, and 5e-324 is the smallest subnormal, so neither can carry distinct
    // labels and both give none.
    const std::vector<Case> cases = {
        {1.7e308, 1.7e308, true},   {-1.7e308, -1.7e308, true}, {DBL_MAX, DBL_MAX, true},
        {-DBL_MAX, -DBL_MAX, true}, {-DBL_MAX, DBL_MAX, true},  {-0.8e308, 0.8e308, true},
        {1e308, DBL_MAX, true},     {1, 1 + 4e-16, false},      {5e-324, 5e-324, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " .. " << c.high);
        const ui::AxisRange r = ui::linearrange(c.low, c.high, true, {});
        EXPECT_TRUE(std::isfinite(r.minimum) && std::isfinite(r.maximum));
        EXPECT_LE(r.minimum, c.low);
        EXPECT_GE(r.maximum, c.high);
        const std::vector<ui::AxisTick> ticks = ui::linearticks(r);
        // Whether there are ticks at all must match the case; an empty tick list passes the loop
        // below with nothing to check.
        EXPECT_EQ(!ticks.empty(), c.ticks);
        std::set<std::string> labels;
        for (const ui::AxisTick& tick : ticks) {
            EXPECT_TRUE(std::isfinite(tick.value));
            EXPECT_GE(tick.value, r.minimum);
            EXPECT_LE(tick.value, r.maximum);
            EXPECT_TRUE(finitelabel(tick.label)) << tick.label;
            // set::insert reports false in second for a label already seen, which catches two
            // ticks that print alike.
            EXPECT_TRUE(labels.insert(tick.label).second) << tick.label;
        }
    }
    // A step too small for its range would step on for ever.
    EXPECT_TRUE(ui::linearticks({0, 1e300, 1e-300}).empty());
}
