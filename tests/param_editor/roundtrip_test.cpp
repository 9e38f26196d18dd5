// What Write Param writes reads back the same in the analysis program's
// reader, and groups typed in mixed case count alike in both programs.
#include <gtest/gtest.h>

#include "editortest.h"
#include "model/paramfile.h"
#include "model/slots.h"
#include "param_editor/editorread.h"
#include "param_editor/editorslots.h"

namespace {

class roundtrip : public ::testing::Test {
  protected:
    TempDir dir;
    std::string in;
    void SetUp() override {
        initglobals();
        editor::initglobals();
        in = dir.write("edited.par", readbytes(editorfixture("edited.par")));
        const std::string si = readbytes(fixture("Si.mf"));
        for (const char* name : {"Si.mf", "a.mfb.mf", "W.MF", "x.mf.mf", "Fe.mf"})
            dir.write(name, si);
        dir.write("film.dat", "0.01 1000\r\n0.02 100\r\n0.03 10\r\n");
    }
    // The analysis program's reader on path into its slot 0.
    void readanalysis(const std::string& path) {
        char msg[MSG_LEN];
        models[0].parfile = path;
        ASSERT_EQ(0, readparam(0, msg));
        ASSERT_STREQ("--->OK", msg);
    }
};

// A user's edits: the second group typed as Gw and GW, its rept changed,
// the polarisation and a mag flag typed as reals.
void edit(editor::paramsheet& s) {
    s.layers[4][editor::COL_TYP] = "Gw";
    s.layers[4][editor::COL_REPT] = "3";
    s.layers[2][3] = "2.25";
    s.layers[2][18] = "1.0";
}

TEST_F(roundtrip, TheAnalysisReaderReadsWhatTheEditorWrote) {
    const std::string out = dir.path() + "out.par";
    ASSERT_EQ("", writeback(in, out, edit));
    const model& e = editor::models[editor::EDITSLOT];
    readanalysis(out);
    const data& d = datasets[0];
    const data& ed = editor::datasets[editor::EDITSLOT];
    const model& a = models[0];
    EXPECT_EQ(ed.fname, d.fname);
    EXPECT_EQ((std::vector<double>{ed.pol, ed.lamda, ed.diverg, ed.xmin, ed.xmax, ed.BG_min}),
              (std::vector<double>{d.pol, d.lamda, d.diverg, d.xmin, d.xmax, d.BG_min}));
    EXPECT_EQ(e.simfit, a.simfit);
    ASSERT_EQ(e.nlay, a.nlay);
    EXPECT_EQ(e.nglay, a.nglay);
    EXPECT_EQ(e.layall, a.layall);
    EXPECT_EQ(2, a.nglay);
    EXPECT_EQ(3 * 2 + 2, a.layall);
    for (int i = 0; i < a.nlay; ++i) {
        SCOPED_TRACE(i);
        const layer &x = e.inlay[i], &y = a.inlay[i];
        EXPECT_EQ(x.materi, y.materi);
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_EQ(x.rept, y.rept);
        EXPECT_EQ(x.sigjoin, y.sigjoin);
        EXPECT_EQ(x.gcnt, y.gcnt);
        // The analysis reader takes mag from the material file.
        EXPECT_EQ((std::vector<double>{x.dens, x.dens_min, x.thick, x.sig, x.sig_max}),
                  (std::vector<double>{y.dens, y.dens_min, y.thick, y.sig, y.sig_max}));
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(x.fitflag[q], y.fitflag[q]) << q;
    }
    EXPECT_EQ("Gw", e.inlay[3].typ);
    EXPECT_EQ("GW", a.inlay[3].typ);
    EXPECT_EQ(2.25, a.inlay[1].dens);
    EXPECT_EQ(1, a.inlay[1].fitflag[3]);
}

} // namespace
