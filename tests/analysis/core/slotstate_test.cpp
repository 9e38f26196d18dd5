// The slots' counters and All Clear's emptying of the counted slots.
#include "analysis/slotstate.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fit/fitglobals.h"
#include "model/slots.h"
#include "tests/joiner/tempfolder.h"

TEST(clearslots, EmptiesTheCountedSlotsAndKeepsTheirOtherFields) {
    initglobals();
    for (int k = 0; k < 3; ++k) {
        models[k].nlay = 4;
        models[k].nglay = 1;
        models[k].layall = 7;
        datasets[k].npt = 5;
        fitstart[k] = 2;
        fitnum[k] = 3;
    }
    models[3].nlay = 9; // beyond ndata: not a counted slot
    // Slots 0 to 2 are filled, but ndata 2 counts only 0 and 1. Their layer counts go to zero
    // while npt stays, and slots 2 and 3 keep nlay. ndata, curdata, npar0 and every fitstart and
    // fitnum up to MAX_FILE return to zero.
    ndata = 2;
    curdata = 1;
    npar0 = 4;
    clearslots();
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(0, models[k].nlay);
        EXPECT_EQ(0, models[k].nglay);
        EXPECT_EQ(0, models[k].layall);
        EXPECT_EQ(5, datasets[k].npt);
    }
    EXPECT_EQ(4, models[2].nlay);
    EXPECT_EQ(9, models[3].nlay);
    EXPECT_EQ(0, ndata);
    EXPECT_EQ(0, curdata);
    EXPECT_EQ(0, npar0);
    for (int k = 0; k < MAX_FILE; ++k) {
        EXPECT_EQ(0, fitstart[k]);
        EXPECT_EQ(0, fitnum[k]);
    }
    // Resets the globals so the filled slots do not reach later tests.
    initglobals();
}

// Save Param's core: a slot the writer refuses creates no file, and the text
// names the line.
TEST(saveslot, ALineTheWriterRefusesCreatesNoFile) {
    initglobals();
    const tempfolder tmp;
    const std::string path = tmp.path() + "refused.par";
    const struct {
        std::string fname;
        const char* text;
    } cases[] = {
        {"/data/" + std::string(100, 'n') + ".dat",
         "--->Error param line 9 too long to write (99 bytes max)"},
        {"/data/films/", "--->Error param line 9 names no data file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fname);
        datasets[2].fname = c.fname;
        char msg[MSG_LEN] = "";
        EXPECT_EQ(1, checkslot(2, msg));
        EXPECT_EQ(c.text, std::string(msg));
        EXPECT_EQ(c.text, saveslot(2, path));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    datasets[0].fname = "/data/film.dat";
    char msg[MSG_LEN] = "";
    // A plain data file name passes with 0.
    EXPECT_EQ(0, checkslot(0, msg));
    initglobals();
}
