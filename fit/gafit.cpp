/*
 * Differential evolution in single precision over the GAmin/GAmax box: the start population is
 * drawn uniformly and costed, then each generation builds one trial per member into gapop's second
 * half, costs all trials together and sorts members and trials by cost, so the popul cheapest fill
 * the first half. It stops after maxgene generations or once gaspread falls below GA_SPREADLIMIT.
 */
#include "fit/gafit.h"

#include "fit/fitmsg.h"
#include "fit/mtrand.h"
#include "model/records.h"

#include <cmath>
#include <cstdio>
#include <utility>

gavec gapop[2 * MAX_POP];
gavec gabest;
float L1gen[MAX_GEN];
float GAmin[MAX_GAPAR];
float GAmax[MAX_GAPAR];
int max_gene;

namespace {

const float GA_F = 0.8f;
const float GA_CR = 0.9f;
const float GA_K = (GA_F + 1.0f) * 0.5f;
const double GA_SPREADLIMIT = 0.01;
// pickrand draws this many partners; the difference rules use three of them.
const int GA_NPICK = 5;

void startpopulation(int D, int popul, int npts, const gacostsfn& costs, int* counter) {
    for (int k = 0; k < popul; k++)
        for (int i = 0; i < D; i++)
            gapop[k].par[i] = static_cast<float>(GAmin[i] + randu() * (GAmax[i] - GAmin[i]));
    costs(D, npts, gapop, popul, counter);
    // Equal costs favour the later member, since gabetter returns 1 on a tie.
    gabest = gapop[0];
    for (int k = 1; k < popul; k++)
        if (gabetter(gapop[k], gabest) == 1) gabest = gapop[k];
}

// Mixed rule with exponential crossover: a cyclic run of at least one value
// from a random start j is replaced, all by the same one of the two rules.
void crossover(int D, gavec& trial, const gavec& a, const gavec& b, const gavec& c) {
    int j = static_cast<int>(D * randu());
    bool difference = randu() < 0.5;
    int L = 0;
    // The run changes at least one value, and L < D stops it before it wraps back onto its start.
    do {
        if (difference)
            trial.par[j] = a.par[j] + GA_F * (b.par[j] - c.par[j]);
        else
            trial.par[j] = a.par[j] + GA_K * (b.par[j] + c.par[j] - 2 * a.par[j]);
        j = (j + 1) % D;
        L++;
    } while (randu() < GA_CR && L < D);
}

// A value outside the box is drawn back between the bound and the base member;
// the negated test also catches a value that is not a number.
void boxin(int D, gavec& trial, const gavec& base) {
    for (int j = 0; j < D; j++) {
        // Example: GAmin 0, base value 2 and trial -1 give a value drawn between 0 and 2.
        if (!(trial.par[j] >= GAmin[j]))
            trial.par[j] = static_cast<float>(GAmin[j] + randu() * (base.par[j] - GAmin[j]));
        if (trial.par[j] > GAmax[j])
            trial.par[j] = static_cast<float>(GAmax[j] + randu() * (base.par[j] - GAmax[j]));
    }
}

void generation(int D, int popul, int npts, const gacostsfn& costs, int* counter) {
    int r[GA_NPICK + 1];
    for (int i = 0; i < popul; i++) {
        // r[0] is i itself, so a, b and c are three distinct members other than i.
        pickrand(r, GA_NPICK, popul, i);
        const gavec& a = gapop[r[1]];
        gavec trial{};
        // Values outside the crossover run keep member i's.
        copyvec(D, gapop[i], trial);
        crossover(D, trial, a, gapop[r[2]], gapop[r[3]]);
        boxin(D, trial, a);
        gapop[popul + i] = trial;
    }
    costs(D, npts, gapop + popul, popul, counter);
    // Selection is over the whole pool: a trial survives by ranking among the popul cheapest, not
    // by beating its own parent.
    sortpop(gapop, 2 * popul);
    gabest = gapop[0];
}

} // namespace

int gacheck(int D, int popul, int maxgene) {
    if (D < 1) return GA_NOPAR;
    if (D > MAX_PAR) return FIT_TOOMANYPAR;
    if (popul < MIN_POP || popul > MAX_POP) return GA_BADPOPUL;
    if (maxgene > MAX_GEN) return GA_BADGENE;
    return 0;
}

int gasearch(int D, int popul, int npts, int maxgene, uint32_t seed, gacostfn cost) {
    return gasearch(D, popul, npts, maxgene, seed,
                    [cost](int d, int np, gavec* v, int count, int* counter) {
                        for (int k = 0; k < count; k++)
                            v[k] = cost(d, np, v[k], counter);
                    });
}

int gasearch(int D, int popul, int npts, int maxgene, uint32_t seed, const gacostsfn& costs) {
    int refused = gacheck(D, popul, maxgene);
    if (refused != 0) {
        if (popul > MAX_POP)
            std::printf("Error! too many popuration\n");
        else
            std::printf("Error! search refused, status %d\n", refused);
        return refused;
    }
    seedrand(seed);
    int counter = 0;
    startpopulation(D, popul, npts, costs, &counter);
    int gen = 0;
    if (maxgene <= 0) return gen;
    float spread;
    do {
        gen++;
        generation(D, popul, npts, costs, &counter);
        // gen never exceeds maxgene, which gacheck holds at most MAX_GEN, so the index stays in
        // range.
        L1gen[gen - 1] = gabest.cost;
        spread = gaspread(popul);
    } while (spread >= GA_SPREADLIMIT && gen < maxgene);
    return gen;
}

float gaspread(int n) {
    if (n <= 0) return 0;
    float s1 = 0, s2 = 0;
    for (int k = 0; k < n; k++) {
        s1 += gapop[k].cost;
        s2 += gapop[k].cost * gapop[k].cost;
    }
    float mean = s1 / n;
    // Example: costs 1, 2 and 3 give mean 2, sd sqrt(14/3 - 4) ≈ 0.816 and spread ≈ 1.22.
    float sd = std::sqrt(s2 / n - mean * mean);
    return 3 * sd / mean;
}

void copyvec(int D, const gavec& src, gavec& dst) {
    for (int i = 0; i < D; i++)
        dst.par[i] = src.par[i];
}

void pickrand(int* r, int n, int popul, int cur) {
    int t[MAX_POP];
    for (int k = 0; k < popul; k++)
        t[k] = k;
    // t[0 .. i-1] holds the undrawn members, because each draw moves the last undrawn one into the
    // taken place. Example: popul 6 and cur 2 give r[0] = 2 and t[2] = 5, and the next p is drawn
    // from 0 .. 4.
    int i = popul;
    int p = cur;
    for (int q = 0; q <= n; q++) {
        r[q] = t[p];
        i--;
        t[p] = t[i];
        p = static_cast<int>(randu() * i);
    }
}

void sortpop(gavec* pop, int n) {
    // Example: n = 10 runs gaps 5, 2 and 1, each repeated until a pass swaps nothing; the final
    // gap-1 passes leave the costs ascending.
    int gap = n;
    while (gap > 1) {
        gap /= 2;
        bool swapped;
        do {
            swapped = false;
            for (int i = 0; i < n - gap; i++) {
                if (pop[i].cost > pop[i + gap].cost) {
                    std::swap(pop[i], pop[i + gap]);
                    swapped = true;
                }
            }
        } while (swapped);
    }
}

int gabetter(gavec a, gavec b) {
    return a.cost <= b.cost ? 1 : 0;
}
