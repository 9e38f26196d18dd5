#include "model/paramfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "model/paramwriter.h"
#include "model/slots.h"
#include "model/textlines.h"
#include "platform/convert.h"
#include "testfiles.h"

namespace {

class ParamFile : public ::testing::Test {
  protected:
    // Every test starts from fresh globals, an ambient index of 1 and the material and data files
    // in the temporary folder, where readparam finds them beside the parameter file.
    void SetUp() override {
        initglobals();
        nambient = Complex(1, 0);
        for (const char* f : {"Si.mf", "W.mf", "B4C.mf", "multilayer.dat"})
            dir.copy(f);
    }
    void TearDown() override { freeglobals(); }

    // Loads the given lines as a parameter file of the temporary folder.
    int load(const std::vector<std::string>& lines, int s = 0) {
        // The slot's parfile must be set before readparam, which takes only the slot index; s lets
        // a test load into a slot other than 0.
        models[s].parfile = dir.write("t.par", join(lines));
        return readparam(s, msg);
    }

    TempDir dir;
    char msg[MSG_LEN] = "";
    // Each test gets a fresh copy of the fixture's lines, and cases edit copies of it by
    // zero-based index, so file line n is lines[n - 1].
    std::vector<std::string> lines = fixturelines("multilayer.par");
};

TEST_F(ParamFile, LoadsHeaderEntriesGroupsTiesAndTheCurve) {
    ASSERT_EQ(load(lines), 0);
    EXPECT_STREQ(msg, "--->OK");
    const data& d = datasets[0];
    const model& m = models[0];
    EXPECT_EQ(m.simfit, 1);
    EXPECT_EQ(d.linlog, 0);
    EXPECT_EQ(d.probe, 0);
    EXPECT_EQ(d.xaxis, 0);
    EXPECT_EQ(d.pol, 0);
    EXPECT_EQ(d.lamda, 1.5405);
    EXPECT_EQ(d.xmin, 0.1);
    EXPECT_EQ(d.xmax, 3.0);
    EXPECT_EQ(pardir, dir.path());
    EXPECT_EQ(datafile, "multilayer.dat");
    EXPECT_EQ(d.fname, dir.path() + "multilayer.dat");
    EXPECT_EQ(d.logI0, 6.5);
    EXPECT_EQ(d.fitflag[1], 1);
    EXPECT_EQ(d.BG_max, 10);
    EXPECT_EQ(d.step[2], 0.1);

    // The four entries are the substrate, a group head repeated 3 times with 2 members (itself and
    // the B4C entry), and a last single entry.
    ASSERT_EQ(m.nlay, 4);
    EXPECT_EQ(m.nglay, 1);
    EXPECT_EQ(m.inlay[1].kind, KIND_HEAD);
    EXPECT_EQ(m.inlay[1].rept, 3);
    EXPECT_EQ(m.inlay[1].gcnt, 2);
    EXPECT_EQ(m.inlay[2].kind, KIND_MEMBER);
    EXPECT_EQ(m.inlay[2].gcnt, 2);
    EXPECT_EQ(m.inlay[2].materi, "B4C.mf");
    EXPECT_EQ(m.inlay[1].aw, 183.84);
    EXPECT_EQ(m.inlay[1].step[1], 0.02);
    EXPECT_EQ(m.inlay[3].fitflag[1], -2);

    // The stack holds 1 substrate layer, 3 repeats of the 2-member group and 1 top entry, 8 in
    // all; each member's roughness rises by 0.8 per repeat (3, 3.8, 4.6 and 5.4, 6.2, 7.0).
    ASSERT_EQ(m.layall, 8);
    const double sig[8] = {3, 3, 5.4, 3.8, 6.2, 4.6, 7.0, 4};
    for (int b = 0; b < 8; ++b)
        EXPECT_NEAR(m.exlay[b].sig, sig[b], 1e-12) << b;
    EXPECT_EQ(links[0].nlink, 2);

    EXPECT_EQ(d.npt, 6); // two blank lines skipped
    EXPECT_EQ(d.x[5], 0.6);
    EXPECT_EQ(d.I[5], 2.0e3);
    EXPECT_GT(d.Ical[0], 0);
}

TEST_F(ParamFile, LineCountRules) {
    // The 12 header lines alone are a valid file with no entries, and 17 lines add exactly one
    // entry.
    std::vector<std::string> header(lines.begin(), lines.begin() + 12);
    ASSERT_EQ(load(header), 0);
    EXPECT_EQ(models[0].nlay, 0);
    EXPECT_EQ(models[0].layall, 0);

    std::vector<std::string> one(lines.begin(), lines.begin() + 17);
    ASSERT_EQ(load(one), 0);
    EXPECT_EQ(models[0].nlay, 1);
    EXPECT_EQ(models[0].layall, 1);

    // 7 lines fall short of the header, while 16 and 18 leave a partial 5-line entry, so count -
    // 12 must be a non-negative multiple of 5; simfit set to 42 shows the refusal comes before the
    // header is applied.
    for (int count : {7, 16, 18}) {
        models[0].simfit = 42;
        std::vector<std::string> some(lines.begin(), lines.begin() + count);
        EXPECT_EQ(load(some), 1) << count;
        EXPECT_STREQ(msg, "--->Error param line number. Line end space? ");
        EXPECT_EQ(models[0].simfit, 42); // slot unchanged
    }
}

TEST_F(ParamFile, BlankLinesAndCommentsDoNotCount) {
    std::vector<std::string> spaced;
    for (const auto& l : lines) {
        // Each blank line holds spaces and CR LF; with one before every line, the 32 non-blank
        // lines still give 8 stack layers.
        spaced.push_back("   \r\n");
        spaced.push_back(l);
    }
    ASSERT_EQ(load(spaced), 0);
    EXPECT_EQ(models[0].layall, 8);
}

TEST_F(ParamFile, MissingOrEmptyFile) {
    models[0].parfile = dir.path() + "absent.par";
    EXPECT_EQ(readparam(0, msg), -1);
    EXPECT_STREQ(msg, "--->Error open file ");
    // A file of only blank lines is reported the same way as a missing one.
    EXPECT_EQ(load({"\r\n", "  \r\n"}), -1);
    EXPECT_STREQ(msg, "--->Error open file ");
}

TEST_F(ParamFile, LinesWithoutTheirFieldsAreRefused) {
    struct Case {
        int line; // 1-based among the non-blank lines
        const char* text;
        int result;
        const char* msg;
    };
    // Header lines (8, 9, 11) give 1 and keep the slot; entry lines (13, 18, 21) give 0 after the
    // header is taken. The text numbers the line among the non-blank lines.
    const Case cases[] = {
        {8, "0.1 ; xmax missing\r\n", 1, "--->Error param line 8 needs 2 fields"},
        {11, "6.5 1 5\r\n", 1, "--->Error param line 11 needs 4 fields"},
        {18, "G1 W.mf 3\r\n", 0, "--->Error param line 18 needs 4 fields"},
        {13, "S\r\n", 0, "--->Error param line 13 needs 2 fields"},
        {21, "20 1\r\n", 0, "--->Error param line 21 needs 4 fields"},
        {9, ",\r\n", 1, "--->Error param line 9 needs 1 field"},
    };
    for (const auto& c : cases) {
        initglobals();
        models[0].simfit = 42;
        auto bad = lines;
        bad[c.line - 1] = c.text;
        EXPECT_EQ(load(bad), c.result) << c.line;
        EXPECT_STREQ(msg, c.msg);
        // A refused header leaves the slot; a refused entry leaves no stack.
        EXPECT_EQ(models[0].simfit, c.result == 1 ? 42 : 1);
        EXPECT_EQ(models[0].layall, 0);
        EXPECT_EQ(datasets[0].npt, 0);
    }
}

TEST_F(ParamFile, TokensFlagsAndNames) {
    auto l = lines;
    l[17] = "g1  W.mf 3 1\r\n";
    l[22] = "g1  B4C.mf\r\n";
    l[10] = "6.5 1.7 5 8\r\n";
    l[11] = "0.5 -0.5 0 10\r\n";
    ASSERT_EQ(load(l), 0);
    EXPECT_EQ(models[0].inlay[1].typ, "G1");
    EXPECT_EQ(models[0].inlay[2].kind, KIND_MEMBER);
    EXPECT_EQ(models[0].nglay, 1);
    EXPECT_EQ(datasets[0].fitflag[1], 1);
    EXPECT_EQ(datasets[0].fitflag[2], 0);

    // G1, S, G1 are two groups with the same token.
    l = lines;
    // Entry 2 made a single S ends the first group after its head, and entry 3 starts a second
    // group with the same token, giving 1 substrate + 3 + 1 + 2 repeats = 7 layers.
    l[22] = "S  B4C.mf\r\n";
    l[27] = "G1  Si.mf 2 0\r\n";
    ASSERT_EQ(load(l), 0);
    EXPECT_EQ(models[0].nglay, 2);
    EXPECT_EQ(models[0].inlay[3].kind, KIND_HEAD);
    EXPECT_EQ(models[0].layall, 1 + 3 + 1 + 2);

    l = lines;
    // The 2.5 in a flag column of entry 0 throws EConvertError out of readparam instead of
    // returning a code.
    l[13] = "2.33 1.0 2 2.5\r\n"; // entry flags are strict integers
    EXPECT_THROW(load(l), EConvertError);

    l = lines;
    l[8] = "my data.dat ; blank in the name\r\n";
    load(l);
    EXPECT_EQ(datafile, "my");
    EXPECT_STREQ(msg, "--->Error, cant find data");
}

TEST_F(ParamFile, LayerFailures) {
    struct Case {
        int line;
        const char* text;
        const char* msg;
    };
    // Six number lines, one short of the seven a material file needs.
    dir.write("Short.mf", "14\r\n28\r\n1\r\n2\r\n3\r\n4\r\n");
    const Case cases[] = {
        {23, "X1  B4C.mf\r\n", "--->Error layer type S or G"},
        {23, "G1  Nowhere.mf\r\n", "--->Error can not find materi"},
        {23, "G1  Short.mf\r\n", "--->Error materi file needs 7 number lines: Short.mf"},
    };
    for (const auto& c : cases) {
        initglobals();
        auto bad = lines;
        bad[c.line - 1] = c.text;
        // A bad entry line still returns 0: all four entries are read, but no stack is built and
        // the data file is not read.
        EXPECT_EQ(load(bad), 0);
        EXPECT_STREQ(msg, c.msg);
        EXPECT_EQ(models[0].nlay, 4);
        EXPECT_EQ(models[0].nglay, 1);
        EXPECT_EQ(models[0].layall, 0);
        EXPECT_EQ(datasets[0].npt, 0); // no data file read
    }
}

// Every field of an entry, to compare records whole.
std::string fieldsof(const layer& e) {
    std::ostringstream o;
    o << e.typ << '|' << e.materi << '|' << e.kind << ' ' << e.rept << ' ' << e.gcnt << ' '
      << e.sigjoin;
    for (double v :
         {e.dens,    e.dens_min, e.dens_max, e.thick,    e.thick_min, e.thick_max,   e.sig,
          e.sig_min, e.sig_max,  e.mag,      e.mag_min,  e.mag_max,   e.aw,          e.f1,
          e.f2,      e.bc,       e.sabs,     e.n.real(), e.n.imag(),  e.nmag.real(), e.nmag.imag()})
        o << ' ' << v;
    for (int q = 0; q < 4; ++q)
        o << ' ' << e.fitflag[q] << ' ' << e.step[q];
    return o.str();
}

// A layer part that stops at an entry leaves the same records in a slot that
// held a model before as in a fresh one: nothing of the earlier model stays
// in the entries, in the stack or as points.
TEST_F(ParamFile, ALayerPartThatStopsKeepsNothingOfTheModelBefore) {
    struct Case {
        int line;
        const char* text;
        bool converts;
    };
    dir.write("Short.mf", "14\r\n28\r\n1\r\n2\r\n3\r\n4\r\n");
    // converts marks the cases that return 0 with a text; the others hold a number that does not
    // convert or a flag written 1.0, and throw EConvertError.
    const Case cases[] = {
        {23, "G1  Nowhere.mf\r\n", true},
        {13, "S  Nowhere.mf\r\n", true},
        {28, "S  Nowhere.mf\r\n", true},
        {23, "G1  Short.mf\r\n", true},
        {23, "X1  B4C.mf\r\n", true},
        {25, "3.000000e+01    1  2.000000e+01\r\n", true},
        {24, "2.52O000e+00    0  2.000000e+00  3.000000e+00\r\n", false},
        {20, "2.000000e+01    1.0  1.000000e+01  3.000000e+01\r\n", false},
    };
    // These are the fields of a default-built layer, expected in every stack record and in any
    // entry never read.
    const std::string empty = fieldsof(layer{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto bad = lines;
        bad[c.line - 1] = c.text;
        std::vector<std::string> entries[2];
        // Each case runs on a fresh slot (before = 0) and on one that has just loaded the whole
        // fixture (before = 1), and the entries both leave must match.
        for (int before = 0; before < 2; ++before) {
            initglobals();
            if (before) {
                ASSERT_EQ(load(lines), 0);
                ASSERT_GT(datasets[0].npt, 0);
            }
            if (c.converts)
                EXPECT_EQ(load(bad), 0);
            else
                EXPECT_THROW(load(bad), EConvertError);
            const model& m = models[0];
            ASSERT_EQ(m.nlay, 4);
            for (int i = 0; i < m.nlay; ++i)
                entries[before].push_back(fieldsof(m.inlay[i]));
            EXPECT_EQ(m.layall, 0);
            for (int b = 0; b < 8; ++b)
                EXPECT_EQ(fieldsof(m.exlay[b]), empty) << b;
            EXPECT_EQ(datasets[0].npt, 0);
        }
        EXPECT_EQ(entries[0], entries[1]);
        // The entry after the one the file stops at holds nothing at all.
        const int stop = (c.line - 13) / 5;
        if (stop < 3) {
            EXPECT_EQ(entries[1][stop + 1], empty);
        }
    }
}

// A data file that is refused leaves the slot without points, whether it
// held the points of another file before or not; one read in part keeps
// what it read of itself.
TEST_F(ParamFile, ARefusedDataFileLeavesNoPointOfTheFileBefore) {
    struct Case {
        const char* name;  // the data file of line 9
        const char* bytes; // its content; nullptr for none
        int npt;           // -1: a number that does not convert
    };
    // A 300-digit value makes a line too long to read, and longfile holds MAX_DATA + 10 points, of
    // which only MAX_DATA are kept.
    const std::string toolong = "0.1 " + std::string(300, '1') + "\r\n";
    std::string longfile;
    for (int i = 1; i <= MAX_DATA + 10; ++i)
        longfile += "0." + std::to_string(i) + " 100\r\n";
    const Case cases[] = {
        {"absent.dat", nullptr, 0},
        {"empty.dat", "", 0},
        {"toolong.dat", toolong.c_str(), 0},
        {"beyond.dat", "0.1 1e5\r\n5000 1e3\r\n", 0}, // on the q axis below
        {"letters.dat", "0.1 1e5\r\n0.2 1.O\r\n", -1},
        {"long.dat", longfile.c_str(), MAX_DATA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes) dir.write(c.name, c.bytes);
        auto other = lines;
        other[8] = std::string(c.name) + "  ; data file name\r\n";
        if (std::string(c.name) == "beyond.dat") other[3] = "2  ; q\r\n";
        initglobals();
        ASSERT_EQ(load(lines), 0);
        ASSERT_GT(datasets[0].npt, 0);
        if (c.npt < 0)
            EXPECT_THROW(load(other), EConvertError);
        else
            EXPECT_EQ(load(other), 0);
        // max maps the throwing case's -1 to an expected count of 0.
        EXPECT_EQ(datasets[0].npt, std::max(c.npt, 0)) << msg;
    }
}

// A file of MAX_LAY entries, blank lines among them, loads whole; one entry
// more is refused with a text instead of losing its tail.
TEST_F(ParamFile, AllEntriesUpToMaxLayLoad) {
    // Builds the header followed by n copies of entry 0's five lines, with two blank lines after
    // every 50th copy to show that they do not count toward the limit.
    auto withentries = [&](int n) {
        std::vector<std::string> file(lines.begin(), lines.begin() + 12);
        for (int i = 0; i < n; ++i) {
            file.insert(file.end(), lines.begin() + 12, lines.begin() + 17);
            if (i % 50 == 0) file.push_back("\r\n   \r\n");
        }
        return file;
    };
    ASSERT_EQ(load(withentries(MAX_LAY)), 0);
    EXPECT_STREQ(msg, "--->OK");
    EXPECT_EQ(models[0].nlay, MAX_LAY);
    EXPECT_EQ(models[0].layall, MAX_LAY);

    // 12 + 5 * 201 = 1017 lines exceed the 12 + 5 * 200 = 1012 the table takes; loading into slot
    // 1 shows that the refused slot keeps no entries.
    EXPECT_EQ(load(withentries(MAX_LAY + 1), 1), -1);
    EXPECT_STREQ(msg, "--->Error more than 1012 lines in t.par");
    EXPECT_EQ(models[1].nlay, 0);
}

// Absurd but finite header values load with a finite curve or with a text
// naming the value, never with NaN or inf behind "--->OK".
TEST_F(ParamFile, AbsurdHeaderValuesNeverGiveANonFiniteCurve) {
    struct Case {
        int line;
        const char* text;
        const char* msg;
    };
    const Case cases[] = {
        {5, "1e50\r\n", "--->OK"},
        {5, "1e-400\r\n", "--->Error, lamda must be above 0"},
        {5, "-0\r\n", "--->Error, lamda must be above 0"},
        {10, "309 0 0 0\r\n", "--->Error logI0=309 out of range"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> file = lines;
        file[c.line] = c.text;
        initglobals();
        ASSERT_EQ(load(file), 0) << c.text;
        EXPECT_STREQ(msg, c.msg) << c.text;
        const data& d = datasets[0];
        for (int i = 0; i < d.npt; ++i)
            ASSERT_TRUE(std::isfinite(d.logIcal[i]) && std::isfinite(d.Ical[i])) << c.text << i;
    }
}

TEST_F(ParamFile, LayerStepAlone) {
    std::string table[MAX_LINES];
    int count = 0;
    ASSERT_EQ(readlines(fixture("multilayer.par"), count, table), 0);
    pardir = dir.path();
    // pardir is set by hand because setlay uses it to find the material files; for this fixture
    // (count - 12) / 5 gives 4 entries.
    ASSERT_EQ(setlay(3, (count - 12) / 5, table, msg), 0);
    EXPECT_STREQ(msg, "setlay OK!");
    EXPECT_EQ(models[3].layall, 8);
    EXPECT_EQ(datasets[3].npt, 0); // the curve is readparam's step
}

TEST_F(ParamFile, EntryCountBeyondTheTable) {
    std::string none[1];
    // 201 entries are refused before any line is read, so a one-element table is enough.
    EXPECT_EQ(setlay(0, MAX_LAY + 1, none, msg), 1);
    EXPECT_STREQ(msg, "--->Error 201 layers, MAX_LAY is 200");
}

TEST_F(ParamFile, WriterReproducesTheFormatByteForByte) {
    // Slot 1 is reused, so the pol and npt checks after the loop are those of simulation.par.
    for (const char* name : {"multilayer.par", "simulation.par"}) {
        models[1].parfile = fixture(name);
        ASSERT_EQ(readparam(1, msg), 0) << name;
        std::string out = dir.path() + "out.par";
        ASSERT_EQ(writeparam(1, out), 0);
        EXPECT_EQ(readbytes(out), readbytes(fixture(name))) << name;
    }
    EXPECT_EQ(datasets[1].pol, -1);
    EXPECT_EQ(datasets[1].npt, 201);
}

TEST_F(ParamFile, ReadingBackGivesTheSameModel) {
    models[0].parfile = fixture("multilayer.par");
    ASSERT_EQ(readparam(0, msg), 0);
    // Values that the formats round, and a tie written with its source's value.
    models[0].inlay[1].thick = 20.123456789;
    models[0].inlay[3].fitflag[0] = 0;
    datasets[0].xmax = 2.9999996;
    datasets[0].pol = 1;
    std::string out = dir.path() + "back.par";
    ASSERT_EQ(writeparam(0, out), 0);
    models[2].parfile = out;
    ASSERT_EQ(readparam(2, msg), 0);
    const model &a = models[0], &b = models[2];
    EXPECT_EQ(b.nlay, a.nlay);
    EXPECT_EQ(b.nglay, a.nglay);
    EXPECT_EQ(b.layall, a.layall);
    EXPECT_EQ(b.inlay[1].thick, 20.12346);
    EXPECT_EQ(b.inlay[3].thick, 20.12346); // tied to entry 1 again
    // 2.9999996 rounds to 3.0 in the written header.
    EXPECT_EQ(datasets[2].xmax, 3.0);
    EXPECT_EQ(datasets[2].pol, 1);
    for (int i = 0; i < a.nlay; ++i) {
        EXPECT_EQ(b.inlay[i].typ, a.inlay[i].typ);
        EXPECT_EQ(b.inlay[i].kind, a.inlay[i].kind);
        EXPECT_EQ(b.inlay[i].sigjoin, a.inlay[i].sigjoin);
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(b.inlay[i].fitflag[q], a.inlay[i].fitflag[q]);
        EXPECT_EQ(b.inlay[i].dens_max, a.inlay[i].dens_max);
    }
}

TEST(WriteParam, UnwritablePath) {
    static data d;
    static model m;
    d.fname = "x.dat";
    std::string why;
    // The overload that takes a data and a model writes no slot; on a path it cannot open it
    // returns -1 and puts the system's error text in why.
    EXPECT_EQ(writeparam(d, m, "/nonexistent/folder/x.par", &why), -1);
    EXPECT_EQ(why, "No such file or directory");
}

} // namespace
