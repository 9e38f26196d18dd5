// The model page's cell texts and their value-by-value reading back.
#include "analysis/cells.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/convert.h"

namespace {

// Every field gets a distinct value and the fit flags 1, 0, -1 and 2, so each shown column traces
// back to one field.
layer filmentry() {
    layer e;
    e.typ = "G1";
    e.materi = "W.mf";
    e.dens = 19.3, e.dens_min = 15, e.dens_max = 20;
    e.thick = 20, e.thick_min = 10, e.thick_max = 30;
    e.sig = 3, e.sig_min = 0, e.sig_max = 10;
    e.mag = 0.00005, e.mag_min = 0, e.mag_max = 1e15;
    e.fitflag[0] = 1, e.fitflag[1] = 0, e.fitflag[2] = -1, e.fitflag[3] = 2;
    return e;
}

// Cells of one row held in a map; a missing column reads as the empty text.
struct row {
    std::map<int, std::string> cells;
    // The returned source captures this, so the row must outlive every call made through it.
    cellsource source() const {
        return [this](int col) {
            auto it = cells.find(col);
            return it == cells.end() ? std::string() : it->second;
        };
    }
};

// Flag columns, where c % 4 == 2 (6, 10, 14, 18), get "3"; the others get c followed by ".5", so
// column 3 reads 3.5, 7 reads 7.5 and 17 reads 17.5.
row fulllayerrow() {
    row r;
    for (int c = 3; c < LAYER_COLS; ++c)
        r.cells[c] = (c % 4 == 2) ? "3" : std::to_string(c) + ".5";
    return r;
}

} // namespace

TEST(layercells, ShowEveryColumnOfAnEntry) {
    // Index 2 shows as "3". Then come the type, the material without ".mf", and dens, thick, sig
    // and mag, each as value, min, max and fit flag. 5e-5 shows as "5E-5".
    const auto cells = layercells(filmentry(), 2);
    const std::array<std::string, LAYER_COLS> expected = {
        "3", "G1", "W", "19.3", "15", "20",   "1", "20",   "10", "30",
        "0", "3",  "0", "10",   "-1", "5E-5", "0", "1E15", "2"};
    EXPECT_EQ(expected, cells);
}

TEST(layercells, LabelTheSubstrateAndCutTheMaterialAtItsFirstMf) {
    layer e = filmentry();
    const struct {
        std::string materi, shown;
    } cases[] = {{"Si.mf", "Si"}, {"si", "si"}, {"a.mf.mf", "a"}, {"sub/.mf", "sub/"}, {"", ""}};
    for (const auto& c : cases) {
        e.materi = c.materi;
        // Index 0 is labelled "1 Base". The material is cut before its first ".mf", and a text
        // without one is shown whole.
        const auto cells = layercells(e, 0);
        EXPECT_EQ("1 Base", cells[0]);
        EXPECT_EQ(c.shown, cells[2]) << c.materi;
    }
}

TEST(readlayercells, StoresColumnsThreeToEighteenAndNeverTypOrMaterial) {
    layer e = filmentry();
    row r = fulllayerrow();
    r.cells[1] = "S";
    r.cells[2] = "Fe";
    // Columns 1 and 2 hold other text, yet typ and materi keep their values.
    readlayercells(e, r.source());
    EXPECT_EQ("G1", e.typ);
    EXPECT_EQ("W.mf", e.materi);
    EXPECT_EQ(3.5, e.dens);
    EXPECT_EQ(5.5, e.dens_max);
    EXPECT_EQ(3, e.fitflag[0]);
    EXPECT_EQ(7.5, e.thick);
    EXPECT_EQ(17.5, e.mag_max);
    EXPECT_EQ(3, e.fitflag[3]);
}

TEST(readlayercells, ABadCellStopsWithTheCellsBeforeItStored) {
    const auto original = layercells(filmentry(), 1);
    layer all = filmentry();
    readlayercells(all, fulllayerrow().source());
    const auto full = layercells(all, 1);
    for (int bad = 3; bad < LAYER_COLS; ++bad) {
        layer e = filmentry();
        row r = fulllayerrow();
        r.cells[bad] = "x";
        EXPECT_THROW(readlayercells(e, r.source()), EConvertError) << bad;
        const auto shown = layercells(e, 1);
        // Columns are stored left to right as they convert. So the cells before bad carry the
        // row's values, and those from bad on keep the entry's old ones.
        for (int c = 3; c < LAYER_COLS; ++c)
            EXPECT_EQ(c < bad ? full[c] : original[c], shown[c]) << "bad " << bad << " col " << c;
    }
}

TEST(readlayercells, TheMagFlagIsCutTowardZeroTheOthersMustBeIntegers) {
    // Column 18 cuts any number toward zero (1.9 gives 1, -1.5 gives -1) but throws on 3e9 and on
    // empty text. Columns 6, 10 and 14 throw on a fraction yet take -2.
    const struct {
        int col;
        std::string text;
        bool converts;
        int flag;
    } cases[] = {{18, "1.9", true, 1},  {18, "-1.5", true, -1}, {18, "2e0", true, 2},
                 {18, "3e9", false, 0}, {18, "", false, 0},     {6, "1.5", false, 0},
                 {10, "1.5", false, 0}, {14, "-1.5", false, 0}, {6, "-2", true, -2}};
    for (const auto& c : cases) {
        layer e = filmentry();
        row r = fulllayerrow();
        r.cells[c.col] = c.text;
        if (!c.converts) {
            EXPECT_THROW(readlayercells(e, r.source()), EConvertError) << c.col << " " << c.text;
            continue;
        }
        readlayercells(e, r.source());
        // (col - 6) / 4 maps flag columns 6, 10, 14 and 18 to fitflag 0 to 3.
        EXPECT_EQ(c.flag, e.fitflag[(c.col - 6) / 4]) << c.text;
    }
}

TEST(datacells, ShowAndReadTheDataSetRow) {
    data d;
    d.x0sift = 0.001, d.x0sift_min = -0.01, d.x0sift_max = 0.01;
    d.logI0 = 6.5, d.logI0_min = 5, d.logI0_max = 8;
    d.BG = 0.5, d.BG_min = 0, d.BG_max = 10;
    d.fitflag[0] = 0, d.fitflag[1] = 1, d.fitflag[2] = 1;
    // Column 0 is "File " followed by the index plus one. Then come x0sift, logI0 and BG, each as
    // value, min, max and flag.
    const std::array<std::string, DATA_COLS> expected = {
        "File 6", "0.001", "-0.01", "0.01", "0", "6.5", "5", "8", "1", "0.5", "0", "10", "1"};
    EXPECT_EQ(expected, datacells(d, 5));
    EXPECT_EQ("File 1", datacells(d, 0)[0]);

    row r;
    for (int c = 1; c < DATA_COLS; ++c)
        r.cells[c] = (c % 4 == 0) ? "3" : std::to_string(c);
    // Column 9, BG's value, fails to convert. Columns 1 to 8 are stored, while BG and fitflag[2]
    // keep their old values.
    r.cells[9] = "bg";
    EXPECT_THROW(readdatacells(d, r.source()), EConvertError);
    EXPECT_EQ(1, d.x0sift);
    EXPECT_EQ(3, d.fitflag[0]);
    EXPECT_EQ(7, d.logI0_max);
    EXPECT_EQ(3, d.fitflag[1]);
    EXPECT_EQ(0.5, d.BG);
    EXPECT_EQ(1, d.fitflag[2]);
}

TEST(headercells, ShowTheDataSetHeader) {
    model m;
    m.simfit = 1;
    data d;
    d.probe = 1, d.xaxis = 2, d.lamda = 1.54, d.pol = -1, d.diverg = 0.005, d.xmin = 0.1,
    d.xmax = 3;
    const std::array<std::string, HEADER_ROWS> expected = {"1",  "1",     "2",   "1.54",
                                                           "-1", "0.005", "0.1", "3"};
    EXPECT_EQ(expected, headercells(m, d));
}

TEST(linkcell, PutsTheSourceValueIntoTheTiedEntrysColumn) {
    model m;
    m.inlay[0].dens = 2.33, m.inlay[0].thick = 0, m.inlay[0].sig = 3, m.inlay[0].mag = 0.5;
    linktab lt;
    lt.nlink = 4;
    for (int q = 0; q < 4; ++q) {
        lt.ltyp[q] = q;
        lt.lfrom[q] = 0;
        lt.lto[q] = 3;
    }
    const std::string texts[4] = {"2.33", "0", "3", "0.5"};
    const int cols[4] = {3, 7, 11, 15};
    for (int q = 0; q < 4; ++q) {
        // ltyp 0 to 3 picks dens, thick, sig or mag of entry lfrom. lto 3 gives grid row 4 and
        // that quantity's value column.
        const tiecell t = linkcell(m, lt, q);
        EXPECT_EQ(4, t.row);
        EXPECT_EQ(cols[q], t.col);
        EXPECT_EQ(texts[q], t.text);
    }
}
