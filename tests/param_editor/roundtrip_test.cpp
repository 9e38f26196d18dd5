// What either program writes reads back the same in both programs' readers,
// and groups typed in mixed case count alike in both programs.
#include <gtest/gtest.h>

#include <filesystem>

#include "editortest.h"
#include "model/paramfile.h"
#include "model/paramwriter.h"
#include "model/slots.h"
#include "param_editor/editorread.h"
#include "param_editor/editorslots.h"
#include "platform/paths.h"
#include "platform/textutil.h"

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
    // The analysis program's reader on path into its slot s; the text it
    // leaves. Its result 0 tells that the header was read, the curve step's
    // text what became of the curve.
    static std::string readanalysis(const std::string& path, int s = 0) {
        char msg[MSG_LEN];
        models[s].parfile = path;
        EXPECT_EQ(0, readparam(s, msg));
        return msg;
    }
};

// The fields of the format, read by either program's reader. The analysis
// reader upper-cases the type tokens and takes mag from the material file.
void expectsame(const data& d, const model& m, const data& e, const model& n) {
    EXPECT_EQ(d.fname, e.fname);
    EXPECT_EQ((std::vector<double>{d.pol, d.lamda, d.diverg, d.xmin, d.xmax, d.x0sift, d.x0sift_min,
                                   d.x0sift_max, d.logI0, d.logI0_min, d.logI0_max, d.BG, d.BG_min,
                                   d.BG_max}),
              (std::vector<double>{e.pol, e.lamda, e.diverg, e.xmin, e.xmax, e.x0sift, e.x0sift_min,
                                   e.x0sift_max, e.logI0, e.logI0_min, e.logI0_max, e.BG, e.BG_min,
                                   e.BG_max}));
    EXPECT_EQ((std::vector<int>{m.simfit, d.linlog, d.probe, d.xaxis, d.fitflag[0], d.fitflag[1],
                                d.fitflag[2]}),
              (std::vector<int>{n.simfit, e.linlog, e.probe, e.xaxis, e.fitflag[0], e.fitflag[1],
                                e.fitflag[2]}));
    ASSERT_EQ(m.nlay, n.nlay);
    EXPECT_EQ(m.nglay, n.nglay);
    EXPECT_EQ(m.layall, n.layall);
    for (int i = 0; i < m.nlay; ++i) {
        SCOPED_TRACE(i);
        const layer &x = m.inlay[i], &y = n.inlay[i];
        EXPECT_EQ(uppercase(x.typ), uppercase(y.typ));
        EXPECT_EQ(x.materi, y.materi);
        EXPECT_EQ((std::vector<int>{x.kind, x.rept, x.sigjoin, x.gcnt}),
                  (std::vector<int>{y.kind, y.rept, y.sigjoin, y.gcnt}));
        EXPECT_EQ(
            (std::vector<double>{x.dens, x.dens_min, x.dens_max, x.thick, x.thick_min, x.thick_max,
                                 x.sig, x.sig_min, x.sig_max, x.mag_min, x.mag_max}),
            (std::vector<double>{y.dens, y.dens_min, y.dens_max, y.thick, y.thick_min, y.thick_max,
                                 y.sig, y.sig_min, y.sig_max, y.mag_min, y.mag_max}));
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(x.fitflag[q], y.fitflag[q]) << q;
    }
}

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
    ASSERT_EQ("--->OK", readanalysis(out));
    const model& a = models[0];
    expectsame(editor::datasets[editor::EDITSLOT], e, datasets[0], a);
    EXPECT_EQ(2, a.nglay);
    EXPECT_EQ(3 * 2 + 2, a.layall);
    EXPECT_EQ("Gw", e.inlay[3].typ);
    EXPECT_EQ("GW", a.inlay[3].typ);
    EXPECT_EQ(2.25, a.inlay[1].dens);
    EXPECT_EQ(1, a.inlay[1].fitflag[3]);
}

// Long names and long values at the readers' piece limit: the analysis
// program writes each, both readers read it into the same records, and both
// programs write it again byte for byte.
TEST_F(roundtrip, LongNamesAndValuesReadBackTheSameInBothPrograms) {
    using edit = void (*)(data&, model&);
    const std::string filed =
        "XRR_MoSi_ML_40x_sputter150W_Ar0.3Pa_2018-05-21_sampleA_scan0001_bgcorr.dat";
    static std::string datanames[] = {filed, std::string(99, 'd')};
    const struct {
        const char* what;
        edit change;
    } cases[] = {
        {"the filed data-file name",
         [](data& d, model&) { d.fname = extractfilepath(d.fname) + datanames[0]; }},
        {"a data-file name of 99 characters",
         [](data& d, model&) { d.fname = extractfilepath(d.fname) + datanames[1]; }},
        {"pol 1e65", [](data& d, model&) { d.pol = 1e65; }},
        {"pol -1e96", [](data& d, model&) { d.pol = -1e96; }},
        {"lamda 1e75", [](data& d, model&) { d.lamda = 1e75; }},
        {"diverg 1e55", [](data& d, model&) { d.diverg = 1e55; }},
        {"diverg 1e75", [](data& d, model&) { d.diverg = 1e75; }},
        {"x window 1e30 to 1e40",
         [](data& d, model&) {
             d.xmin = 1e30;
             d.xmax = 1e40;
         }},
        {"huge flags",
         [](data& d, model& m) {
             d.fitflag[2] = 2147483647;
             m.inlay[2].fitflag[1] = 2147483647;
         }},
        {"a group head's materi of 86 characters",
         [](data&, model& m) { m.inlay[1].materi = std::string(83, 'w') + ".mf"; }},
        {"a member's materi of 60 characters",
         [](data&, model& m) { m.inlay[2].materi = std::string(57, 'b') + ".mf"; }},
        {"a single layer's materi of 96 characters",
         [](data&, model& m) { m.inlay[3].materi = std::string(93, 's') + ".mf"; }},
    };
    const std::string si = readbytes(fixture("Si.mf"));
    for (const char* name : {"W.mf", "B4C.mf", "Si.mf"})
        dir.copy(name);
    const std::string base = dir.copy("simulation.par");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        initglobals();
        editor::initglobals();
        ASSERT_EQ("--->OK", readanalysis(base));
        c.change(datasets[0], models[0]);
        for (int i = 0; i < models[0].nlay; ++i)
            if (!std::filesystem::exists(dir.path() + models[0].inlay[i].materi))
                dir.write(models[0].inlay[i].materi, si);
        const std::string first = dir.path() + "first.par";
        ASSERT_EQ(0, writeparam(0, first));
        const std::string bytes = readbytes(first);

        // Values as large as these leave the curve step a warning or an
        // error of its own; the records are complete (layall counts the stack).
        readanalysis(first, 2);
        expectsame(datasets[0], models[0], datasets[2], models[2]);
        ASSERT_EQ(0, writeparam(2, dir.path() + "again.par"));
        EXPECT_EQ(bytes, readbytes(dir.path() + "again.par"));

        ASSERT_EQ("", writeback(first, dir.path() + "edited.par"));
        expectsame(datasets[0], models[0], editor::datasets[editor::EDITSLOT],
                   editor::models[editor::EDITSLOT]);
        EXPECT_EQ(bytes, readbytes(dir.path() + "edited.par"));
    }
}

} // namespace
