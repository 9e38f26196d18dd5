// The shared writer at the readers' piece limit: a line too long with its
// comment loses the comment's end, a line whose values alone are too long
// is refused before any file is touched.
#include "model/paramwriter.h"

#include <gtest/gtest.h>

#include "model/paramfile.h"
#include "model/slots.h"
#include "model/textlines.h"
#include "platform/textutil.h"
#include "testfiles.h"

namespace {

class ParamWriter : public ::testing::Test {
  protected:
    void SetUp() override {
        initglobals();
        nambient = Complex(1, 0);
        for (const char* f : {"Si.mf", "W.mf", "B4C.mf", "simulation.par"})
            dir.copy(f);
        models[0].parfile = dir.path() + "simulation.par";
        ASSERT_EQ(readparam(0, msg), 0);
    }
    void TearDown() override { freeglobals(); }

    TempDir dir;
    char msg[MSG_LEN] = "";
};

TEST_F(ParamWriter, ALongDataFileNameKeepsAsMuchOfItsCommentAsFits) {
    const std::string name =
        "XRR_MoSi_ML_40x_sputter150W_Ar0.3Pa_2018-05-21_sampleA_scan0001_bgcorr.dat";
    datasets[0].fname = dir.path() + name;
    const std::string out = dir.path() + "out.par";
    ASSERT_EQ(writeparam(datasets[0], models[0], out), 0);
    const std::string text = readbytes(out);
    // 74 + 1 + 24 = 99 characters: the comment loses its last letter and blank.
    EXPECT_NE(std::string::npos, text.find("\r\n" + name + "          ; data file nam\r\n"));
    std::string lines[MAX_LINES];
    int count = 0;
    ASSERT_EQ(readlines(out, count, lines), 0);
    EXPECT_EQ(12 + 5 * 4, count);
    // Every other line is as before.
    const std::string before = readbytes(fixture("simulation.par"));
    const size_t at = before.find("none.dat");
    ASSERT_NE(std::string::npos, at);
    EXPECT_EQ(before.substr(0, at), text.substr(0, at));
    EXPECT_EQ(before.substr(before.find('\n', at)), text.substr(text.find('\n', at)));
}

// So is a data-file name that is empty once its folder is taken off: the
// readers would find line 9 missing.
TEST_F(ParamWriter, ValuesThatDoNotFitAPieceAreRefusedAndNoFileIsTouched) {
    using edit = void (*)(data&, model&);
    const struct {
        int line;
        edit change;
        std::string why = " too long to write (99 bytes max)";
    } cases[] = {
        {5, [](data& d, model&) { d.pol = 1e100; }},
        {6, [](data& d, model&) { d.lamda = 1e95; }},
        {7, [](data& d, model&) { d.diverg = -1e93; }},
        {8,
         [](data& d, model&) {
             d.xmin = 1e40;
             d.xmax = 1e45;
         }},
        {9, [](data& d, model&) { d.fname = "/data/" + std::string(100, 'n'); }},
        {9, [](data& d, model&) { d.fname = "/data/films/"; }, " names no data file"},
        {9, [](data& d, model&) { d.fname = "template.da/"; }, " names no data file"},
        {9, [](data& d, model&) { d.fname = ""; }, " names no data file"},
        // "G1  " + materi + " %4d %3d", "G1  " + materi, "S  " + materi
        {18, [](data&, model& m) { m.inlay[1].materi = std::string(87, 'w'); }},
        {23, [](data&, model& m) { m.inlay[2].materi = std::string(96, 'b'); }},
        {28, [](data&, model& m) { m.inlay[3].materi = std::string(97, 's'); }},
    };
    const std::string kept = dir.write("kept.par", "old");
    const std::string fresh = dir.path() + "fresh.par";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        static data d;
        static model m;
        d = datasets[0];
        m = models[0];
        c.change(d, m);
        const std::string refusal = formatstr("--->Error param line %d", c.line) + c.why;
        std::string why;
        EXPECT_EQ(c.line, writeparam(d, m, kept, &why));
        EXPECT_EQ(refusal, why);
        EXPECT_EQ(c.line, writeparam(d, m, fresh));
        EXPECT_EQ(1, checkparam(d, m, msg));
        EXPECT_EQ(refusal, msg);
    }
    EXPECT_EQ("old", readbytes(kept));
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(0, checkparam(datasets[0], models[0], msg));
}

} // namespace
