// A parameter file whose layer part stops at an entry, loaded into a window
// that held the template before and into a fresh one: what Plot, Fit, Multi
// Fit and the exports tell must not depend on the earlier model.
#include "loadhistories.h"

namespace {

// A copy of the template's files with one line of one of them replaced.
struct brokencopy {
    const char* what;
    const char* file; // "template.par" or one of its material files
    int line;         // 1-based
    const char* text; // the line in its place, without its CR LF
};

const brokencopy brokencopies[] = {
    {"a material file that does not exist", "template.par", 23,
     "G1  moo.mf   10   1                        ; group, name, rept, sigjoin"},
    {"the substrate's material file missing", "template.par", 13,
     "S  sii.mf                                 ; layer, name --->(Substrate) "},
    {"the top layer's material file missing", "template.par", 33,
     "S  sio3.mf                                 ; layer, name "},
    {"a density that does not convert", "template.par", 24,
     "1.02O000e+01    0  9.000000e+00  1.030000e+01    ; rho(g/cm3), fit, min, max "},
    {"a fit flag that does not convert", "template.par", 30,
     "4.400000e+01    1.0  3.800000e+01  5.000000e+01    ; t(A), fit, min, max "},
    {"a thickness line without its bounds", "template.par", 25,
     "2.600000e+01    1    ; t(A), fit, min, max "},
    {"a layer type neither S nor G", "template.par", 23,
     "X1  mo.mf   10   1                        ; group, name, rept, sigjoin"},
    {"a material file with a blank line", "mo.mf", 3, ""},
    {"a material value that does not convert", "mo.mf", 2, "95.94OO    ; Aw[g] "},
};

} // namespace

using brokenload = loadhistories;

TEST_F(brokenload, TheEarlierModelLeavesNothingForPlotFitAndTheExports) {
    for (const brokencopy& b : brokencopies) {
        SCOPED_TRACE(b.what);
        const tempfolder folder;
        expectloadalike(
            templatecopy(folder, b.file, b.line, b.text), asitis,
            [this](const history& h, const tells& t) {
                // No curve or profile drawn (a load abandoned on a number
                // leaves the charts as they were, so only empty ones can tell).
                if (h.cleancharts) {
                    EXPECT_EQ(0, drawn());
                }
                // The profile is this file's, as far as it was read.
                for (int k : {PLOT, FIT, FITLM, MULTIFIT, SAVEDATA, SAVEFIT, SAVEDATAFIT, REPLOT}) {
                    EXPECT_EQ(std::string::npos, t[k].find("OK")) << t[k];
                    EXPECT_EQ(std::string::npos, t[k].find("wrote")) << t[k];
                }
            });
    }
}

// The entry whose material file is missing is named by its row in the layer
// grid, as the ties count rows.
TEST_F(brokenload, AnEntryWithoutItsMaterialIsNamedByItsGridRow) {
    const tempfolder folder;
    const brokencopy& b = brokencopies[0];
    load(templatecopy(folder, b.file, b.line, b.text));
    EXPECT_EQ("moo", form->StringGrid1.cell(2, 3));
    EXPECT_EQ("--->Error Aw=0 in materi of layer 3", told(form->Button6));
    EXPECT_EQ("--->Error Aw=0 in materi of layer 3", told(form->Button4));
}
