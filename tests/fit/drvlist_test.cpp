/*
 * Checks how runLMfit and runGAfit build the list of free parameters from the dataset and layer
 * flags, and what they leave in the fit globals when they run or refuse. Each test sets flags on
 * slots prepared through the fixture, runs a driver, and compares partype and paridx, read back
 * through parlist, with the expected (kind, owner) order. Refusals are checked by presetting
 * globals to marker values and seeing them unchanged afterwards.
 */
#include "drvfixture.h"

#include "fit/fitdrivers.h"
#include "fit/fitglobals.h"
#include "fit/fitmsg.h"
#include "model/slots.h"

#include <utility>
#include <vector>

namespace {

using parid = std::pair<int, int>; // (kind, owner)

// Reads the first NP entries of partype and paridx, the list the last driver call built, so a
// whole list is compared in one expectation.
std::vector<parid> parlist() {
    std::vector<parid> v;
    for (int i = 0; i < NP; i++)
        v.emplace_back(partype[i], paridx[i]);
    return v;
}

// Three loaded slots of the same structure, the current one slot 1.
void threeslots() {
    for (int s = 0; s < 3; s++)
        makefilm(s, 180 + 10 * s, 4, 8.9, 0, 2);
    // ndata = 3 makes all three slots take part; curdata = 1 makes slot 1 the current one, whose
    // model supplies the layer parameters in a multi-set fit.
    ndata = 3;
    curdata = 1;
}

} // namespace

using drvlist = drvfixture;

// Order in one set: dataset flags 0 and 2 give PAR_X0SIFT and PAR_BG, then the layers by entry,
// each in flag order. Entry 0 lists only PAR_DENS and PAR_SIG, and entry 2's thickness, flagged
// -2, is not listed but copied from entry 1.
TEST_F(drvlist, singlesetordertiesandsubstratethickness) {
    makefilm(0, 200, 5, 8.9, 0, 2);
    datasets[0].fitflag[0] = 1;
    datasets[0].fitflag[2] = 1;
    layer* e = models[0].inlay;
    e[0].fitflag[0] = e[0].fitflag[1] = e[0].fitflag[2] = 1;
    e[1].fitflag[1] = e[1].fitflag[3] = 1;
    e[2].fitflag[0] = e[2].fitflag[2] = 1;
    e[2].fitflag[1] = -2; // thickness tied to entry 1
    e[2].thick = 120;
    int gene = -1;
    max_gene = 3;
    ASSERT_EQ(runGAfit(&NP, 8, &gene), GA_FIT_END);
    const std::vector<parid> want = {{PAR_X0SIFT, 0}, {PAR_BG, 0},    {PAR_DENS, 0},
                                     {PAR_SIG, 0},    {PAR_THICK, 1}, {MAG_QUANTITY, 1},
                                     {PAR_DENS, 2},   {PAR_SIG, 2}};
    EXPECT_EQ(parlist(), want);
    EXPECT_EQ(npar0, 8);
    // fitpar0[4] holds the start value of entry 1's thickness, 200 from makefilm, while fitpar[4]
    // holds the result written back into the layer.
    EXPECT_EQ(fitpar0[4], 200);
    EXPECT_EQ(e[1].thick, fitpar[4]);
    EXPECT_EQ(e[2].thick, e[1].thick);
    // The substrate thickness stays 0 although its flag is set.
    EXPECT_EQ(e[0].thick, 0);
}

// With multifit, the flags of every set come first in slot order, then only the current model's
// layers; the free substrate densities of models 0 and 2 are not listed.
TEST_F(drvlist, multisetlistsallsetsthenthecurrentmodel) {
    threeslots();
    datasets[0].fitflag[1] = 1;
    datasets[1].fitflag[0] = datasets[1].fitflag[2] = 1;
    datasets[2].fitflag[1] = datasets[2].fitflag[2] = 1;
    for (int s = 0; s < 3; s++) {
        datasets[s].x0sift_min = -0.01 * (s + 1);
        datasets[s].x0sift_max = 0.02 * (s + 1);
    }
    // The substrate density is free in models 0 and 2 only, with values of their own.
    models[0].inlay[0].fitflag[0] = models[2].inlay[0].fitflag[0] = 1;
    models[0].inlay[0].dens = 2.2;
    models[2].inlay[0].dens = 2.4;
    models[1].inlay[1].fitflag[0] = models[1].inlay[1].fitflag[1] = 1;
    multifit = 1;
    int gene = -1;
    max_gene = 4;
    ASSERT_EQ(runGAfit(&NP, 10, &gene), GA_FIT_END);
    const std::vector<parid> want = {{PAR_LOGI0, 0}, {PAR_X0SIFT, 1}, {PAR_BG, 1},   {PAR_LOGI0, 2},
                                     {PAR_BG, 2},    {PAR_DENS, 1},   {PAR_THICK, 1}};
    ASSERT_EQ(parlist(), want);
    // Entry 1 is slot 1's PAR_X0SIFT, so its search bounds come from that set's limits: -0.01 * 2
    // and 0.02 * 2.
    EXPECT_EQ(GAmin[1], -0.02f);
    EXPECT_EQ(GAmax[1], 0.04f);
    EXPECT_EQ(datasets[1].x0sift, fitpar[1]);
    EXPECT_EQ(datasets[2].logI0, fitpar[3]);
    // The fitted layer values of the current model are written into every model, not only model 1.
    for (int s = 0; s < 3; s++) {
        EXPECT_EQ(models[s].inlay[1].dens, fitpar[5]) << s;
        EXPECT_EQ(models[s].inlay[1].thick, fitpar[6]) << s;
    }
    // Values outside the list keep what each model held; 2.33 in model 1 is what makefilm left
    // there.
    EXPECT_EQ(models[0].inlay[0].dens, 2.2);
    EXPECT_EQ(models[1].inlay[0].dens, 2.33);
    EXPECT_EQ(models[2].inlay[0].dens, 2.4);
}

TEST_F(drvlist, nothingfreeleavesthelastfitsstartvalues) {
    makefilm(0, 200, 5, 8.9);
    models[0].inlay[1].fitflag[1] = 1;
    models[0].inlay[1].thick = 190;
    // A first fit with one free thickness sets the start and result values that the refused calls
    // below must leave alone.
    ASSERT_GT(runLMfit(&NP), 0);
    const double fitted = models[0].inlay[1].thick;
    const double curve = datasets[0].logIcal[50];
    models[0].inlay[1].fitflag[1] = 0;
    models[0].inlay[0].fitflag[1] = 1; // the substrate thickness never counts
    int gene = -1;
    max_gene = 10;
    // With no listed parameter both drivers refuse before touching the model, the computed curve,
    // NP, npar0 or fitpar0, which still describe the first fit.
    EXPECT_EQ(runLMfit(&NP), LM_NOPAR);
    EXPECT_EQ(runGAfit(&NP, 10, &gene), GA_NOPAR);
    EXPECT_EQ(npar0, 1);
    EXPECT_EQ(fitpar0[0], 190);
    EXPECT_EQ(NP, 1);
    EXPECT_EQ(gene, -1);
    EXPECT_EQ(models[0].inlay[1].thick, fitted);
    EXPECT_EQ(datasets[0].logIcal[50], curve);
}

TEST_F(drvlist, morethanmaxparfreeisrefusedbeforeanythingchanges) {
    const int nfilm = 13; // 13 films with four free quantities: 52
    makefilm(0, 20, 3, 8.9, 0, nfilm);
    for (int k = 1; k <= nfilm; k++)
        for (int q = 0; q < 4; q++)
            models[0].inlay[k].fitflag[q] = 1;
    // Marker values in every table show whether a refused call wrote anything.
    NP = 7;
    npar0 = 3;
    for (int i = 0; i < MAX_PAR; i++) {
        fitpar[i] = fitpar0[i] = -1;
        partype[i] = paridx[i] = -1;
        LMpar[i].step = -1;
        GAmin[i] = -1;
    }
    int gene = -1;
    max_gene = 0;
    EXPECT_EQ(runLMfit(&NP), FIT_TOOMANYPAR);
    EXPECT_EQ(runGAfit(&NP, 10, &gene), FIT_TOOMANYPAR);
    EXPECT_EQ(NP, 7);
    EXPECT_EQ(npar0, 3);
    EXPECT_EQ(gene, -1);
    for (int i = 0; i < MAX_PAR; i++) {
        ASSERT_EQ(fitpar[i], -1);
        ASSERT_EQ(fitpar0[i], -1);
        ASSERT_EQ(partype[i], -1);
        ASSERT_EQ(LMpar[i].step, -1);
        ASSERT_EQ(GAmin[i], -1);
    }
    // Exactly MAX_PAR is a fit like any other.
    models[0].inlay[nfilm].fitflag[0] = models[0].inlay[nfilm].fitflag[1] = 0;
    // Clearing two flags of the last film leaves 52 - 2 = 50 free quantities, equal to MAX_PAR;
    // with max_gene 0 the run ends with gene 0.
    EXPECT_EQ(runGAfit(&NP, 6, &gene), GA_FIT_END);
    EXPECT_EQ(NP, MAX_PAR);
    EXPECT_EQ(gene, 0);
}

// Population sizes outside MIN_POP to MAX_POP and max_gene above MAX_GEN are refused before npar0,
// gene or GAmin[0] change. The markers are reset in each case so that one case cannot hide
// another's writes.
TEST_F(drvlist, searchoutsideitstablesisrefused) {
    makefilm(0, 200, 5, 8.9);
    models[0].inlay[1].fitflag[1] = 1;
    struct refusal {
        int popul, maxgene, status;
    };
    const refusal cases[] = {{MIN_POP - 1, 10, GA_BADPOPUL},
                             {0, 10, GA_BADPOPUL},
                             {MAX_POP + 1, 10, GA_BADPOPUL},
                             {10, MAX_GEN + 1, GA_BADGENE}};
    for (const refusal& c : cases) {
        npar0 = 0;
        GAmin[0] = -1;
        int gene = -1;
        max_gene = c.maxgene;
        EXPECT_EQ(runGAfit(&NP, c.popul, &gene), c.status);
        EXPECT_EQ(npar0, 0);
        EXPECT_EQ(gene, -1);
        EXPECT_EQ(GAmin[0], -1);
    }
}
