// A fit leaves its traces in the fit globals; the reset takes them all back,
// so that window tests in one process start as the program does.
#include "drvfixture.h"
#include "fit/fitdrivers.h"
#include "fit/fitglobals.h"
#include "fit/fitmsg.h"
#include "fit/fitproblem.h"
#include "fit/mtrand.h"
#include "model/slots.h"
#include "platform/clock.h"

#include <algorithm>

namespace {

template <class T, size_t N> bool allzero(const T (&a)[N]) {
    return std::all_of(a, a + N, [](const T& v) { return v == T{}; });
}

} // namespace

TEST_F(drvfixture, theresetleavesnothingofasearchandafitbehind) {
    makefilm(0, 200, 5, 8.9);
    models[0].inlay[1].fitflag[1] = 1;
    max_gene = 5;
    int gene = 0;
    ASSERT_EQ(GA_FIT_END, runGAfit(&NP, 10, &gene));
    ASSERT_GT(runLMfit(&NP), 0);
    ASSERT_EQ(1, npar0);
    gaclock = [] { return 7u; };
    modelstep = [](fitrecords&) {};

    resetfitglobals();
    EXPECT_EQ(0, NP);
    EXPECT_EQ(0, npar0);
    EXPECT_EQ(0, nfitpt);
    EXPECT_EQ(0, max_gene);
    EXPECT_EQ(MT_UNSEEDED, mtindex);
    EXPECT_TRUE(allzero(fitpar));
    EXPECT_TRUE(allzero(fitpar0));
    EXPECT_TRUE(allzero(fiterr));
    EXPECT_TRUE(allzero(fitnum));
    EXPECT_TRUE(allzero(L1gen));
    EXPECT_TRUE(allzero(GAmax));
    EXPECT_EQ(0, LMres.status);
    EXPECT_EQ(0, LMres.nfev);
    EXPECT_EQ(0.0f, gapop[0].cost);
    EXPECT_EQ(0.0f, gabest.par[0]);
    EXPECT_EQ(&gettickcount, gaclock);
    EXPECT_EQ(&recomputesets, modelstep);
}
