// The Fourier record compares as a whole, bit for bit, as the tests of its
// commands need to tell "unchanged".
#include "fourier/ftdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

TEST(FtData, RecordsCompareEveryFieldBitForBit) {
    static FTdata a, b; // too large for the stack
    a = FTdata{};
    a.fname = "film.dat";
    a.delta = std::nan("");
    a.wavamp[FT_NSCALE - 1][MAX_DATA - 1] = 2.5;
    b = a;
    EXPECT_TRUE(a == b) << "a copy, its NaN included";
    const struct {
        const char* what;
        std::function<void(FTdata&)> change;
    } cases[] = {
        {"file name", [](FTdata& r) { r.fname = "film.da"; }},
        {"first field", [](FTdata& r) { r.linlog = 1; }},
        {"-0 for 0", [](FTdata& r) { r.rough = -0.0; }},
        {"last field",
         [](FTdata& r) { r.wavamp[FT_NSCALE - 1][MAX_DATA - 1] = 2.5000000000000004; }},
        {"first point", [](FTdata& r) { r.x[0] = 1e-300; }},
    };
    for (const auto& c : cases) {
        b = a;
        c.change(b);
        EXPECT_FALSE(a == b) << c.what;
    }
}

} // namespace
