/*
 * Checks calcsheet and clearsheet on a makersheet. In a makersheet, grid1 holds the element rows,
 * grid2 the compound row, edit1 the wavelength text, edit2 the status and set the form-factor
 * table set. calcsheet looks up each named row, writes its cells as text and averages the rows
 * with mol ratios into grid2; its second argument picks Change mass, which uses typed densities.
 * The atom table must be read before calcsheet runs, which the fixturetables base does in SetUp.
 * Errors either become status text in edit2 or are thrown, and a throw leaves the rows already
 * done filled.
 */
#include "material_maker/makersheet.h"

#include <gtest/gtest.h>

#include "fixturetables.h"
#include "material_maker/divide.h"
#include "platform/convert.h"
#include "tempfolder.h"

namespace {

// The base SetUp reads the fixture atom table before any sheet is computed, then the wavelength is
// set to 1.54.
class makersheettest : public fixturetables {
  protected:
    makersheet s;
    void SetUp() override {
        fixturetables::SetUp();
        s.edit1 = "1.54";
    }
    // Empty strings stand for cells the user left untyped.
    void row(int r, const char* symbol, const char* ratio = "", const char* density = "") {
        s.grid1[r][COL_ELEMENT] = symbol;
        s.grid1[r][COL_RATIO] = ratio;
        s.grid1[r][COL_DENS] = density;
    }
    std::vector<std::string> cells(int r) const {
        return std::vector<std::string>(std::begin(s.grid1[r]), std::end(s.grid1[r]));
    }
    std::vector<std::string> compound() const {
        // Starts at index 1, leaving out the first cell of the compound row.
        return std::vector<std::string>(std::begin(s.grid2) + 1, std::end(s.grid2));
    }
};

TEST_F(makersheettest, EmptyGridOnlyEmptiesTheStatus) {
    s.edit2 = "old";
    s.grid2[1] = "kept";
    // With no element named, only the status is emptied; the compound row and the Z cells stay as
    // they were.
    calcsheet(s, false);
    EXPECT_EQ("", s.edit2);
    EXPECT_EQ("kept", s.grid2[1]);
    EXPECT_EQ("", s.grid1[1][COL_Z]);
}

TEST_F(makersheettest, CalcFillsTheRowInItsTextFormats) {
    row(1, "si");
    calcsheet(s, false);
    // Lowercase "si" is found and kept as typed. The cells are symbol, Z, A, f1, f2, bc, sabs,
    // density, an empty ratio, then delta, beta and the two SLDs in "%.3e".
    EXPECT_EQ(
        (std::vector<std::string>{"si", "14", "28.086", "14.20316", "0.39526", "4.1491", "0.171",
                                  "2.329", "", "7.544e-06", "2.099e-07", "2.072e-06", "2.772e-11"}),
        cells(1));
    EXPECT_EQ("", s.edit2);
}

TEST_F(makersheettest, TableSetChoosesTheLookup) {
    row(1, "Si");
    // At the same wavelength, Henke gives a different f1 and beta (column 10) than NIST. The
    // Sasaki check also changes the wavelength to 1.2.
    s.set = TABLE_HENKE;
    calcsheet(s, false);
    EXPECT_EQ("14.25114", s.grid1[1][COL_F1]);
    EXPECT_EQ("1.735e-07", s.grid1[1][10]);
    s.set = TABLE_SASAKI;
    s.edit1 = "1.2";
    calcsheet(s, false);
    EXPECT_EQ("14.19000", s.grid1[1][COL_F1]);
    EXPECT_EQ("0.18000", s.grid1[1][COL_F2]);
}

TEST_F(makersheettest, MolRatiosOneAndThreeAverageEveryColumn) {
    row(1, "N", "1");
    row(2, "Si", "3");
    row(3, "Fe"); // no ratio: an element row only
    s.set = TABLE_NIST;
    calcsheet(s, false);
    // Ratios 1 and 3 weight each column. For example, ave Z = (7·1 + 14·3)/4 = 12.25 and mass =
    // (0.808·1 + 2.329·3)/4 = 1.94875. Fe has no ratio, so it gets its own cells (Z 26) but stays
    // out of the average.
    EXPECT_EQ((std::vector<std::string>{"12.25000", "24.56625", "12.40261", "0.30385", "5.45182",
                                        "0.60325", "1.94875", "6.302e-06", "1.544e-07", "2.604e-06",
                                        "9.356e-11"}),
              compound());
    EXPECT_EQ("26", s.grid1[3][COL_Z]);
}

TEST_F(makersheettest, CompoundKeptWhenRatiosAreMissingOrSumToZero) {
    // The two cases are both ratios empty and ratios that sum to zero (1 + -1). Either way the
    // element rows are still filled but the compound is not written.
    for (const auto& ratios : {std::pair<const char*, const char*>{"", ""}, {"1", "-1"}}) {
        s.grid2[1] = "kept";
        row(1, "N", ratios.first);
        row(2, "Si", ratios.second);
        calcsheet(s, false);
        EXPECT_EQ("kept", s.grid2[1]);
        EXPECT_EQ("14", s.grid1[2][COL_Z]);
    }
}

TEST_F(makersheettest, ChangeMassUsesAndKeepsTypedDensities) {
    row(1, "N", "1", "1.0");
    row(2, "Si", "3", "2.0");
    row(3, "Fe", "5"); // no density: passed over, not in the compound
    // Change mass keeps the typed densities: Si's delta at 2.0 is 6.478e-06 rather than 7.544e-06
    // at 2.329, and the compound mass is (1.0 + 2.0·3)/4 = 1.75. Fe, which has a ratio but no
    // density, gets no cells at all.
    calcsheet(s, true);
    EXPECT_EQ("1.0", s.grid1[1][COL_DENS]);
    EXPECT_EQ("6.478e-06", s.grid1[2][9]);
    EXPECT_EQ("", s.grid1[3][COL_Z]);
    EXPECT_EQ((std::vector<std::string>{"12.25000", "24.56625", "12.40261", "0.30385", "5.45182",
                                        "0.60325", "1.75000", "5.659e-06", "1.386e-07", "2.339e-06",
                                        "8.402e-11"}),
              compound());
    EXPECT_EQ("", s.edit2);

    calcsheet(s, false); // Calc writes the table's density back
    EXPECT_EQ("0.808", s.grid1[1][COL_DENS]);
    EXPECT_EQ("7.874", s.grid1[3][COL_DENS]);
}

TEST_F(makersheettest, EmptyWavelengthKeepsTheAtomicData) {
    row(1, "Si", "1");
    s.grid1[1][COL_F1] = "old";
    s.grid2[1] = "kept";
    // With no wavelength, Z and the table density are still filled, but the form factors and the
    // compound keep their old text.
    s.edit1 = "";
    calcsheet(s, false);
    EXPECT_EQ("14", s.grid1[1][COL_Z]);
    EXPECT_EQ("2.329", s.grid1[1][COL_DENS]);
    EXPECT_EQ("old", s.grid1[1][COL_F1]);
    EXPECT_EQ("kept", s.grid2[1]);
    EXPECT_EQ("--->Error: lamd", s.edit2);
}

TEST_F(makersheettest, StatusShowsTheLastFailingRow) {
    // Each failing symbol sits in row 2, ahead of Si and N, which succeed, yet edit2 keeps row 2's
    // message: a later successful row does not clear the status.
    const struct {
        const char* symbol;
        tableset set;
        const char* lambda;
        const char* text;
    } cases[] = {
        {"Xx", TABLE_NIST, "1.54", "--->Error: No Z"},
        {"Ne", TABLE_NIST, "1.54", "--->Error: No file"},
        {"Si", TABLE_NIST, "0.5", "--->Error: Outside the data"},
        {"Fe", TABLE_NIST, "2.5", "--->Error: Outside the data"},
        {"Fe", TABLE_SASAKI, "1.54", "--->Error: No data in table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        makersheet t;
        t.set = c.set;
        t.edit1 = c.lambda;
        t.grid1[2][COL_ELEMENT] = c.symbol;
        t.grid1[3][COL_ELEMENT] = "Si";
        t.grid1[4][COL_ELEMENT] = "N";
        calcsheet(t, false);
        EXPECT_EQ(c.text, t.edit2);
    }
}

// The failed Ne row counts as zero in every looked-up column, so ave Z = (10 + 14)/2 = 12.
TEST_F(makersheettest, FailedLookupEntersTheCompoundWithZeros) {
    row(1, "Ne", "1"); // no table file
    row(2, "Si", "1");
    calcsheet(s, false);
    EXPECT_EQ("0.00000", s.grid1[1][COL_F1]);
    EXPECT_EQ("0.000e+00", s.grid1[1][9]);
    EXPECT_EQ("--->Error: No file", s.edit2);
    EXPECT_EQ("12.00000", s.grid2[1]);
    EXPECT_EQ("7.10158", s.grid2[3]); // (0 + 14.20316) / 2
}

// The EConvertError from parsing the ratio escapes calcsheet. Row 2 already has its f1, so the
// lookup runs before the ratio is read; row 3 and the compound are never reached.
TEST_F(makersheettest, BadNumberStopsAfterTheRowsBefore) {
    row(1, "N", "1");
    row(2, "Si", "three");
    row(3, "Fe", "1");
    s.grid2[1] = "kept";
    try {
        calcsheet(s, false);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ("'three' is not a valid floating point value", e.what());
    }
    EXPECT_EQ("7", s.grid1[1][COL_Z]);
    EXPECT_EQ("14.20316", s.grid1[2][COL_F1]);
    EXPECT_EQ("", s.grid1[3][COL_Z]);
    EXPECT_EQ("kept", s.grid2[1]);
}

TEST_F(makersheettest, RatiosBeyondTheDoubleRangeStopBeforeTheCompound) {
    row(1, "N", "1e308");
    row(2, "Si", "1e308");
    s.grid2[1] = "kept";
    // The ratio sum 2e308 exceeds the double range, which throws EOverflow after the rows are
    // filled but before the compound is written.
    EXPECT_THROW(calcsheet(s, false), EOverflow);
    EXPECT_EQ("14", s.grid1[2][COL_Z]);
    EXPECT_EQ("kept", s.grid2[1]);
}

TEST_F(makersheettest, TableValuesNearTheDoubleRangeGiveFiniteCells) {
    tempfolder tmp;
    // A two-line NIST table for Si whose form factors lie near the double maximum; at 2.5 the
    // lookup interpolates between them, and every cell must still print as a finite number.
    tmp.write("Nist_Table/Si.nff", "h\n4132.806666666667 1.7e308 0\n12398.42 0 1.7e308\n");
    tabledir = tmp.path();
    s.edit1 = "2.5";
    row(1, "Si");
    calcsheet(s, false);
    EXPECT_EQ("", s.edit2);
    for (const std::string& cell : cells(1)) {
        EXPECT_EQ(std::string::npos, cell.find("inf")) << cell;
        EXPECT_EQ(std::string::npos, cell.find("nan")) << cell;
    }
    EXPECT_EQ("1.785e+302", s.grid1[1][COL_DELTA]);
    // A typed density that takes delta beyond the double range stops the command.
    row(1, "Si", "", "1e7");
    s.grid1[1][COL_DELTA] = "";
    // Change mass with a typed density of 1e7 takes delta past the double range, so EOverflow is
    // thrown before the delta cell is written.
    EXPECT_THROW(calcsheet(s, true), EOverflow);
    EXPECT_EQ("", s.grid1[1][COL_DELTA]);
}

TEST_F(makersheettest, AllClearEmptiesOnlyTheElementRows) {
    row(1, "Si", "1");
    calcsheet(s, false);
    s.grid1[0][0] = "Element";
    const std::string compound1 = s.grid2[1];
    // Rows 1 to ELEMENT_ROWS are emptied in every column, while the header row, the compound and
    // the wavelength stay.
    clearsheet(s);
    for (int r = 1; r <= ELEMENT_ROWS; ++r)
        for (int c = 0; c < ELEMENT_COLS; ++c)
            EXPECT_EQ("", s.grid1[r][c]);
    EXPECT_EQ("Element", s.grid1[0][0]);
    EXPECT_EQ(compound1, s.grid2[1]);
    EXPECT_EQ("1.54", s.edit1);
}

} // namespace
