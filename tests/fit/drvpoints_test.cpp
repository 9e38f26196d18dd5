/*
 * Tests how the drivers pick the data points a fit uses. countrange finds the points inside a
 * set's x window, and a window holding no point ends both drivers with the no-data-point error. In
 * a multi-set fit, the per-slot start and count, fitstart and fitnum, lay out one residual vector.
 */
#include "drvfixture.h"

#include "fit/fitdrivers.h"
#include "fit/fitglobals.h"
#include "fit/fitmsg.h"
#include "model/slots.h"

#include <vector>

using drvpoints = drvfixture;

// countrange counts the points with x inside [xmin, xmax], ends included, and gives the lowest and
// highest such index; with none, first and last become 1000000 and -1000000. For the unsorted x,
// the values 0.5, 0.3 and 0.2 lie in [0.15, 0.6], at indices 0, 2 and 4.
TEST_F(drvpoints, countrangefindsthewindowandkeepsitssentinels) {
    struct rangecase {
        std::vector<double> x;
        double xmin, xmax;
        int count, first, last;
    };
    const rangecase cases[] = {
        {{0.1, 0.2, 0.3, 0.4, 0.5}, 0.2, 0.4, 3, 1, 3},
        {{0.1, 0.2, 0.3, 0.4, 0.5}, 0.0, 9.0, 5, 0, 4},
        {{0.1, 0.2, 0.3, 0.4, 0.5}, 0.6, 0.9, 0, 1000000, -1000000},
        {{0.1, 0.2, 0.3, 0.4, 0.5}, 0.3, 0.3, 1, 2, 2},
        {{0.1, 0.2, 0.3, 0.4, 0.5}, 0.4, 0.2, 0, 1000000, -1000000},
        {{}, 0.0, 1.0, 0, 1000000, -1000000},
        {{0.5, 0.1, 0.3, 0.9, 0.2}, 0.15, 0.6, 3, 0, 4},
    };
    for (const rangecase& c : cases) {
        data& d = datasets[2];
        d.npt = static_cast<int>(c.x.size());
        for (int j = 0; j < d.npt; j++)
            d.x[j] = c.x[j];
        d.xmin = c.xmin;
        d.xmax = c.xmax;
        // Starting values of 7 show that both outputs are written even when no point matches.
        int first = 7, last = 7;
        EXPECT_EQ(countrange(2, &first, &last), c.count);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST_F(drvpoints, noresidualgetstheenginesownerror) {
    makefilm(0, 200, 5, 8.9);
    // The window 5 to 6 holds no point of the set.
    datasets[0].xmin = 5;
    datasets[0].xmax = 6;
    models[0].inlay[1].fitflag[1] = 1;
    models[0].inlay[1].thick = 190;
    char text[FITMSG_SIZE];
    int status = runLMfit(&NP);
    fitmsg(status, text);
    EXPECT_STREQ(text, "-->Error No data point");
    EXPECT_EQ(nfitpt, 0);
    max_gene = 20;
    int gene = -1;
    status = runGAfit(&NP, 10, &gene);
    fitmsg(status, text);
    EXPECT_STREQ(text, "-->Error No data point");
    // The search is refused with gene 0, yet the list was built: npar0 is 1 and the thickness
    // keeps 190.
    EXPECT_EQ(gene, 0);
    EXPECT_EQ(models[0].inlay[1].thick, 190);
    EXPECT_EQ(npar0, 1);
    float L1 = -1;
    // calcchi2 with no points returns 0 and sets L1 to 0.
    EXPECT_EQ(calcchi2(&L1), 0);
    EXPECT_EQ(L1, 0);
}

// Two sets of 1500 points give 2990 residuals once slot 1's window starts at its eleventh point.
TEST_F(drvpoints, multisetresidualsrunpasttwothousand) {
    for (int s = 0; s < 2; s++) {
        makefilm(s, 200, 5, 8.9);
        data& d = datasets[s];
        d.npt = 1500;
        for (int j = 0; j < d.npt; j++) {
            // x reaches 0.1 + 0.0013 * 1499, about 2.05, so every point lies inside the window 0
            // to 3.
            d.x[j] = 0.1 + 0.0013 * j;
            d.sigma[j] = 0.01;
            d.logI[j] = 1 + 0.001 * j + s;
        }
        d.xmin = 0;
        d.xmax = 3;
    }
    datasets[1].xmin = datasets[1].x[10];
    ndata = 2;
    curdata = 1;
    multifit = 1;
    models[1].inlay[1].fitflag[1] = 1;
    ASSERT_NE(runLMfit(&NP), LM_NOPAR);
    EXPECT_EQ(fitnum[0], 1500);
    EXPECT_EQ(fitstart[1], 10);
    EXPECT_EQ(fitnum[1], 1490);
    EXPECT_EQ(nfitpt, 2990);
    // The residual vector holds slot 0's run, then slot 1's, in point order.
    std::vector<double> fvec(nfitpt);
    EXPECT_EQ(LMresid(nfitpt, NP, fitpar, fvec.data(), nullptr, nullptr), 0);
    for (int s = 0, i = 0; s < 2; s++) {
        const data& d = datasets[s];
        // Each residual must be exactly (logI - logIcal) / sigma for its point.
        for (int j = fitstart[s]; j < fitstart[s] + fitnum[s]; j++, i++)
            ASSERT_EQ(fvec[i], (d.logI[j] - d.logIcal[j]) / d.sigma[j]) << s << " " << j;
    }
}
