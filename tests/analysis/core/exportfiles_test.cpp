/*
 * Runs the export functions on slot 0 and compares the files they write byte for byte. Each
 * function writes one CR LF line per point and returns EXPORT_OK. A missing folder, an empty slot
 * or a non-finite value is refused with its own code, which exportmsg, given the system reason,
 * turns into status text. The fixture's three points print exactly. Tests that need a model build
 * one with makefilm, and the reference and profile tests recompute their expected values
 * afterwards with calcRF and calcprof.
 */
#include "analysis/exportfiles.h"

#include "model/datafile.h"
#include "model/fresnel.h"
#include "model/profile.h"
#include "model/slots.h"
#include "tests/fit/drvfilm.h"
#include "tests/model/testfiles.h"
#include "tests/platform/writefaults.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Slot 0 with three points whose values print exactly.
class exportfixture : public ::testing::Test {
  protected:
    // freshglobals runs first, so no slot or flag from another test leaks in.
    void SetUp() override {
        freshglobals();
        data& d = datasets[0];
        d.npt = 3;
        const double x[] = {0.1, 0.25, 3.5}, I[] = {1000, 12.5, 0.03125},
                     Ical[] = {900, 25, 0.0625}, IRF[] = {2000, 50, 0.25};
        for (int j = 0; j < 3; j++) {
            d.x[j] = x[j];
            d.I[j] = I[j];
            d.Ical[j] = Ical[j];
            d.IRF[j] = IRF[j];
        }
    }
    TempDir dir;
};

// x prints with %f and intensities with %e, separated by two spaces; the datafit case asks for the
// plain view.
TEST_F(exportfixture, CurvesAreWrittenByteForByteWithCrLf) {
    struct {
        const char* name;
        int (*save)(int, const std::string&, std::string*);
        const char* bytes;
    } cases[] = {
        {"data.dat", savedata,
         "0.100000  1.000000e+03\r\n0.250000  1.250000e+01\r\n3.500000  3.125000e-02\r\n"},
        {"fit.dat", savefit,
         "0.100000  9.000000e+02\r\n0.250000  2.500000e+01\r\n3.500000  6.250000e-02\r\n"},
        {"datafit.dat",
         [](int s, const std::string& p, std::string* why) {
             return savedatafit(s, false, p, why);
         },
         "0.100000  1.000000e+03  9.000000e+02\r\n0.250000  1.250000e+01  2.500000e+01\r\n"
         "3.500000  3.125000e-02  6.250000e-02\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.save(0, dir.path() + c.name, nullptr), EXPORT_OK) << c.name;
        EXPECT_EQ(readbytes(dir.path() + c.name), c.bytes) << c.name;
    }
}

TEST_F(exportfixture, ExportReadsBackAsLinearData) {
    ASSERT_EQ(savedata(0, dir.path() + "back.dat"), EXPORT_OK);
    data& d = datasets[1];
    d.fname = dir.path() + "back.dat";
    d.linlog = 0;
    d.lamda = 1.5406;
    models[1].simfit = 1;
    char msg[MSG_LEN];
    ASSERT_EQ(readdata(1, msg), DATA_OK) << msg;
    ASSERT_EQ(d.npt, 3);
    for (int j = 0; j < 3; j++) {
        EXPECT_DOUBLE_EQ(d.x[j], datasets[0].x[j]);
        EXPECT_NEAR(d.I[j] / datasets[0].I[j], 1, 1e-6);
    }
}

TEST_F(exportfixture, ReferenceViewDividesByAFreshReferenceNeverByZero) {
    makefilm(0, 50, 3, 8.9);
    data& d = datasets[0];
    for (int j = 0; j < d.npt; j++)
        d.IRF[j] = 0; // the box was checked after the last plot
    std::string path = dir.path() + "rf.dat";
    // With every IRF at zero, the file still holds no inf or nan, so the export works out its own
    // reference. calcRF, run afterwards, yields the values of the file's first line.
    ASSERT_EQ(savedatafit(0, true, path), EXPORT_OK);
    std::string text = readbytes(path);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    char msg[MSG_LEN];
    calcRF(0, msg);
    char line[100];
    std::snprintf(line, sizeof line, "%f  %e  %e\r\n", d.x[0], d.I[0] / d.IRF[0],
                  d.Ical[0] / d.IRF[0]);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), line);
}

TEST_F(exportfixture, ProfileIsTheFreshProfileOfTheSlot) {
    makefilm(1, 50, 3, 8.9);
    calcprof(0); // what Chart2 may show: another slot's profile
    std::string path = dir.path() + "prof.dat";
    // saveprofile computes slot 1's profile itself instead of writing what profz and profrho held;
    // its columns are separated by three spaces.
    ASSERT_EQ(saveprofile(1, path), EXPORT_OK);
    int n = calcprof(1);
    std::string want;
    for (int j = 0; j < n; j++) {
        char line[100];
        std::snprintf(line, sizeof line, "%f   %f\r\n", profz[j], profrho[j]);
        want += line;
    }
    EXPECT_EQ(readbytes(path), want);
}

TEST_F(exportfixture, RefusedExportsLeaveNoFileAndTellWhy) {
    std::string missing = dir.path() + "nofolder/out.dat";
    std::string reason;
    EXPECT_EQ(savedata(0, missing, &reason), EXPORT_NOFILE);
    EXPECT_EQ(exportmsg(EXPORT_NOFILE, missing, reason),
              "--->Error write file " + missing + because(ENOENT));

    std::string empty = dir.path() + "empty.dat";
    EXPECT_EQ(savefit(2, empty), EXPORT_EMPTY);
    EXPECT_EQ(saveprofile(2, empty), EXPORT_EMPTY);
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_EQ(exportmsg(EXPORT_EMPTY, empty), "--->Error nothing to save in this data set ");

    std::string old = dir.write("old.dat", "kept\r\n");
    datasets[0].Ical[1] = std::nan("");
    // A NaN in Ical is refused, and the existing file keeps its bytes.
    EXPECT_EQ(savefit(0, old), EXPORT_NOTFINITE);
    EXPECT_EQ(readbytes(old), "kept\r\n");
    EXPECT_EQ(exportmsg(EXPORT_NOTFINITE, old), "--->Error a value to save is not a number ");
}

} // namespace
