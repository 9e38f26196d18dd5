/*
 * Tests the fit drivers on films built by makefilm: runLMfit, the genetic search and its cost
 * function, the chi-square report and the GA seed. Each fit test starts from fresh globals, moves
 * the start values off the truth and flags the quantities to fit. It then checks the recovered
 * values and the fitpar list, and that the stored curve equals one recomputed from the layer
 * records.
 */
#include "drvfixture.h"

#include "fit/fitdrivers.h"
#include "fit/fitglobals.h"
#include "fit/fitmsg.h"
#include "model/groups.h"
#include "model/reflectivity.h"
#include "model/slots.h"

#include <cmath>

namespace {

// The curve of slot s computed afresh from its records matches the stored one.
void expectcurvefollowsrecords(int s) {
    data& d = datasets[s];
    double stored[MAX_DATA];
    for (int j = 0; j < d.npt; j++)
        stored[j] = d.logIcal[j];
    // setlayall runs before calcrefl, as in makefilm, so the recomputed curve uses the current
    // records.
    setlayall(s);
    char msg[MSG_LEN];
    calcrefl(s, 0, msg);
    for (int j = 0; j < d.npt; j++)
        ASSERT_EQ(stored[j], d.logIcal[j]) << "point " << j;
}

} // namespace

using drvfit = drvfixture;

TEST_F(drvfit, lmrecoversanoisyfilmwithinitserrors) {
    makefilm(0, 200, 5, 8.9, 0.01);
    data& d = datasets[0];
    layer& film = models[0].inlay[1];
    d.logI0 = 5.1;
    d.BG = 3;
    film.thick = 193;
    film.sig = 6;
    film.dens = 8.2;
    d.fitflag[1] = d.fitflag[2] = 1;
    film.fitflag[0] = film.fitflag[1] = film.fitflag[2] = 1;
    int status = runLMfit(&NP);
    ASSERT_GE(status, 1);
    ASSERT_LE(status, 4);
    // Two quantities come from the data set and three from the film.
    ASSERT_EQ(NP, 5);
    // List order: logI0, BG, then dens, thick, sig of the film.
    const double truth[5] = {5, 2, 8.9, 200, 5};
    for (int i = 0; i < NP; i++) {
        EXPECT_GT(fiterr[i], 0) << i;
        // Each value must lie within three of its reported errors of the truth.
        EXPECT_LT(std::fabs(fitpar[i] - truth[i]), 3 * fiterr[i]) << "parameter " << i;
    }
    EXPECT_EQ(d.logI0, fitpar[0]);
    EXPECT_EQ(film.thick, fitpar[3]);
    EXPECT_EQ(nfitpt, 201);
    EXPECT_EQ(LMres.npts, 201);
    expectcurvefollowsrecords(0);
}

TEST_F(drvfit, chi2ofthereportmatchestheresiduals) {
    makefilm(0, 200, 5, 8.9, 0.01);
    // On the grid 0.1 + 0.01 j this window covers j = 20 to 140, giving the 121 points checked at
    // the end.
    datasets[0].xmin = 0.295;
    datasets[0].xmax = 1.505;
    models[0].inlay[1].thick = 197;
    models[0].inlay[1].fitflag[1] = 1;
    ASSERT_GT(runLMfit(&NP), 0);
    double chi2 = 0, l1 = 0;
    const data& d = datasets[0];
    // Sums over the points from fitstart to fitstart + fitnum, the range calcchi2 is expected to
    // use.
    for (int j = fitstart[0]; j < fitstart[0] + fitnum[0]; j++) {
        double r = (d.logI[j] - d.logIcal[j]) / d.sigma[j];
        chi2 += r * r;
        l1 += std::fabs(r);
    }
    float L1 = 0;
    float c2 = calcchi2(&L1);
    EXPECT_NEAR(c2, chi2, 1e-5 * chi2);
    EXPECT_NEAR(L1, l1, 1e-5 * l1);
    EXPECT_NEAR(c2, LMres.chi2, 1e-5 * LMres.chi2);
    EXPECT_EQ(fitnum[0], 121);
}

TEST_F(drvfit, searchrecoversthicknessandroughnesswithinthebounds) {
    makefilm(0, 200, 5, 8.9);
    layer& film = models[0].inlay[1];
    film.thick = 185;
    film.thick_min = 170;
    film.thick_max = 230;
    film.sig = 8;
    film.sig_min = 1;
    film.sig_max = 10;
    film.fitflag[1] = film.fitflag[2] = 1;
    max_gene = 200;
    int gene = -1;
    // gene reports the generations run, which must lie between 1 and max_gene.
    ASSERT_EQ(runGAfit(&NP, 20, &gene), GA_FIT_END);
    EXPECT_GT(gene, 0);
    EXPECT_LE(gene, 200);
    EXPECT_NEAR(film.thick, 200, 0.5);
    EXPECT_NEAR(film.sig, 5, 0.3);
    EXPECT_EQ(film.thick, fitpar[0]);
    EXPECT_EQ(fitpar0[0], 185);
    EXPECT_EQ(npar0, 2);
    float L1 = 0;
    calcchi2(&L1);
    // The last generation's best cost, stored at gene - 1, must equal the cost of the final
    // records.
    EXPECT_FLOAT_EQ(L1, L1gen[gene - 1]);
    expectcurvefollowsrecords(0);
}

TEST_F(drvfit, costisthesumofabsolutescaledresiduals) {
    makefilm(0, 200, 5, 8.9, 0.02);
    models[0].inlay[1].fitflag[1] = 1;
    // With max_gene 0 the run still builds the fit list and nfitpt that gacost needs below.
    max_gene = 0;
    int gene = -1;
    ASSERT_EQ(runGAfit(&NP, 6, &gene), GA_FIT_END);
    gavec v{};
    v.par[0] = 203.5f;
    int counter = 4;
    gavec out = gacost(1, nfitpt, v, &counter);
    // Each gacost call raises the counter by one, so 4 becomes 5.
    EXPECT_EQ(counter, 5);
    // The candidate is written into the film's record, so calcchi2 afterwards sees the same curve.
    EXPECT_EQ(models[0].inlay[1].thick, 203.5);
    float L1 = 0;
    calcchi2(&L1);
    EXPECT_NEAR(out.cost, L1, 1e-5 * L1);
    EXPECT_EQ(out.par[0], 203.5f);
}

TEST(gaseed, oneoftenthousandandneverzero) {
    struct seedcase {
        uint32_t tick, seed;
    };
    // The seed is tick mod 10000, with 0 mapped to 10000: 12345 gives 2345, 20000 gives 10000, and
    // 4294967295 gives 7295.
    for (seedcase c : {seedcase{12345, 2345}, seedcase{9999, 9999}, seedcase{0, 10000},
                       seedcase{20000, 10000}, seedcase{4294967295u, 7295}})
        EXPECT_EQ(gaseed(c.tick), c.seed) << c.tick;
}
