// FT with inputs at the edges of the double range: every result is finite
// where its formula's value is, and otherwise the run is refused by the
// name of the value, with nothing left for Save FT to write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "fourier/fringe.h"
#include "fourier/ftcommands.h"
#include "fourier/ftdata.h"
#include "fourier/ftreader.h"
#include "fourier/transforms.h"
#include "ftfixture.h"
#include "model/records.h"

namespace {

bool finite(const double* v, int n) {
    return std::all_of(v, v + n, [](double x) { return std::isfinite(x); });
}

class FtRange : public ::testing::Test {
  protected:
    void SetUp() override {
        freshft();
        ftset.qarea = 0;
        film = makefilm(300, 200);
    }
    // The film read at lamda as the load commands read it, after the last
    // run is dropped.
    int load(double lamda) {
        ftset.ftdone = 0;
        return readtext(dir, curvetext(film.theta, film.I, 1.54, 0, 0), 0, 0, lamda, msg);
    }
    // The film read at lamda, and FT with the given options and edits.
    int run(double lamda, int qcmode, int fringetype, int transform, const ftedits& edits) {
        ftset.qcmode = 0;
        if (load(lamda) != FT_OK) return -1;
        ftset.qcmode = qcmode;
        ftset.fringetype = fringetype;
        ftset.transform = transform;
        shown = ftshown{};
        return ftcommand(edits, shown);
    }
    TempDir dir;
    filmcurve film;
    ftshown shown;
    char msg[MSG_LEN] = "";
};

TEST_F(FtRange, ExtremeInputsGiveFiniteResultsOrARefusalThatNamesTheValue) {
    const std::string dmax = "1.7976931348623157e308";
    struct extreme {
        const char* what;
        double lamda;
        int qcmode, fringetype, transform;
        ftedits edits;
        const char* status; // null: the run succeeds
    };
    const extreme cases[] = {
        {"wavelet of a tiny d_max", 1.54, 1, 0, 1, {"", "", "0.03", "1e-160", "200"}, nullptr},
        {"wavelet of a d_max whose widths underflow",
         1.54,
         1,
         0,
         1,
         {"", "", "0.03", "4.9e-324", "200"},
         nullptr},
        {"DFT whose phases leave the range", 0.1, 1, 0, 0, {"", "", "0.5", dmax, "1"}, nullptr},
        {"wavelet whose phases leave the range", 0.1, 1, 0, 1, {"", "", "0.5", dmax, "1"}, nullptr},
        {"thickness grid beyond the range",
         1.54,
         1,
         0,
         0,
         {"", "", "0.03", dmax, "3"},
         "--->Error d_max=1.79769e+308 out of range"},
        {"R*Q^4 at a tiny wavelength",
         1e-160,
         1,
         0,
         0,
         {"", "", "0.03", "1000", "200"},
         "--->Error fringe out of range"},
        {"pre-fit at a tiny wavelength",
         1e-160,
         1,
         1,
         0,
         {"", "", "0.03", "1000", "200"},
         "--->Error fringe out of range"},
    };
    for (const extreme& c : cases) {
        SCOPED_TRACE(c.what);
        const int result = run(c.lamda, c.qcmode, c.fringetype, c.transform, c.edits);
        const int nbin = static_cast<int>(ftset.Bin_No);
        if (c.status != nullptr) {
            EXPECT_EQ(result, FT_REFUSED);
            EXPECT_EQ(shown.status, c.status);
            EXPECT_EQ(ftset.ftdone, 0);
            EXPECT_FALSE(shown.prefit);
            std::string said = "untouched";
            EXPECT_EQ(ftsave(said), FT_NOTHING);
            EXPECT_EQ(said, "untouched");
            continue;
        }
        ASSERT_EQ(result, FT_OK) << shown.status;
        EXPECT_EQ(ftset.ftdone, 1);
        EXPECT_TRUE(finite(ftset.fringe, ftset.npt));
        EXPECT_TRUE(finite(ftset.dgrid, nbin));
        EXPECT_TRUE(finite(ftset.ftamp, nbin));
        for (const double* row : ftset.wavamp)
            EXPECT_TRUE(finite(row, nbin));
        std::string said;
        EXPECT_EQ(ftsave(said), FT_OK) << said;
    }
}

// Corrected q beyond the square's range: q' = sqrt(q^2 - qc^2) itself fits.
TEST_F(FtRange, CorrectedQOfATinyWavelengthIsFinite) {
    ASSERT_EQ(load(1e-160), FT_OK);
    ftset.q_critical = 0.03;
    ftwindow();
    for (int i = 0; i < ftset.npt; ++i) {
        ASSERT_TRUE(std::isfinite(ftset.qcor[i])) << i;
        EXPECT_NEAR(ftset.qcor[i] / ftset.q[i], 1, 1e-15);
    }
}

// A term of the sum whose fringe times width leaves the range, though the
// amplitude fits: the only term is 1e308 exp(-i q' d).
TEST_F(FtRange, AmplitudeFitsThoughATermsProductDoesNot) {
    ftset.npt = 3;
    const double qcor[] = {1, 3, 5}, fringe[] = {1e308, 0, 0};
    std::copy(qcor, qcor + 3, ftset.qcor);
    std::copy(fringe, fringe + 3, ftset.fringe);
    ftset.istart = 0;
    ftset.nwin = 2;
    ftset.d_max = 10;
    ftset.Bin_No = 5;
    ftset.dstep = ftset.dfirst = 2;
    DFTcalc(msg);
    for (int b = 0; b < 5; ++b)
        EXPECT_NEAR(ftset.ftamp[b] / 1e308, 1, 1e-15) << b;
}

// The last guard: whatever a run left, Save FT writes no value that is not
// a number, and an FT file already there keeps its bytes.
TEST_F(FtRange, SaveWritesNoValueThatIsNotANumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct spoiled {
        const char* what;
        int transform;
        double* value;
        double bad;
    };
    const spoiled cases[] = {
        {"DFT amplitude", 0, &ftset.ftamp[7], nan},
        {"wavelet amplitude", 1, &ftset.wavamp[2][199], -nan},
        {"thickness", 0, &ftset.dgrid[0], inf},
        {"delta", 0, &ftset.delta, inf},
        {"I0", 1, &ftset.I0, -inf},
    };
    for (const spoiled& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(run(1.54, 1, 0, c.transform, {"", "", "0.03", "1000", "200"}), FT_OK);
        const std::string name = dir.write("curve.FT", "kept");
        *c.value = c.bad;
        std::string said;
        EXPECT_EQ(ftsave(said), FT_REFUSED);
        EXPECT_EQ(said, "--->Error a value to save is not a number ");
        EXPECT_EQ(readbytes(name), "kept");
    }
}

} // namespace
