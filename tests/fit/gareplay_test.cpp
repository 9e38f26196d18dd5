// A search run replayed from the description of the method, drawing from the
// same generator stream: the order of the draws, the constants and the
// single-precision arithmetic must agree with gasearch to the bit.
#include "fit/gafit.h"
#include "fit/mtrand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Bowl 1 + sum (x - 0.9)^2, its minimum near the upper bound so that trials
// leave the box and are drawn back.
gavec nearbound(int D, int, gavec v, int* counter) {
    // Counts each evaluation through counter, as the search's callbacks do.
    ++*counter;
    double s = 1;
    for (int i = 0; i < D; i++)
        s += (v.par[i] - 0.9) * (v.par[i] - 0.9);
    v.cost = static_cast<float>(s);
    return v;
}

// gen and best mirror gasearch's return value and L1gen, and top mirrors gabest. next is the draw
// that follows the run, so a differing number of draws shows up.
struct replayed {
    int gen = 0;
    std::vector<float> best;
    gavec top{};
    double next = 0; // the draw after the run
};

replayed replay(int D, int popul, int maxgene, uint32_t seed) {
    // K = (0.8 + 1) * 0.5 = 0.9.
    const float F = 0.8f, CR = 0.9f, K = (F + 1) * 0.5f;
    seedrand(seed);
    // Parents occupy the first popul entries and each generation's trials the second popul;
    // sorting all 2 * popul keeps the best popul as the next parents.
    std::vector<gavec> pop(2 * popul);
    int counter = 0;
    for (int k = 0; k < popul; k++) {
        for (int i = 0; i < D; i++)
            pop[k].par[i] = static_cast<float>(GAmin[i] + randu() * (GAmax[i] - GAmin[i]));
        pop[k] = nearbound(D, 0, pop[k], &counter);
    }
    replayed out;
    out.top = pop[0];
    // Using <= lets a later member with an equal cost become the starting best.
    for (int k = 1; k < popul; k++)
        if (pop[k].cost <= out.top.cost) out.top = pop[k];
    float spread = 1;
    // spread starts at 1, so any positive maxgene runs at least one generation; the loop stops
    // once gaspread falls under 0.01.
    while (out.gen < maxgene && spread >= 0.01) {
        out.gen++;
        for (int i = 0; i < popul; i++) {
            std::vector<int> t(popul);
            std::iota(t.begin(), t.end(), 0);
            // Partners are drawn without repeats from a shrinking index table: r[0] is i itself,
            // and each pick moves the last free index into its place. The sixth draw, made after
            // r[5], is never used but is still consumed.
            int r[6], left = popul, p = i;
            for (int q = 0; q < 6; q++) {
                r[q] = t[p];
                t[p] = t[--left];
                p = static_cast<int>(randu() * left);
            }
            const gavec &a = pop[r[1]], &b = pop[r[2]], &c = pop[r[3]];
            gavec trial = pop[i];
            // A random start coordinate is drawn, then one draw picks the difference rule or the
            // averaging rule with equal odds.
            int j = static_cast<int>(D * randu());
            bool difference = randu() < 0.5;
            for (int L = 1;; L++) {
                trial.par[j] = difference ? a.par[j] + F * (b.par[j] - c.par[j])
                                          : a.par[j] + K * (b.par[j] + c.par[j] - 2 * a.par[j]);
                j = (j + 1) % D;
                // At least one coordinate changes; the run stops on a draw at or above CR or once
                // all D coordinates are set.
                if (randu() >= CR || L == D) break;
            }
            // A coordinate outside the box is redrawn between the bound it crossed and a's
            // coordinate; the negated lower test also catches NaN.
            for (int m = 0; m < D; m++) {
                if (!(trial.par[m] >= GAmin[m]))
                    trial.par[m] = static_cast<float>(GAmin[m] + randu() * (a.par[m] - GAmin[m]));
                if (trial.par[m] > GAmax[m])
                    trial.par[m] = static_cast<float>(GAmax[m] + randu() * (a.par[m] - GAmax[m]));
            }
            pop[popul + i] = nearbound(D, 0, trial, &counter);
        }
        sortpop(pop.data(), 2 * popul);
        out.top = pop[0];
        out.best.push_back(out.top.cost);
        // gaspread reads gapop, so the new parents are copied there first.
        std::copy(pop.begin(), pop.begin() + popul, gapop);
        spread = gaspread(popul);
    }
    out.next = randu();
    return out;
}

} // namespace

TEST(gasearch, followsthemethodstepbystep) {
    struct runcase {
        int D, popul, maxgene;
        uint32_t seed;
    };
    for (runcase c :
         {runcase{1, MIN_POP, 30, 17}, runcase{3, MIN_POP, 60, 5150}, runcase{5, 9, 200, 9999}}) {
        for (int i = 0; i < c.D; i++) {
            // The lower bounds -1, -0.9, -0.8, and so on differ per coordinate.
            GAmin[i] = -1.0f + 0.1f * i;
            GAmax[i] = 1.0f;
        }
        replayed want = replay(c.D, c.popul, c.maxgene, c.seed);
        int gen = gasearch(c.D, c.popul, 0, c.maxgene, c.seed, nearbound);
        ASSERT_EQ(gen, want.gen) << c.D;
        EXPECT_EQ(std::vector<float>(L1gen, L1gen + gen), want.best) << c.D;
        for (int i = 0; i < c.D; i++)
            EXPECT_EQ(gabest.par[i], want.top.par[i]) << c.D << " " << i;
        EXPECT_EQ(randu(), want.next) << "a different number of draws";
    }
}
