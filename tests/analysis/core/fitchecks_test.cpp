/*
 * Checks the guards that run before a fit. mfitslotcheck and mfitmodelcheck return empty text when
 * a multi fit may start and an error text otherwise. stackcheck refuses a slot with no layers or a
 * stack that cannot be built, and slotloaded decides which slots count. recovstart brings back the
 * start values of the last fit. Each test starts from freshglobals, so ndata, curdata and the
 * models begin empty.
 */
#include "analysis/fitchecks.h"

#include "fit/fitdrivers.h"
#include "fit/fitglobals.h"
#include "model/slots.h"
#include "tests/fit/drvfilm.h"

#include <gtest/gtest.h>

namespace {

class fitchecks : public ::testing::Test {
  protected:
    void SetUp() override { freshglobals(); }
};

TEST_F(fitchecks, MultiFitNeedsTwoLoadedSlotsAndALoadedCurrentOne) {
    // Fewer than two loaded slots is refused first; with enough slots, curdata must still be below
    // ndata.
    struct {
        int ndata, curdata;
        const char* text;
    } cases[] = {
        {0, 0, "Error->Mfit needs multi data "},
        {1, 0, "Error->Mfit needs multi data "},
        {2, 2, "Error->Mfit current data not loaded "}, // after a failed third load
        {2, 1, ""},
        {6, 5, ""},
    };
    for (const auto& c : cases) {
        ndata = c.ndata;
        curdata = c.curdata;
        EXPECT_EQ(mfitslotcheck(), c.text) << c.ndata << " " << c.curdata;
    }
}

TEST_F(fitchecks, MultiFitModelsMustMatchSlotZeroInEntriesGroupsAndLayers) {
    ndata = 3;
    for (int s = 0; s < 3; s++) {
        models[s].nlay = 4;
        models[s].nglay = 1;
        models[s].layall = 9;
    }
    EXPECT_EQ(mfitmodelcheck(), "");
    models[2].layall = 8;
    EXPECT_EQ(mfitmodelcheck(), "Error->layall is not same ");
    models[2].nglay = 2;
    // Slot 2 now differs in both nglay and layall, and nglay is the one named.
    EXPECT_EQ(mfitmodelcheck(), "Error->nglay is not same ");
    models[1].nlay = 3; // the first slot that differs is reported
    EXPECT_EQ(mfitmodelcheck(), "Error->nlay is not same ");
    ndata = 1; // slots beyond the loaded ones play no part
    EXPECT_EQ(mfitmodelcheck(), "");
}

TEST_F(fitchecks, StackCheckRefusesAnEmptyOrUnbuildableStackOfAnyActiveSlot) {
    makefilm(0, 50, 3, 8.9);
    makefilm(1, 50, 3, 8.9);
    ndata = 2;
    EXPECT_EQ(stackcheck(true), "");

    models[0].nlay = 0; // what a failed load or All Clear leaves
    EXPECT_EQ(stackcheck(false), "--->Error no layer stack in File 1 ");

    makefilm(0, 50, 3, 8.9);
    models[1].inlay[1].typ = "G";
    models[1].inlay[1].kind = KIND_HEAD;
    models[1].inlay[1].gcnt = 1;
    models[1].inlay[1].rept = MAX_LAYALL; // unrolls past the stack's room
    EXPECT_EQ(stackcheck(false), "") << "Fit works on the current slot only";
    // With true, every slot below ndata is tried. The failed build leaves that slot's layall at 0,
    // and the message starts with "--->".
    std::string text = stackcheck(true);
    EXPECT_NE(text, "");
    EXPECT_EQ(text.rfind("--->", 0), 0u) << text;
    EXPECT_EQ(models[1].layall, 0);
}

TEST_F(fitchecks, TemplateSlotCountsAsLoadedWhileNoSlotIsCounted) {
    EXPECT_FALSE(slotloaded(0));
    models[0].nlay = 3; // Template read slot 0 without counting it
    EXPECT_TRUE(slotloaded(0));
    EXPECT_FALSE(slotloaded(1));
    ndata = 2;
    models[0].nlay = 0;
    // Once slots are counted, every slot below ndata counts as loaded, whatever its nlay.
    EXPECT_TRUE(slotloaded(1));
    EXPECT_FALSE(slotloaded(2));
}

TEST_F(fitchecks, RecovRestoresTheStartValuesEachTimeAndNothingBeforeAFit) {
    makefilm(0, 50, 3, 8.9);
    models[0].inlay[1].thick = 55;
    models[0].inlay[1].fitflag[1] = 1;
    // Before any fit there are no start values, so the thickness stays as set.
    EXPECT_FALSE(recovstart());
    EXPECT_EQ(models[0].inlay[1].thick, 55);

    ASSERT_GE(runLMfit(&NP), 0);
    ASSERT_NEAR(models[0].inlay[1].thick, 50, 0.01);
    for (int round = 0; round < 2; round++) {
        // Done twice, to show that a restore keeps the start values rather than using them up; NP
        // and fitpar come back too.
        ASSERT_TRUE(recovstart());
        EXPECT_EQ(models[0].inlay[1].thick, 55);
        EXPECT_EQ(NP, 1);
        EXPECT_EQ(fitpar[0], 55);
    }
}

} // namespace
