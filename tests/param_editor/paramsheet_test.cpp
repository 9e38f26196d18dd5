// Grid texts to records and back: what the cells show and how a commit reads them.
#include "param_editor/paramsheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/convert.h"

namespace {

using namespace editor;

// shownmateri drops a final lower-case .mf unless what remains itself ends in .mf in any case, and
// committedmateri appends .mf unless the name already ends in .mf in any case. x.mf.mf is shown
// whole because x.mf would commit back as x.mf, one suffix short. An empty name commits as .mf.
TEST(paramsheet, MaterialNamesSurviveShowAndCommit) {
    const struct {
        const char *stored, *shown, *committed;
    } cases[] = {
        {"Si.mf", "Si", "Si.mf"},
        {"Si", "Si", "Si.mf"},
        {"a.mfb.mf", "a.mfb", "a.mfb.mf"},
        {"W.MF", "W.MF", "W.MF"},
        {"x.mf.mf", "x.mf.mf", "x.mf.mf"},
        {"x.MF.mf", "x.MF.mf", "x.MF.mf"},
        {".mf", "", ".mf"},
        {"", "", ".mf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.shown, shownmateri(c.stored)) << c.stored;
        EXPECT_EQ(c.committed, committedmateri(shownmateri(c.stored))) << c.stored;
    }
    // What a user types.
    EXPECT_EQ("Si.mf", committedmateri("Si"));
    EXPECT_EQ("Si.mf", committedmateri("Si.mf"));
    EXPECT_EQ("Si.Mf", committedmateri("Si.Mf"));
}

// The records hold three entries, Si.mf, the head W.mf with sigjoin 1 and rept 0, and C, shown for
// slot number 1.
class sheet : public ::testing::Test {
  protected:
    std::unique_ptr<data> d = std::make_unique<data>();
    std::unique_ptr<model> m = std::make_unique<model>();
    std::unique_ptr<paramsheet> s = std::make_unique<paramsheet>();

    void SetUp() override {
        d->pol = 1;
        d->lamda = 1.54;
        d->xmax = 4;
        d->BG_min = 1e-10;
        d->fitflag[1] = 1;
        m->simfit = 1;
        m->nlay = 3;
        m->nglay = 1;
        m->layall = 2;
        m->inlay[0] = single("S", "Si.mf");
        m->inlay[1] = single("G1", "W.mf");
        m->inlay[1].kind = KIND_HEAD;
        m->inlay[1].sigjoin = 1;
        m->inlay[2] = single("S", "C");
        m->inlay[2].fitflag[1] = -2;
        showheader(*d, *m, 1, *s);
        showlayrows(*m, *s);
    }
    static layer single(const char* typ, const char* materi) {
        layer e;
        e.typ = typ;
        e.materi = materi;
        e.dens = 2.33;
        e.thick = 12.5;
        e.sig_max = 8;
        return e;
    }
    // Layer grid rows start at 1 for inlay[0], and the arguments run column first.
    std::string& cell(int col, int row) { return s->layers[row][col]; }
};

// Slot number 1 shows as File 2 and W.mf shows as W; counts lists nlay, nglay and layall.
TEST_F(sheet, ShowsEntriesHeaderAndCounts) {
    EXPECT_EQ("1 Base", cell(0, 1));
    EXPECT_EQ("2", cell(0, 2));
    EXPECT_EQ("W", cell(COL_MATERI, 2));
    EXPECT_EQ("C", cell(COL_MATERI, 3));
    EXPECT_EQ("2.33", cell(3, 1));
    EXPECT_EQ("12.5", cell(7, 1));
    EXPECT_EQ("8", cell(13, 1));
    EXPECT_EQ("-2", cell(10, 3));
    // A group head shows rept and join even with rept 0; other entries do not.
    EXPECT_EQ("0", cell(COL_REPT, 2));
    EXPECT_EQ("1", cell(COL_JOIN, 2));
    EXPECT_EQ("", cell(COL_REPT, 1));
    EXPECT_EQ("", cell(COL_JOIN, 3));
    EXPECT_EQ("", cell(COL_TYP, 4));
    EXPECT_EQ((std::vector<std::string>{"1", "0", "0", "0", "1", "1.54", "0", "0", "4"}),
              std::vector<std::string>(s->header, s->header + HEADER_ROWS));
    EXPECT_EQ("File 2", s->dataset[0]);
    EXPECT_EQ("1E-10", s->dataset[10]);
    EXPECT_EQ("1", s->dataset[8]);
    EXPECT_EQ((std::vector<std::string>{"3", "1", "2"}),
              std::vector<std::string>(s->counts, s->counts + COUNT_ROWS));
}

// Committing into fresh records gives back the shown values; C gains its .mf only here.
TEST_F(sheet, CommitReadsBackWhatIsShown) {
    auto d2 = std::make_unique<data>();
    auto m2 = std::make_unique<model>();
    commitgrids(*s, *d2, *m2);
    EXPECT_EQ(1, m2->simfit);
    EXPECT_EQ(1.54, d2->lamda);
    EXPECT_EQ(1e-10, d2->BG_min);
    EXPECT_EQ(1, d2->fitflag[1]);
    ASSERT_EQ(3, m2->nlay);
    EXPECT_EQ("Si.mf", m2->inlay[0].materi);
    EXPECT_EQ("W.mf", m2->inlay[1].materi);
    EXPECT_EQ("C.mf", m2->inlay[2].materi);
    EXPECT_EQ(1, m2->inlay[1].sigjoin);
    EXPECT_EQ(0, m2->inlay[1].rept);
    EXPECT_EQ(-2, m2->inlay[2].fitflag[1]);
    EXPECT_EQ(12.5, m2->inlay[2].thick);
}

// Row 0 edits the header grid, where index 4 is pol. Integer fields are strict, so 1.0 for simfit
// and 1.7 for a dens flag throw, while the mag flag at column 18 is cut toward zero, 1.7 to 1 and
// -1.7 to -1; an empty rept or join reads 0.
TEST_F(sheet, CommitRules) {
    const struct {
        int col, row; // row 0: the header grid, col the row there
        const char* text;
        bool throws;
        double want; // the field read, when it converts
    } cases[] = {
        {4, 0, "0.5", false, 0.5},   // pol is a real
        {0, 0, "1.0", true, 0},      // simfit a strict integer
        {6, 1, "1.7", true, 0},      // dens flag
        {18, 1, "1.7", false, 1},    // the mag flag is truncated
        {18, 1, "-1.7", false, -1},  //
        {COL_REPT, 2, "", false, 0}, // an empty rept or join is 0
        {COL_REPT, 2, "2.5", true, 0}, {COL_JOIN, 2, "", false, 0}, {5, 1, "abc", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row) + " " + c.text);
        // Each case edits its own copy of the sheet, so the cases do not see one another's text.
        auto s2 = std::make_unique<paramsheet>(*s);
        (c.row == 0 ? s2->header[c.col] : s2->layers[c.row][c.col]) = c.text;
        auto d2 = std::make_unique<data>();
        auto m2 = std::make_unique<model>();
        if (c.throws) {
            EXPECT_THROW(commitgrids(*s2, *d2, *m2), EConvertError);
            continue;
        }
        commitgrids(*s2, *d2, *m2);
        // For a header case row 0 maps to entry 0, but only d2->pol is compared then.
        const layer& e = m2->inlay[std::max(0, c.row - 1)];
        const double got = c.row == 0          ? d2->pol
                           : c.col == 18       ? e.fitflag[3]
                           : c.col == COL_REPT ? e.rept
                                               : e.sigjoin;
        EXPECT_EQ(c.want, got);
    }
}

// Commit writes cells into the records in order and stops at the first bad one: dens, read before
// the bad cell, is already 2.33, while dens_max still holds 99.
TEST_F(sheet, ABadCellKeepsWhatWasReadBeforeIt) {
    cell(4, 1) = "x"; // dens_min of the substrate
    m->inlay[0].dens = 0;
    m->inlay[0].dens_max = 99;
    EXPECT_THROW(commitgrids(*s, *d, *m), EConvertError);
    EXPECT_EQ(2.33, m->inlay[0].dens);
    EXPECT_EQ(99, m->inlay[0].dens_max);
}

// An empty typ ends the model at that row even though row 3 still holds C; typing Gw back restores
// all 3 entries and keeps the token as typed.
TEST_F(sheet, TheFirstEmptyTypEndsTheModel) {
    cell(COL_TYP, 2) = "";
    commitgrids(*s, *d, *m);
    EXPECT_EQ(1, m->nlay);
    cell(COL_TYP, 2) = "Gw";
    commitgrids(*s, *d, *m);
    EXPECT_EQ("Gw", m->inlay[1].typ);
    EXPECT_EQ(3, m->nlay);
}

// clearsheet empties the values but keeps the row and slot labels.
TEST_F(sheet, ClearingKeepsTheLabels) {
    clearsheet(*s);
    EXPECT_EQ("1 Base", cell(0, 1));
    EXPECT_EQ("File 2", s->dataset[0]);
    EXPECT_EQ("", cell(COL_TYP, 1));
    EXPECT_EQ("", s->dataset[1]);
    EXPECT_EQ("", s->header[5]);
    EXPECT_EQ("", s->counts[0]);
}

} // namespace
