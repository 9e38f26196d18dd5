/*
 * Tests splice, which shifts the joined log curve by a constant offset so that it meets the next
 * member over their common x range, then appends the member. makecurve builds a curve from (x,
 * logr) pairs. The tests trace the offset with worked numbers and check the tolerance at the
 * member's far end. They also list which member shapes are refused, with which code, while the
 * joined curve stays untouched, and check the point capacity.
 */
#include "joiner/splice.h"

#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Fills x and logr in the order given and counts the points in npt, so the pairs must already be
// in curve order.
curve makecurve(std::initializer_list<std::pair<double, double>> pts) {
    curve c;
    for (const auto& p : pts) {
        c.x[c.npt] = p.first;
        c.logr[c.npt] = p.second;
        ++c.npt;
    }
    return c;
}

TEST(Splice, ShiftsTheJoinedCurveOntoTheMemberOverTheOverlap) {
    // The joined curve ends at 1.2, the member starts at 1.0: the overlap holds
    // the joined points 1.0, 1.1, 1.2. Member values interpolated there: 5.0, 4.9, 4.8;
    // joined values 3.0, 2.8, 2.6, so offset = 4.9 - 2.8 = 2.1.
    curve joined = makecurve({{0.8, 3.4}, {0.9, 3.2}, {1.0, 3.0}, {1.1, 2.8}, {1.2, 2.6}});
    const curve member = makecurve({{1.0, 5.0}, {1.2, 4.8}, {1.4, 4.6}});
    ASSERT_EQ(splice(joined, member), SPLICE_OK);
    // Joined points up to and including x = 1.0 stay, then the whole member: 1.0 twice.
    const double x[] = {0.8, 0.9, 1.0, 1.0, 1.2, 1.4};
    const double logr[] = {5.5, 5.3, 5.1, 5.0, 4.8, 4.6};
    // Three joined points at or below the member's first x, plus the three member points.
    ASSERT_EQ(joined.npt, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(joined.x[i], x[i]) << i;
        EXPECT_NEAR(joined.logr[i], logr[i], 1e-12) << i;
    }
}

TEST(Splice, BracketToleratesOvtolBeyondTheMembersPoints) {
    // The joined point at 2.0001 lies just past the member's last x 2.0 but within ovtol:
    // the last segment is extrapolated to it.
    curve joined = makecurve({{1.0, 1.0}, {1.5, 1.0}, {2.0001, 1.0}});
    const curve member = makecurve({{1.5, 2.0}, {2.0, 3.0}});
    ASSERT_EQ(splice(joined, member), SPLICE_OK);
    // The member rises 2 per unit x, so at 2.0001 it is extrapolated to 3.0002. The mean member
    // value over the two overlap points is 2.5001; minus the joined mean 1.0, that gives an offset
    // of 1.5001.
    const double offset = (2.0 + (3.0 + 0.0002)) / 2 - 1.0;
    // Joined points 1.0 and 1.5 stay, shifted; then the member's 1.5 and 2.0 follow, unshifted.
    ASSERT_EQ(joined.npt, 4);
    EXPECT_NEAR(joined.logr[0], 1.0 + offset, 1e-12);
    EXPECT_NEAR(joined.logr[1], 1.0 + offset, 1e-12);
    EXPECT_DOUBLE_EQ(joined.x[2], 1.5);
    EXPECT_DOUBLE_EQ(joined.logr[3], 3.0);
}

TEST(Splice, RefusesWhatLeavesTheOffsetUndefinedAndKeepsTheJoinedCurve) {
    struct {
        const char* what;
        curve member;
        int rc;
    } const cases[] = {
        {"starts beyond the joined end", makecurve({{2.5, 1.0}, {3.0, 1.0}}), SPLICE_NOOVERLAP},
        {"single point beyond the end", makecurve({{2.5, 1.0}}), SPLICE_NOOVERLAP},
        {"single point inside", makecurve({{1.5, 1.0}}), SPLICE_NOBRACKET},
        {"ends before the joined end", makecurve({{1.0, 1.0}, {1.5, 1.0}}), SPLICE_NOBRACKET},
        {"two points at one x", makecurve({{1.0, 1.0}, {1.0, 2.0}, {3.0, 1.0}}), SPLICE_EQUALX},
        {"two points closer than ovtol", makecurve({{0.9999, 1.0}, {0.99990001, 3.0}, {3.0, 1.0}}),
         SPLICE_RANGE},
    };
    // This joined curve ends at x = 2.0, which decides overlap and bracketing in each case below.
    const curve before = makecurve({{0.5, 4.0}, {1.0, 3.0}, {2.0, 2.0}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        curve joined = before;
        EXPECT_EQ(splice(joined, c.member), c.rc);
        // Every refusal must come before any point is shifted or appended.
        EXPECT_EQ(joined.npt, before.npt);
        EXPECT_EQ(joined.logr, before.logr);
    }
}

TEST(Splice, RefusesToGrowPastTheCapacity) {
    curve joined, member;
    joined.npt = 1000;
    member.npt = 1001;
    for (int i = 0; i < 1000; ++i)
        joined.x[i] = i;
    for (int i = 0; i < 1001; ++i)
        member.x[i] = 999 + i;
    // The member starts at the joined end, 999, so all 1000 joined points stay, and 1001 member
    // points would make 2001, one more than fits.
    EXPECT_EQ(splice(joined, member), SPLICE_FULL);
    EXPECT_EQ(joined.npt, 1000);
    member.npt = 1000;
    EXPECT_EQ(splice(joined, member), SPLICE_OK);
    // 1000 + 1000 = 2000 points fill the curve exactly.
    EXPECT_EQ(joined.npt, MAX_DATA);
}

} // namespace
