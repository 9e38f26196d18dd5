/*
 * Tests the differential-evolution search gasearch and its helpers through the shared tables
 * GAmin, GAmax, gapop, gabest and L1gen. setbox writes the search box, a cost callback fills in
 * the cost of each vector, and gasearch returns the number of generations run or a negative
 * refusal code. The helper tests pin down sorting, spread, partner drawing, comparison and copying
 * on hand-made populations.
 */
#include "fit/fitmsg.h"
#include "fit/gafit.h"
#include "fit/mtrand.h"
#include "model/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Bowl 1 + sum (x - centre)^2: the 1 keeps the mean cost away from zero, so
// the spread limit can end the search.
float centre[MAX_GAPAR];
// Each call counts one evaluation through counter; the sum runs in double and is stored as a float
// cost.
gavec bowl(int D, int, gavec v, int* counter) {
    ++*counter;
    double s = 1;
    for (int i = 0; i < D; i++)
        s += (v.par[i] - centre[i]) * (v.par[i] - centre[i]);
    v.cost = static_cast<float>(s);
    return v;
}

// Records every evaluated vector that leaves the box.
int outside;
int evaluations;
// The negated test also counts NaN coordinates as outside.
gavec boxwatch(int D, int npts, gavec v, int* counter) {
    evaluations++;
    for (int i = 0; i < D; i++)
        if (!(v.par[i] >= GAmin[i] && v.par[i] <= GAmax[i])) outside++;
    return bowl(D, npts, v, counter);
}

void setbox(int D, float lo, float hi) {
    for (int i = 0; i < D; i++) {
        GAmin[i] = lo;
        GAmax[i] = hi;
    }
}

} // namespace

// The centres -1.3, -0.6, 0.1, and so on stay inside the box for D up to 6. Ending before MAX_GEN
// means the spread fell below its limit, which gaspread then confirms; L1gen, the best cost per
// generation, must never rise.
TEST(gasearch, findsbowlminimuminsidethebox) {
    struct bowlcase {
        int D;
        int popul;
    };
    for (bowlcase c : {bowlcase{1, 10}, bowlcase{3, 20}, bowlcase{6, 40}}) {
        setbox(c.D, -5, 5);
        for (int i = 0; i < c.D; i++)
            centre[i] = 0.7f * i - 1.3f;
        int gen = gasearch(c.D, c.popul, 0, MAX_GEN, 77, bowl);
        ASSERT_GT(gen, 0);
        ASSERT_LT(gen, MAX_GEN) << "the spread limit should end it";
        for (int i = 0; i < c.D; i++)
            EXPECT_NEAR(gabest.par[i], centre[i], 0.05) << c.D;
        for (int g = 1; g < gen; g++)
            ASSERT_LE(L1gen[g], L1gen[g - 1]) << "generation " << g;
        EXPECT_EQ(gabest.cost, L1gen[gen - 1]);
        EXPECT_LT(gaspread(c.popul), 0.01f);
    }
}

TEST(gasearch, trialsneverleavethebox) {
    // The optimum lies beyond the upper bound of every parameter, so the
    // difference rule keeps pushing trials out of the box.
    const int D = 4;
    setbox(D, 0, 1);
    for (int i = 0; i < D; i++)
        centre[i] = 3;
    outside = 0;
    evaluations = 0;
    int gen = gasearch(D, 12, 0, 150, 4242, boxwatch);
    EXPECT_EQ(outside, 0);
    // Each member of the start population is evaluated once, and each generation adds one trial
    // per member: 12 * (gen + 1).
    EXPECT_EQ(evaluations, 12 * (gen + 1));
    // With the optimum at 3, the best coordinates are pressed against the upper bound 1.
    for (int i = 0; i < D; i++)
        EXPECT_NEAR(gabest.par[i], 1.0f, 0.05);
}

// The seed alone fixes the run: a second run with seed 1234 repeats the generation count, L1gen
// and the best vector, while seed 1235 gives a different L1gen over the same span.
TEST(gasearch, sameseedrepeatsthesearch) {
    const int D = 3;
    setbox(D, -2, 2);
    for (int i = 0; i < D; i++)
        centre[i] = 0.25f;
    int gen1 = gasearch(D, 8, 0, 40, 1234, bowl);
    std::vector<float> first(L1gen, L1gen + gen1);
    gavec best1 = gabest;
    int gen2 = gasearch(D, 8, 0, 40, 1234, bowl);
    ASSERT_EQ(gen2, gen1);
    EXPECT_EQ(std::vector<float>(L1gen, L1gen + gen2), first);
    for (int i = 0; i < D; i++)
        EXPECT_EQ(gabest.par[i], best1.par[i]);
    gasearch(D, 8, 0, 40, 1235, bowl);
    EXPECT_NE(std::vector<float>(L1gen, L1gen + gen1), first);
}

// A max_gene of 0 or below returns 0 after the start population is evaluated; gabest holds its
// lowest cost, and L1gen, preset to -7, is not written.
TEST(gasearch, nogenerationsleavesbestofstartpopulation) {
    const int D = 2;
    setbox(D, -1, 1);
    centre[0] = centre[1] = 0;
    for (float& v : L1gen)
        v = -7;
    for (int maxgene : {0, -3}) {
        EXPECT_EQ(gasearch(D, 10, 0, maxgene, 5, bowl), 0);
        float best = gapop[0].cost;
        for (int k = 1; k < 10; k++)
            best = std::min(best, gapop[k].cost);
        EXPECT_EQ(gabest.cost, best);
        EXPECT_EQ(L1gen[0], -7);
    }
}

// Each refusal must print a message and leave gabest, gapop and L1gen at their marker values; the
// gacheck lines show that the limits themselves are accepted.
TEST(gasearch, refusesproblemsbeyondthetables) {
    struct refusal {
        int D, popul, maxgene, status;
    };
    const refusal cases[] = {
        {0, 10, 10, GA_NOPAR},
        {MAX_PAR + 1, 10, 10, FIT_TOOMANYPAR},
        {2, MIN_POP - 1, 10, GA_BADPOPUL},
        {2, 0, 10, GA_BADPOPUL},
        {2, MAX_POP + 1, 10, GA_BADPOPUL},
        {2, 10, MAX_GEN + 1, GA_BADGENE},
    };
    setbox(2, -1, 1);
    for (const refusal& c : cases) {
        gabest.cost = -1;
        gapop[0].cost = -2;
        L1gen[0] = -3;
        testing::internal::CaptureStdout();
        EXPECT_EQ(gasearch(c.D, c.popul, 0, c.maxgene, 9, bowl), c.status);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(gabest.cost, -1);
        EXPECT_EQ(gapop[0].cost, -2);
        EXPECT_EQ(L1gen[0], -3);
        if (c.popul > MAX_POP) {
            EXPECT_EQ(out, "Error! too many popuration\n");
        }
        EXPECT_FALSE(out.empty());
    }
    EXPECT_EQ(gacheck(MAX_PAR, MIN_POP, MAX_GEN), 0);
    EXPECT_EQ(gacheck(1, MAX_POP, 0), 0);
}

// For costs 1, 2 and 3 the mean is 2 and the population standard deviation is sqrt(2/3), giving 3
// * sqrt(2/3) / 2, about 1.22. A count of zero or below, or equal costs, gives 0.
TEST(gaspread, threesigmaovermean) {
    for (int k = 0; k < 3; k++)
        gapop[k].cost = static_cast<float>(k + 1);
    EXPECT_NEAR(gaspread(3), 3 * std::sqrt(2.0 / 3.0) / 2, 1e-6);
    EXPECT_EQ(gaspread(0), 0.0f);
    EXPECT_EQ(gaspread(-1), 0.0f);
    gapop[0].cost = gapop[1].cost = 4.5f;
    EXPECT_EQ(gaspread(2), 0.0f);
}

// par[0] ties each cost to its member, and the last coordinate carries the original index. The
// checks therefore show that whole members move and none is lost or duplicated, including with
// ties and with a single member.
TEST(sortpop, ordersbycostandmoveswholemembers) {
    const std::vector<std::vector<float>> tables = {
        {5, 3, 9, 1, 3, 7, 0, 2}, {1}, {2, 1}, {4, 4, 4}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1}};
    for (const auto& costs : tables) {
        std::vector<gavec> pop(costs.size());
        for (size_t k = 0; k < costs.size(); k++) {
            pop[k].cost = costs[k];
            pop[k].par[0] = costs[k] * 10;
            pop[k].par[MAX_GAPAR - 1] = static_cast<float>(k);
        }
        sortpop(pop.data(), static_cast<int>(pop.size()));
        std::multiset<float> ids;
        for (size_t k = 0; k < pop.size(); k++) {
            if (k > 0) {
                EXPECT_LE(pop[k - 1].cost, pop[k].cost);
            }
            EXPECT_EQ(pop[k].par[0], pop[k].cost * 10);
            ids.insert(pop[k].par[MAX_GAPAR - 1]);
        }
        EXPECT_EQ(ids.size(), costs.size());
        EXPECT_EQ(*ids.rbegin(), static_cast<float>(costs.size() - 1));
        EXPECT_EQ(std::set<float>(ids.begin(), ids.end()).size(), costs.size());
    }
}

// For each population size and current member, the six indices are the current one first and then
// five other distinct members in range.
TEST(pickrand, partnersaredistinctothermembers) {
    seedrand(31);
    for (int popul : {MIN_POP, 7, 11, 50, MAX_POP}) {
        for (int cur : {0, popul / 2, popul - 1}) {
            for (int rep = 0; rep < 200; rep++) {
                int r[6];
                pickrand(r, 5, popul, cur);
                ASSERT_EQ(r[0], cur);
                std::set<int> seen(r, r + 6);
                ASSERT_EQ(seen.size(), 6u) << popul;
                ASSERT_GE(*seen.begin(), 0);
                ASSERT_LT(*seen.rbegin(), popul);
            }
        }
    }
}

// pickrand with 5 partners draws exactly six numbers: after it, the generator yields the seventh
// number of a fresh run from the same seed.
TEST(pickrand, takesonenumberperentry) {
    seedrand(8);
    int r[6];
    pickrand(r, 5, 20, 3);
    double next = randu();
    seedrand(8);
    for (int k = 0; k < 6; k++)
        randu();
    EXPECT_EQ(randu(), next);
}

// gabetter returns 1 when the first cost is at most the second, so an equal cost counts as better.
TEST(gabetter, equalcostcounts) {
    gavec a{}, b{};
    a.cost = 1;
    b.cost = 1;
    EXPECT_EQ(gabetter(a, b), 1);
    b.cost = 0.5f;
    EXPECT_EQ(gabetter(a, b), 0);
    EXPECT_EQ(gabetter(b, a), 1);
}

// copyvec(3, ...) copies par[0] to par[2] only and leaves the destination cost as it was.
TEST(copyvec, copiesvaluesnotcost) {
    gavec src{}, dst{};
    for (int i = 0; i < 5; i++)
        src.par[i] = static_cast<float>(i + 1);
    src.cost = 3;
    dst.cost = 8;
    dst.par[3] = -1;
    dst.par[4] = -1;
    copyvec(3, src, dst);
    EXPECT_EQ(dst.par[2], 3.0f);
    EXPECT_EQ(dst.par[3], -1.0f);
    EXPECT_EQ(dst.cost, 8.0f);
}
