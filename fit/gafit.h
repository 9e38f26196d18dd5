// Differential-evolution search over box-bounded parameters, in single precision.
#pragma once

#include <cstdint>
#include <functional>

constexpr int MAX_GAPAR = 100;
constexpr int MAX_POP = 1500;
// pickrand draws five partners besides the current member, so fewer members
// than this would exhaust its table.
constexpr int MIN_POP = 6;
constexpr int MAX_GEN = 1000;

struct gavec {
    float par[MAX_GAPAR]; // entries 0 .. D-1 in use
    float cost;
};

// Members 0 .. popul-1, then the trial vectors of a generation at popul .. 2*popul-1.
extern gavec gapop[2 * MAX_POP];
extern gavec gabest;
// Best cost after generation g at entry g-1.
extern float L1gen[MAX_GEN];
extern float GAmin[MAX_GAPAR];
extern float GAmax[MAX_GAPAR];
// Generation limit, set by the fit commands.
extern int max_gene;

// Returns v with its cost set; counts the call through counter.
using gacostfn = gavec (*)(int D, int npts, gavec v, int* counter);

// Sets the costs of v[0 .. count-1], counting every evaluation through
// counter. The vectors are independent, so they may be evaluated at once.
using gacostsfn = std::function<void(int D, int npts, gavec* v, int count, int* counter)>;

// 0 when a search of D parameters, popul members and maxgene generations fits
// the tables, else the status that refuses it (GA_NOPAR, FIT_TOOMANYPAR for
// D above MAX_PAR, the room of the fit's parameter vector, GA_BADPOPUL,
// GA_BADGENE).
int gacheck(int D, int popul, int maxgene);

// Seeds the generator with seed and runs the search within the bounds
// GAmin/GAmax, calling cost for every evaluation. Returns the number of
// generations run (0 when maxgene <= 0) with the best member in gabest, or the
// status of gacheck, with a line on the standard output and nothing changed.
int gasearch(int D, int popul, int npts, int maxgene, uint32_t seed, gacostfn cost);
// The same with the costs of the start population, and then of each
// generation's trials, set together once all of them are built: every random
// number is drawn while they are built, so the run is the one of gacostfn.
int gasearch(int D, int popul, int npts, int maxgene, uint32_t seed, const gacostsfn& costs);

// 3*sd/mean of the costs of gapop[0 .. n-1], summed in single precision; 0 for n <= 0.
float gaspread(int n);

// Copies par[0 .. D-1] of src into dst; the cost stays.
void copyvec(int D, const gavec& src, gavec& dst);

// r[0] = cur, r[1 .. n] distinct random members of 0 .. popul-1 other than cur.
// Needs n + 1 <= popul <= MAX_POP; takes one random number per entry of r.
void pickrand(int* r, int n, int popul, int cur);

// Sorts pop[0 .. n-1] by ascending cost (diminishing-gap exchange passes).
void sortpop(gavec* pop, int n);

// 1 when a's cost is not greater than b's, else 0.
int gabetter(gavec a, gavec b);
