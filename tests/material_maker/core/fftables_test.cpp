/*
 * Tests the scattering factor lookups for the NIST, Henke and Sasaki table sets: each takes a
 * symbol, Z and a wavelength, fills f1 and f2 and returns a status. NIST and Henke files list
 * energies in eV after one header line, turned into wavelengths through HC. Sasaki files list
 * wavelengths after two header lines and give f', so f1 is Z plus f'. Values between two lines are
 * interpolated linearly in wavelength. The tests pin the range ends, edges listed twice, table
 * order, overflowing spans, the 3000-line limit and the status texts.
 */
#include "material_maker/fftables.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixturetables.h"
#include "material_maker/divide.h"
#include "platform/convert.h"
#include "platform/textutil.h"
#include "tempfolder.h"

namespace {

using fftables = fixturetables;

using lookupfn = int (*)(const std::string&, int, double, double&, double&);

// Turns eV into Å by λ = HC / E, so the 1000 eV line lies near 12.4 Å.
constexpr double HC = 12398.42;

struct tablecase {
    const char* name;
    lookupfn lookup;
    double firstlambda, lastlambda; // wavelengths of the first and the last data line
    // The expected f1 and f2 at the first and the last data line.
    double firstf1, firstf2, lastf1, lastf2;
};

// The Si fixture of each set; the Sasaki f1 is Z + f'.
const tablecase sitables[] = {
    {"NIST", nistff, HC / 1000, HC / 20000, 8.0, 9.0, 14.1, 0.06},
    {"Henke", henkeff, HC / 2000, HC / 30000, 12.0, 3.0, 14.05, 0.02},
    {"Sasaki", sasakiff, 0.5, 2.0, 14.05, 0.03, 14.10, 0.60},
};

TEST_F(fftables, BothEndsOfTheRangeGiveTheirLinesValues) {
    for (const tablecase& t : sitables) {
        SCOPED_TRACE(t.name);
        double f1 = -1, f2 = -1;
        EXPECT_EQ(FF_OK, t.lookup("Si", 14, t.firstlambda, f1, f2));
        EXPECT_DOUBLE_EQ(t.firstf1, f1);
        EXPECT_DOUBLE_EQ(t.firstf2, f2);
        EXPECT_EQ(FF_OK, t.lookup("Si", 14, t.lastlambda, f1, f2));
        EXPECT_DOUBLE_EQ(t.lastf1, f1);
        EXPECT_DOUBLE_EQ(t.lastf2, f2);
    }
}

TEST_F(fftables, JustOutsideTheRangeIsStatusTwoWithZeros) {
    for (const tablecase& t : sitables) {
        SCOPED_TRACE(t.name);
        // Scaling by 1 ± 1e-12 steps just past each end, whichever way the file orders its lines.
        const double below = std::min(t.firstlambda, t.lastlambda) * (1 - 1e-12);
        const double above = std::max(t.firstlambda, t.lastlambda) * (1 + 1e-12);
        for (double lambda : {below, above}) {
            double f1 = -1, f2 = -1;
            EXPECT_EQ(FF_OUTSIDE, t.lookup("Si", 14, lambda, f1, f2));
            EXPECT_EQ(0, f1);
            EXPECT_EQ(0, f2);
        }
    }
}

TEST_F(fftables, MissingFileIsStatusOneForEverySet) {
    for (const tablecase& t : sitables) {
        double f1 = -1, f2 = -1;
        // Ne has no table in any set, so all three return FF_NOFILE with zeros.
        EXPECT_EQ(FF_NOFILE, t.lookup("Ne", 10, 1.54, f1, f2)) << t.name;
        EXPECT_EQ(0, f1);
        EXPECT_EQ(0, f2);
    }
}

TEST_F(fftables, InterpolatesBetweenTheLinesThatEncloseLambda) {
    // 12398.42 / 1.54 eV lies between the 8000 and 10000 eV lines of the NIST fixture.
    const double l8000 = HC / 8000, l10000 = HC / 10000;
    // t is the fraction of the way from the 10000 eV line's wavelength to the 8000 eV line's.
    const double t = (1.54 - l10000) / (l8000 - l10000);
    double f1, f2;
    ASSERT_EQ(FF_OK, nistff("Si", 14, 1.54, f1, f2));
    EXPECT_NEAR(14.3 + (14.2 - 14.3) * t, f1, 1e-12);
    EXPECT_NEAR(0.25 + (0.4 - 0.25) * t, f2, 1e-12);
    EXPECT_NEAR(14.20316, f1, 5e-6);
}

TEST_F(fftables, SasakiFirstFactorIsZPlusFPrime) {
    double f1, f2;
    ASSERT_EQ(FF_OK, sasakiff("Si", 14, 1.2, f1, f2));
    EXPECT_NEAR(14 + 0.19, f1, 1e-12); // f' = 0.15 + (0.25 - 0.15) * 0.4
    EXPECT_NEAR(0.18, f2, 1e-12);
    // Z comes from the caller, not the file: 20 with the Si table gives 20 + f'.
    ASSERT_EQ(FF_OK, sasakiff("Si", 20, 1.2, f1, f2));
    EXPECT_NEAR(20 + 0.19, f1, 1e-12);
}

TEST_F(fftables, InterpolationFormsTheProductBeforeTheQuotient) {
    tempfolder tmp;
    tmp.write("Sasaki_Table/Si.fp", "h\nh\n1.0 0 0 0.15\n1.3 0 0 0.25\n");
    tabledir = tmp.path();
    // v_lo + (v_hi - v_lo) * (lambda - lambda_lo) / (lambda_hi - lambda_lo), left to right;
    // dividing first rounds the last bit the other way at this lambda.
    const double lambda = 1.2;
    const double expected = 0.15 + (0.25 - 0.15) * (lambda - 1.0) / (1.3 - 1.0);
    ASSERT_NE(expected, 0.15 + (0.25 - 0.15) * ((lambda - 1.0) / (1.3 - 1.0)));
    double f1, f2;
    ASSERT_EQ(FF_OK, sasakiff("Si", 14, lambda, f1, f2));
    // Exact equality, not a tolerance, because the last bit is what is being checked.
    EXPECT_EQ(expected, f2);
}

TEST_F(fftables, SymbolCaseDoesNotHideTheFile) {
    double f1, f2;
    // A lower-case symbol still finds the Si file.
    EXPECT_EQ(FF_OK, henkeff("si", 14, 1.54, f1, f2));
    EXPECT_NEAR(14.25114, f1, 5e-6);
}

TEST_F(fftables, SharedEdgeWavelengthTakesTheLongWavelengthLine) {
    // Fe's Henke fixture lists 7112 eV twice: 0.5 below the edge, 3.9 above.
    double f1 = -1, f2 = -1;
    // The exact edge wavelength returns FF_EDGE and takes the lower-energy line of the pair, the
    // one facing longer wavelengths.
    EXPECT_EQ(FF_EDGE, henkeff("Fe", 26, HC / 7112, f1, f2));
    EXPECT_EQ(23.0, f1);
    EXPECT_EQ(0.5, f2);
    EXPECT_EQ("--->Warning: λ on an edge, long-λ line taken", ffmessage(FF_EDGE));
    // Just beside the edge the interpolation runs on the ordinary segments.
    EXPECT_EQ(FF_OK, henkeff("Fe", 26, HC / 7112 * (1 + 1e-9), f1, f2));
    EXPECT_NEAR(0.5, f2, 1e-6);
    EXPECT_EQ(FF_OK, henkeff("Fe", 26, HC / 7112 * (1 - 1e-9), f1, f2));
    EXPECT_NEAR(3.9, f2, 1e-6);
}

TEST_F(fftables, SharedEdgeInAWavelengthTable) {
    tempfolder tmp;
    tmp.write("Sasaki_Table/Cu.fp", "h\nh\n1.0 0 -1.0 0.5\n1.38 0 -5.0 0.6\n1.38 0 -6.0 3.9\n"
                                    "1.5 0 -2.0 3.5\n");
    tabledir = tmp.path();
    double f1, f2;
    // Here wavelengths rise, so the second 1.38 line is on the long-λ side: f1 = 29 - 6.0 and f2 =
    // 3.9.
    EXPECT_EQ(FF_EDGE, sasakiff("Cu", 29, 1.38, f1, f2));
    EXPECT_EQ(29 - 6.0, f1);
    EXPECT_EQ(3.9, f2);
}

TEST_F(fftables, TableWithoutDataLines) {
    double f1 = -1, f2 = -1;
    // The Fe Sasaki fixture gives FF_NODATA, as does the empty NIST file below.
    EXPECT_EQ(FF_NODATA, sasakiff("Fe", 26, 1.54, f1, f2));
    EXPECT_EQ(0, f1);
    EXPECT_EQ(0, f2);
    tempfolder tmp;
    tmp.write("Nist_Table/Si.nff", "");
    tabledir = tmp.path();
    EXPECT_EQ(FF_NODATA, nistff("Si", 14, 1.54, f1, f2));
}

TEST_F(fftables, WrongOrderFindsNoPair) {
    // Energies falling: the scan from the first line leads away from lambda.
    double f1 = -1, f2 = -1;
    EXPECT_EQ(FF_NOPAIR, nistff("Fe", 26, 2.5, f1, f2));
    EXPECT_EQ(0, f1);
    EXPECT_EQ(0, f2);
}

TEST_F(fftables, SingleLineTable) {
    tempfolder tmp;
    tmp.write("Henke_Table/Si.nff", "header\n8000 14.2 0.4\n");
    tabledir = tmp.path();
    double f1, f2;
    // One line matches only its own wavelength exactly; any other wavelength is outside.
    EXPECT_EQ(FF_OK, henkeff("Si", 14, HC / 8000, f1, f2));
    EXPECT_EQ(14.2, f1);
    EXPECT_EQ(FF_OUTSIDE, henkeff("Si", 14, 1.54, f1, f2));
}

TEST_F(fftables, RangeWiderThanADoubleStillFindsItsLine) {
    tempfolder tmp;
    tmp.write("Sasaki_Table/Si.fp", "h\nh\n-1e308 0 0 1\n1e308 0 0 2\n");
    tabledir = tmp.path();
    double f1, f2;
    // The span from -1e308 to 1e308 overflows a double, yet the end line still gives 2 and the
    // midpoint 0 gives 1.5.
    EXPECT_EQ(FF_OK, sasakiff("Si", 14, 1e308, f1, f2));
    EXPECT_EQ(2, f2);
    EXPECT_EQ(FF_OK, sasakiff("Si", 14, 0, f1, f2));
    EXPECT_DOUBLE_EQ(1.5, f2); // halfway, though the span overflows
}

// Values near the ends of the double range on adjacent lines: their difference,
// or its product with the distance in lambda, overflows; the interpolated value
// lies between them all the same.
TEST_F(fftables, ValuesNearTheDoubleRangeInterpolateToTheirFiniteValue) {
    const struct {
        const char* what;
        const char* file;
        const char* text;
        lookupfn lookup;
        double lambda, f1, f2;
    } cases[] = {
        {"opposite signs", "Sasaki_Table/Si.fp",
         "h\nh\n1 0 -1.5e308 1.5e308\n2 0 1.5e308 -1.5e308\n", sasakiff, 1.25, 14 - 0.75e308,
         0.75e308},
        {"product beyond the range", "Nist_Table/Si.nff",
         "h\n4132.806666666667 1.7e308 0\n12398.42 0 1.7e308\n", nistff, 2.5, 1.275e308, 0.425e308},
    };
    // Opposite signs: λ 1.25 is a quarter of the way from 1 to 2, and f' moves by 3e308, which
    // overflows, yet the result is -0.75e308, so f1 = 14 - 0.75e308. Product: the NIST lines lie
    // at λ 3 and 1, so 2.5 is a quarter of the way. 1.7e308 times a wavelength distance of 1.5
    // overflows, while 1.275e308 and 0.425e308 do not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tempfolder tmp;
        tmp.write(c.file, c.text);
        tabledir = tmp.path();
        double f1 = 0, f2 = 0;
        EXPECT_EQ(FF_OK, c.lookup("Si", 14, c.lambda, f1, f2));
        // The tolerance is relative because the values are near 1e308.
        EXPECT_NEAR(c.f1, f1, 1e-12 * std::fabs(c.f1));
        EXPECT_NEAR(c.f2, f2, 1e-12 * std::fabs(c.f2));
    }
}

TEST_F(fftables, OnlyTheFirst3000DataLinesCount) {
    tempfolder tmp;
    std::string text = "header 1\nheader 2\n";
    // Line i has λ = i / 1000, f' = i and f2 = -i.
    for (int i = 1; i <= 3005; ++i)
        text += formatstr("%.3f 0 %d %d\n", i * 0.001, i, -i);
    tmp.write("Sasaki_Table/Si.fp", text);
    tabledir = tmp.path();
    double f1, f2;
    EXPECT_EQ(FF_OK, sasakiff("Si", 14, 3.0, f1, f2));
    EXPECT_DOUBLE_EQ(14 + 3000, f1);
    EXPECT_EQ(FF_OK, sasakiff("Si", 14, 1.2345, f1, f2));
    EXPECT_NEAR(14 + 1234.5, f1, 1e-6);
    EXPECT_NEAR(-1234.5, f2, 1e-6);
    EXPECT_EQ(FF_OUTSIDE, sasakiff("Si", 14, 3.001, f1, f2));
}

TEST_F(fftables, LongLinesAreCutNotSplitIntoLines) {
    tempfolder tmp;
    // A header of 2000 characters and a data line with a long tail: still one
    // header line and two data lines.
    tmp.write("Nist_Table/Si.nff",
              std::string(2000, 'h') + "\n1000 8 9 " + std::string(1500, 'x') + "\n2000 10 5\n");
    tabledir = tmp.path();
    double f1, f2;
    // The 1500 x's after the f2 field are ignored, and the 1000 eV line gives f1 = 8.
    EXPECT_EQ(FF_OK, nistff("Si", 14, HC / 1000, f1, f2));
    EXPECT_EQ(8, f1);
    EXPECT_EQ(FF_OK, nistff("Si", 14, HC / 2000, f1, f2));
    EXPECT_EQ(5, f2);
}

TEST_F(fftables, BadFieldsStopTheLookup) {
    tempfolder tmp;
    tmp.write("Nist_Table/Si.nff", "header\n1000 8 nine\n2000 10 5\n");
    tmp.write("Henke_Table/Si.nff", "header\n0 8 9\n2000 10 5\n");
    tabledir = tmp.path();
    double f1, f2;
    // A word where f2 belongs throws EConvertError; a line at 0 eV throws EZeroDivide.
    EXPECT_THROW(nistff("Si", 14, 7.0, f1, f2), EConvertError);
    EXPECT_THROW(henkeff("Si", 14, 7.0, f1, f2), EZeroDivide);
}

TEST(ffmessage, TextsOfTheStatusLine) {
    EXPECT_EQ("", ffmessage(FF_OK));
    EXPECT_EQ("--->Error: No file", ffmessage(FF_NOFILE));
    EXPECT_EQ("--->Error: Outside the data", ffmessage(FF_OUTSIDE));
    // FF_NOPAIR shares the text of FF_OUTSIDE.
    EXPECT_EQ("--->Error: Outside the data", ffmessage(FF_NOPAIR));
    EXPECT_EQ("--->Error: No data in table", ffmessage(FF_NODATA));
}

} // namespace
