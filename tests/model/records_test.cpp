/*
 * Checks that initglobals returns the shared slot tables and globals to their start values even
 * after they have been used, and that freeglobals empties the texts and slots. Both tests call
 * initglobals first because these tables are shared with every other test.
 */
#include "model/slots.h"

#include <gtest/gtest.h>

namespace {

TEST(Records, StartUpEmptiesEverySlot) {
    initglobals();
    // Fields inside nested arrays and strings are dirtied, not only the counters, so the second
    // call must reset whole records.
    datasets[5].npt = 12;
    datasets[5].x[11] = 3;
    datasets[2].fname = "a.dat";
    models[3].nlay = 4;
    models[3].exlay[399].sig = 2;
    models[3].inlay[0].materi = "Si.mf";
    links[1].nlink = 2;
    pardir = "/x/";
    nambient = Complex(1, 0);
    ndata = 3;
    RFflag = true;

    initglobals();
    for (int k = 0; k < MAX_FILE; ++k) {
        EXPECT_EQ(datasets[k].npt, 0);
        EXPECT_TRUE(datasets[k].fname.empty());
        EXPECT_EQ(models[k].nlay, 0);
        EXPECT_EQ(models[k].layall, 0);
        EXPECT_EQ(links[k].nlink, 0);
    }
    EXPECT_EQ(datasets[5].x[11], 0);
    EXPECT_EQ(models[3].exlay[399].sig, 0);
    EXPECT_TRUE(models[3].inlay[0].materi.empty());
    EXPECT_TRUE(pardir.empty());
    EXPECT_EQ(ndata, 0);
    EXPECT_FALSE(RFflag);
    EXPECT_EQ(ci, Complex(0, 1));
    EXPECT_EQ(nambient, Complex(0, 0)); // the window sets (1, 0)
}

TEST(Records, ShutDownReleasesTextsAndSlots) {
    initglobals();
    curfname = "/p/a.par";
    ftdir = "/p/";
    models[0].parfile = "/p/a.par";
    models[0].nlay = 1;
    freeglobals();
    EXPECT_TRUE(curfname.empty());
    EXPECT_TRUE(ftdir.empty());
    EXPECT_TRUE(models[0].parfile.empty());
    EXPECT_EQ(models[0].nlay, 0);
}

} // namespace
