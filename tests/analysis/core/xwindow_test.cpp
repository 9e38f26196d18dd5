// The asymmetric rule of the x-window edits.
#include "analysis/xwindow.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/convert.h"

TEST(applyxwin, NeverEmptiesOrInvertsTheWindow) {
    const struct {
        const char *lo, *hi;
        double xmin, xmax;
    } cases[] = {
        {"0.5", "2", 0.5, 2}, // both inside
        {"4", "5", 0.1, 5},   // lower end at or above the old upper end: ignored
        {"3", "5", 0.1, 5},   //   also when equal
        {"2", "1", 2, 3},     // upper end at or below the new lower end: ignored
        {"2", "2", 2, 3},     //   also when equal
        {"-1", "0.05", -1, 0.05},
    };
    for (const auto& c : cases) {
        auto d = std::make_unique<data>();
        d->xmin = 0.1;
        d->xmax = 3.0;
        applyxwin(*d, c.lo, c.hi);
        EXPECT_EQ(c.xmin, d->xmin) << c.lo << " " << c.hi;
        EXPECT_EQ(c.xmax, d->xmax) << c.lo << " " << c.hi;
    }
}

TEST(applyxwin, ALowerEndIgnoredOnceIsTakenWhenEnteredAgain) {
    auto d = std::make_unique<data>();
    d->xmin = 0.1;
    d->xmax = 3.0;
    applyxwin(*d, "4", "5");
    applyxwin(*d, "4", "5");
    EXPECT_EQ(4, d->xmin);
    EXPECT_EQ(5, d->xmax);
}

TEST(applyxwin, ABadEditChangesNothing) {
    for (auto [lo, hi] : {std::pair{"", "2"}, std::pair{"0.5", "x"}, std::pair{"0,5", "2"}}) {
        auto d = std::make_unique<data>();
        d->xmin = 0.1;
        d->xmax = 3.0;
        EXPECT_THROW(applyxwin(*d, lo, hi), EConvertError);
        EXPECT_EQ(0.1, d->xmin);
        EXPECT_EQ(3.0, d->xmax);
    }
}
