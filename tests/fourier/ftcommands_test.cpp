// The FT and Save FT command cores on a film of known thickness.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "fourier/ftcommands.h"
#include "fourier/ftdata.h"
#include "fourier/ftfile.h"
#include "fourier/ftreader.h"
#include "ftfixture.h"
#include "model/records.h"
#include "platform/convert.h"
#include "platform/paths.h"
#include "platform/textutil.h"
#include "tests/platform/sizelimit.h"

namespace {

// Each test starts from a 300 A film read as theta with linear intensity. The settings are the
// automatic window (qarea 0), critical q from the fit (qcmode 0), the DFT (transform 0) and
// fringetype 1, the form that runs the pre-fit.
class FtCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        freshft();
        ftset.qarea = 0;
        ftset.qcmode = 0;
        ftset.transform = 0;
        ftset.fringetype = 1;
        film = makefilm(300);
        ASSERT_EQ(readtext(dir, curvetext(film.theta, film.I, film.lamda, 0, 0), 0, 0, 1.54, msg),
                  FT_OK);
    }
    int run() {
        // shown is cleared before each run, so a field set by an earlier run cannot satisfy a
        // later check.
        shown = ftshown{};
        return ftcommand(edits, shown);
    }
    // Gives the index of the largest DFT amplitude among the first 200 bins, the default Bin_No
    // edit.
    int peakbin() const { return std::max_element(ftset.ftamp, ftset.ftamp + 200) - ftset.ftamp; }
    TempDir dir;
    filmcurve film;
    // The fields are, in order, q_min, q_max, critical q, d_max and Bin_No. The first three are
    // blank because the automatic modes do not read them.
    ftedits edits{"", "", "", "1000", "200"};
    ftshown shown;
    char msg[MSG_LEN] = "";
};

TEST_F(FtCommand, FresnelFringeOfAFilmPeaksAtItsThickness) {
    ASSERT_EQ(run(), FT_OK);
    EXPECT_EQ(std::string(shown.status).substr(0, 5), "-->OK") << shown.status;
    EXPECT_EQ(ftset.ftdone, 1);
    EXPECT_TRUE(shown.window);
    EXPECT_EQ(shown.qmin, formatstr("%.8f", ftset.qfirst));
    EXPECT_EQ(shown.qmax, formatstr("%.8f", ftset.qlast));
    EXPECT_TRUE(shown.critical);
    // 17.7715 is 4 pi sqrt(2), so this is qc = 4 pi sqrt(2 delta) / lamda.
    EXPECT_EQ(shown.qcritical, formatstr("%.8f", std::sqrt(ftset.delta) * 17.7715 / 1.54));
    EXPECT_TRUE(shown.prefit);
    EXPECT_EQ(shown.dens, formatstr("%.3f", ftset.delta * 0.8228e6 / (1.54 * 1.54)));
    EXPECT_EQ(shown.rough, formatstr("%.3f", ftset.rough));
    // With d_max 1000 and 200 bins the step is 5 A, and dgrid[b] is (b + 1) times the step. A film
    // of 300 A therefore peaks exactly at bin 59.
    EXPECT_EQ(ftset.dgrid[peakbin()], 300);
}

// A Manual critical q stays as typed, run after run; delta follows from it.
TEST_F(FtCommand, ManualCriticalQIsLeftAsTyped) {
    ftset.qcmode = 1;
    ftset.fringetype = 0;
    edits.qcritical = "0.03";
    for (int runs = 0; runs < 3; ++runs) {
        ASSERT_EQ(run(), FT_OK);
        EXPECT_EQ(shown.status, "--->OK");
        EXPECT_EQ(ftset.q_critical, 0.03);
        // 0.07958 is about 1 / (4 pi), so delta = (lamda qc / 4 pi)^2 / 2 inverts the qc formula;
        // qc 0.03 at 1.54 gives about 6.76e-6.
        EXPECT_EQ(ftset.delta, std::pow(0.07958 * 1.54 * 0.03, 2) * 0.5);
        EXPECT_FALSE(shown.critical);
        EXPECT_FALSE(shown.prefit);
    }
    // With the pre-fit in Manual mode, the typed qc still holds, because the pre-fit keeps delta
    // fixed in that mode.
    ftset.fringetype = 1;
    ASSERT_EQ(run(), FT_OK);
    EXPECT_EQ(ftset.q_critical, 0.03);
    EXPECT_FALSE(shown.critical);
}

TEST_F(FtCommand, ManualWindowIsReadFromTheEdits) {
    ftset.qarea = 1;
    edits.qmin = "0.1";
    edits.qmax = "0.3";
    ASSERT_EQ(run(), FT_OK);
    EXPECT_FALSE(shown.window);
    EXPECT_EQ(ftset.q_min, 0.1);
    EXPECT_EQ(ftset.q_max, 0.3);
    // The window runs from the first q at or above q_min to the last q below q_max; the neighbours
    // just outside it on each side confirm both ends.
    EXPECT_GE(ftset.q[ftset.istart], 0.1);
    EXPECT_LT(ftset.q[ftset.istart - 1], 0.1);
    EXPECT_LT(ftset.q[ftset.iend], 0.3);
    EXPECT_GE(ftset.q[ftset.iend + 1], 0.3);
}

// A run refused, or stopped by a text that does not convert, changes nothing
// in the record, the window and the background it had computed included, so
// Save FT writes the last accepted run byte for byte.
TEST_F(FtCommand, RefusedOrStoppedRunLeavesTheRecordAsTheLastAcceptedRun) {
    struct stop {
        const char* what;
        int qarea, qcmode, fringetype, transform;
        int npt; // of the record before the stopped run; -1: as loaded
        ftedits edits;
        const char* status; // nullptr: the run ends in EConvertError
    };
    const char* const window = "--->Error, fewer than two points in the q window";
    const char* const binno = "--->Error, Bin_No must be 1 to 2000";
    const stop cases[] = {
        {"one point", 0, 0, 1, 0, 1, {"", "", "", "1000", "200"}, window},
        {"no point", 0, 1, 0, 1, 0, {"", "", "0.035", "1000", "200"}, window},
        {"empty window", 1, 1, 1, 0, -1, {"0.5", "0.6", "0.035", "1000", "200"}, window},
        {"window of point 0", 1, 0, 0, 0, -1, {"0", "0.0001", "", "1000", "200"}, window},
        {"no bin after a pre-fit", 0, 0, 1, 0, -1, {"", "", "", "1000", "0"}, binno},
        {"negative bins", 1, 1, 1, 1, -1, {"0.06", "0.35", "0.035", "1000", "-5"}, binno},
        {"too many bins", 0, 1, 0, 0, -1, {"", "", "0.035", "1000", "2001"}, binno},
        {"no range", 0, 0, 1, 1, -1, {"", "", "", "0", "200"}, "--->Error, d_max must be above 0"},
        {"range beyond the doubles",
         1,
         0,
         1,
         0,
         -1,
         {"0.06", "0.35", "", "1.7976931348623157e308", "3"},
         "--->Error d_max=1.79769e+308 out of range"},
        {"Bin_No 2OO after a Manual run",
         1,
         1,
         1,
         0,
         -1,
         {"0.06", "0.35", "0.035", "1000", "2OO"},
         nullptr},
        {"d_max not a number", 0, 1, 0, 1, -1, {"", "", "0.035", "1e3x", "200"}, nullptr},
        {"critical q not a number",
         1,
         1,
         1,
         0,
         -1,
         {"0.06", "0.35", "0.O3", "1000", "200"},
         nullptr},
        {"q_max not a number", 1, 0, 1, 0, -1, {"0.06", "O.35", "", "1000", "200"}, nullptr},
    };
    // The cases with an npt of 0 or 1 shrink the record, so the loaded count is put back before
    // each case's accepted run.
    const int loaded = ftset.npt;
    // static keeps the FTdata copy, which holds whole curves and the wavelet table, off the stack.
    static FTdata before;
    for (const stop& c : cases) {
        SCOPED_TRACE(c.what);
        ftset.npt = loaded;
        ftset.qarea = c.qarea;
        ftset.qcmode = c.qcmode;
        ftset.fringetype = c.fringetype;
        ftset.transform = c.transform;
        // A Manual-window run and its saved file form the baseline. The file is removed so that
        // the save after the stopped run must write it anew.
        edits = ftedits{"0.05", "0.4", "0.03", "1000", "200"};
        ASSERT_EQ(run(), FT_OK);
        std::string name;
        ASSERT_EQ(ftsave(name), FT_OK);
        const std::string accepted = readbytes(name);
        std::filesystem::remove(name);

        // The point count is lowered only after the accepted run, so it is the stopped run whose
        // window finds too few points.
        if (c.npt >= 0) ftset.npt = c.npt;
        before = ftset;
        edits = c.edits;
        if (c.status) {
            EXPECT_EQ(run(), FT_REFUSED);
            EXPECT_EQ(shown.status, c.status);
        } else {
            EXPECT_THROW(run(), EConvertError);
        }
        // The record's == compares every field bit for bit, so even a recomputed value that
        // differs only in the sign of a zero would fail here.
        EXPECT_TRUE(ftset == before);
        std::string said;
        ASSERT_EQ(ftsave(said), FT_OK);
        EXPECT_EQ(said, name);
        EXPECT_EQ(readbytes(name), accepted);
    }
}

// The first bin where a and b differ in their bits, or -1.
int firstdiff(const double* a, const double* b, int n) {
    // memcmp compares bits: two NaNs with the same bits count as equal, while -0 and 0 differ.
    for (int i = 0; i < n; ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(double)) != 0) return i;
    return -1;
}

// A run refused after its transform (the grid's last bin is beyond the double
// range, and so is the phase of its amplitude) leaves what the last accepted
// run left: a wavelet run after it shows that run's DFT, and the background
// the next run starts from and Save FT writes is that run's.
TEST_F(FtCommand, RefusedRunLeavesTheLastAcceptedRunsResults) {
    struct refused {
        const char* what;
        int qcmode, fringetype, transform;
    };
    const refused cases[] = {
        {"DFT of R*Q^4 with a Manual critical q", 1, 0, 0},
        {"DFT after a pre-fit in Fit mode", 0, 1, 0},
        {"wavelet after a pre-fit with a Manual critical q", 1, 1, 1},
    };
    static FTdata accepted;
    for (const refused& c : cases) {
        SCOPED_TRACE(c.what);
        ftset.qcmode = 0;
        ftset.fringetype = 1;
        edits = ftedits{"", "", "", "1000", "200"};
        // A wavelet run followed by a DFT run means wavamp and ftamp both hold accepted results
        // before the refused run.
        ftset.transform = 1;
        ASSERT_EQ(run(), FT_OK);
        ftset.transform = 0;
        ASSERT_EQ(run(), FT_OK);

        ftset.qcmode = c.qcmode;
        ftset.fringetype = c.fringetype;
        ftset.transform = c.transform;
        accepted = ftset;
        // d_max at the largest double with 3 bins passes the Bin_No and d_max checks. The grid's
        // last bin then leaves the range, so the refusal comes only after the transform has run.
        edits = ftedits{"", "", "0.03", "1.7976931348623157e308", "3"};
        ASSERT_EQ(run(), FT_REFUSED);
        EXPECT_EQ(shown.status, "--->Error d_max=1.79769e+308 out of range");
        EXPECT_TRUE(ftset == accepted);

        ftset.qcmode = 0;
        ftset.fringetype = 0;
        ftset.transform = 1;
        edits = ftedits{"", "", "", "1000", "200"};
        ASSERT_EQ(run(), FT_OK);
        // The wavelet run leaves ftamp to the accepted DFT, so matching bits show that the refused
        // run wrote none of its own. The critical q shown and the background saved are likewise
        // the accepted record's.
        EXPECT_EQ(firstdiff(ftset.ftamp, accepted.ftamp, MAX_DATA), -1);
        EXPECT_EQ(shown.qcritical, formatstr("%.8f", accepted.q_critical));
        std::string said;
        ASSERT_EQ(ftsave(said), FT_OK);
        const std::string text = readbytes(said);
        EXPECT_NE(text.find(formatstr(" rough(A)  = %.3f  \r\n", accepted.rough)),
                  std::string::npos);
        EXPECT_NE(text.find(formatstr(" delta     = %e  \r\n", accepted.delta)), std::string::npos);
    }
}

TEST_F(FtCommand, GridOfTheBinsAndTheWaveletRun) {
    edits.dmax = "500";
    edits.binno = "2000";
    ASSERT_EQ(run(), FT_OK);
    EXPECT_EQ(ftset.Bin_No, 2000);
    // dstep is d_max / Bin_No = 500 / 2000 = 0.25, so the grid runs from 0.25 to 500.
    EXPECT_EQ(ftset.dstep, 0.25);
    EXPECT_EQ(ftset.dgrid[0], 0.25);
    EXPECT_EQ(ftset.dgrid[1999], 500);
    ftset.transform = 1;
    edits = ftedits{"", "", "", "1000", "200"};
    ASSERT_EQ(run(), FT_OK);
    EXPECT_EQ(ftset.fttransform, 1);
    // Bin 59 is d 300 on the default 5 A grid, the film's thickness.
    EXPECT_GT(ftset.wavamp[0][59], 0);
}

// The table written is that of the run made, whatever the page shows since.
TEST_F(FtCommand, SaveWritesTheRunBesideTheDataFile) {
    ASSERT_EQ(run(), FT_OK);
    ftset.transform = 1;
    std::string said;
    ASSERT_EQ(ftsave(said), FT_OK);
    EXPECT_EQ(said, dir.path() + "curve.FT");
    const std::string text = readbytes(said);
    const size_t table = text.find("    d(A)        Int(FT)  \r\n");
    ASSERT_NE(table, std::string::npos);
    // 27 is the length of the table heading line, CR LF included.
    const std::string rows = text.substr(table + 27);
    // 200 rows for 200 bins, the first at d 5.00.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 200);
    EXPECT_EQ(rows.substr(0, 14), "        5.00  ");

    ftset.transform = 0;
    // The table follows fttransform, the transform of the run made, not the transform option.
    // Setting it to 1 selects the wavelet table, which omits bin 0: 199 rows starting at d 10.00.
    ftset.fttransform = 1;
    ASSERT_EQ(ftsave(said), FT_OK);
    const std::string wtext = readbytes(said);
    const std::string wrows = wtext.substr(wtext.find("Int(FT)  \r\n") + 11);
    EXPECT_EQ(std::count(wrows.begin(), wrows.end(), '\n'), 199);
    EXPECT_EQ(wrows.substr(0, 14), "       10.00  ");
}

TEST_F(FtCommand, SaveRefusesWhatWouldLoseOrNotReachAFile) {
    ASSERT_EQ(run(), FT_OK);
    std::string said;
    const std::string data = ftset.fname;

    // A data file already named .FT would map onto itself, so the save is refused rather than
    // overwrite it.
    ftset.fname = dir.path() + "film.FT";
    EXPECT_EQ(ftsave(said), FT_REFUSED);
    EXPECT_EQ(said, "--->Error, the FT file would replace the data file " + dir.path() + "film.FT");

    ftset.fname = dir.path() + "none/film.dat";
    EXPECT_EQ(ftsave(said), FT_REFUSED);
    EXPECT_EQ(said,
              "--->Error, cant create " + dir.path() + "none/film.FT (No such file or directory)");

    // /dev/full accepts the open but fails the write, which is reported as not writing all of the
    // file.
    std::filesystem::create_symlink("/dev/full", dir.path() + "full.FT");
    ftset.fname = dir.path() + "full.dat";
    EXPECT_EQ(ftsave(said), FT_REFUSED);
    EXPECT_EQ(said,
              "--->Error, cant write all of " + dir.path() + "full.FT (No space left on device)");
}

// The disk refusing the rest of the table costs the FT file of an earlier run nothing.
TEST_F(FtCommand, SaveThatFailsPartWayKeepsTheOldFile) {
    ASSERT_EQ(run(), FT_OK);
    const std::string name = ftfilename(ftset.fname);
    dir.write(extractfilename(name), "an earlier run\r\n");
    const std::vector<std::string> before = namesin(dir.path());
    std::string said;
    // withsizelimit caps the file size at 100 bytes, so the table cannot be completed. The old
    // file keeps its bytes and the folder its list of names, so the failed save leaves no extra
    // file behind.
    EXPECT_EQ(withsizelimit(100, [&] { return ftsave(said); }), FT_REFUSED);
    EXPECT_EQ(said, "--->Error, cant write all of " + name + " (File too large)");
    EXPECT_EQ(readbytes(name), "an earlier run\r\n");
    EXPECT_EQ(namesin(dir.path()), before);
}

} // namespace
