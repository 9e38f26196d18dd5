// The editor's reader: what it stores, the lines it refuses and what a
// refused file leaves behind.
#include "param_editor/editorread.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editortest.h"
#include "param_editor/editorslots.h"
#include "platform/convert.h"
#include "platform/paths.h"

namespace {

using namespace editor;

// Each test starts from the globals initglobals sets, writes its text to a file in its own
// temporary folder and reads that file into EDITSLOT; msg holds the reader's last message.
class editorread : public ::testing::Test {
  protected:
    TempDir dir;
    char msg[MSG_LEN] = "";

    void SetUp() override { initglobals(); }

    // Every call overwrites in.par, so a test can read several texts in turn; the result is
    // readparam's code, PAR_OK or one of the PAR_ errors.
    int read(const std::string& text) {
        return readparam(EDITSLOT, dir.write("in.par", text), msg);
    }
    // The fixture is copied into the temporary folder rather than read in place, so parfile,
    // curfname and pardir come out under dir.path(), as the checks below expect.
    int readfixture() {
        return readparam(EDITSLOT, dir.write("edited.par", readbytes(editorfixture("edited.par"))),
                         msg);
    }
};

TEST_F(editorread, StoresHeaderAndEntriesAsTheFileHoldsThem) {
    ASSERT_EQ(PAR_OK, readfixture());
    EXPECT_STREQ("---> OK", msg);
    const data& d = datasets[EDITSLOT];
    const model& m = models[EDITSLOT];
    EXPECT_EQ(dir.path() + "edited.par", m.parfile);
    EXPECT_EQ(dir.path() + "edited.par", curfname);
    EXPECT_EQ(dir.path(), pardir);
    // datafile keeps the name as the file writes it, while d.fname joins that name to pardir.
    EXPECT_EQ("film.dat", datafile);
    EXPECT_EQ(dir.path() + "film.dat", d.fname);
    EXPECT_EQ(1, m.simfit);
    EXPECT_EQ((std::vector<int>{1, 1, 2}), (std::vector<int>{d.linlog, d.probe, d.xaxis}));
    EXPECT_EQ((std::vector<double>{-1, 4.75, 0.001, 0.01, 0.25}),
              (std::vector<double>{d.pol, d.lamda, d.diverg, d.xmin, d.xmax}));
    EXPECT_EQ((std::vector<double>{1e-4, -1e-3, 1e-3, 5.5, 1e-10, 2e-9}),
              (std::vector<double>{d.x0sift, d.x0sift_min, d.x0sift_max, d.logI0, d.BG, d.BG_max}));
    EXPECT_EQ((std::vector<int>{1, 1, 0}),
              (std::vector<int>{d.fitflag[0], d.fitflag[1], d.fitflag[2]}));
    EXPECT_EQ(datstep[2], d.step[2]);

    ASSERT_EQ(5, m.nlay);
    // typ and materi are as written in the file; kind, rept, sigjoin and gcnt are as the reader
    // sets them: W.MF heads a group of one, and x.mf.mf heads a group of two repeated 5 times,
    // with Fe.mf as its member.
    const struct {
        const char *typ, *materi;
        int kind, rept, sigjoin, gcnt;
    } want[5] = {{"S", "Si.mf", KIND_SINGLE, 0, 0, 0},
                 {"S", "a.mfb.mf", KIND_SINGLE, 0, 0, 0},
                 {"G1", "W.MF", KIND_HEAD, 0, 1, 1},
                 {"GW", "x.mf.mf", KIND_HEAD, 5, 0, 2},
                 {"GW", "Fe.mf", KIND_MEMBER, 0, 0, 2}};
    for (int i = 0; i < 5; ++i) {
        const layer& e = m.inlay[i];
        EXPECT_EQ(want[i].typ, e.typ) << i;
        EXPECT_EQ(want[i].materi, e.materi) << i;
        EXPECT_EQ(want[i].kind, e.kind) << i;
        EXPECT_EQ(want[i].rept, e.rept) << i;
        EXPECT_EQ(want[i].sigjoin, e.sigjoin) << i;
        EXPECT_EQ(want[i].gcnt, e.gcnt) << i;
    }
    // mag from the file, no material file read, no index computed.
    EXPECT_EQ(2.2, m.inlay[3].mag);
    EXPECT_EQ(0.0, m.inlay[3].aw);
    EXPECT_EQ(Complex(0, 0), m.inlay[3].n);
    // Fe.mf's dens carries the tie flag -2 from the file, and its steps equal the laystep table.
    EXPECT_EQ(-2, m.inlay[4].fitflag[0]);
    EXPECT_EQ(laystep[3], m.inlay[4].step[3]);
    // nglay counts the G1 group and the GW group; the one tie makes one link in the slot's link
    // table.
    EXPECT_EQ(2, m.nglay);
    // Two single layers, the head of rept 0 none, the group of two 5 times.
    EXPECT_EQ(12, m.layall);
    EXPECT_EQ(1, links[EDITSLOT].nlink);
}

// The tied line's own value is changed to 9.9, yet dens reads as 2.2, so the reader takes the
// value from the source entry rather than from the line.
TEST_F(editorread, TiedQuantityTakesTheValueOfItsSource) {
    std::vector<std::string> l = fixturelinesof("edited.par");
    l[33] = "9.9 -2 1.8 2.6\r\n"; // dens of entry 4, tied to entry 1
    ASSERT_EQ(PAR_OK, read(join(l)));
    EXPECT_EQ(2.2, models[EDITSLOT].inlay[4].dens);
}

// Each refused file leaves the slot, the texts and the tables as an earlier
// read left them, and msg tells why.
TEST_F(editorread, RefusedFileChangesNothingButTheText) {
    const std::vector<std::string> good = fixturelinesof("edited.par");
    struct Case {
        const char* what;
        int line; // 0-based line replaced, -1 for none
        const char* text;
        size_t keep;       // lines kept (0: all)
        const char* whole; // the whole file instead, when given
        int result;
        const char* msg;
    };
    // With 12 header lines and 5 lines per entry, 7 lines end inside the header and 16 end 4 lines
    // into the first entry; both are refused for the line count. Header errors return PAR_HEADER,
    // entry errors PAR_ENTRY, and an empty or blank-only file counts as no file.
    const Case cases[] = {
        {"7 lines", -1, "", 7, nullptr, PAR_HEADER,
         "--->Error param line number. Space at Line end? "},
        {"16 lines", -1, "", 16, nullptr, PAR_HEADER,
         "--->Error param line number. Space at Line end? "},
        {"line 8 with 3 numbers", 7, "0.01 0.25 0.3\r\n", 0, nullptr, PAR_HEADER,
         "--->Error: xmin, xmax"},
        {"line 8 with 1 number", 7, "0.01 ; x\r\n", 0, nullptr, PAR_HEADER,
         "--->Error: xmin, xmax"},
        {"line 10 with 5 fields", 9, "0 1 -1 1 7\r\n", 0, nullptr, PAR_HEADER,
         "--->Error: param format"},
        {"line 12 with 3 fields", 11, "0 1 2\r\n", 0, nullptr, PAR_HEADER,
         "--->Error: param format"},
        {"line 1 only a comment", 0, "   ; (0/1=sim/fit)\r\n", 0, nullptr, PAR_HEADER,
         "--->Error: param format"},
        {"line 9 only a comment", 8, "  ; data file name\r\n", 0, nullptr, PAR_HEADER,
         "--->Error: param format"},
        {"name line without material", 17, "S ; layer\r\n", 0, nullptr, PAR_ENTRY, "---> Error"},
        {"head without rept, sigjoin", 22, "G1 W.MF\r\n", 0, nullptr, PAR_ENTRY, "---> Error"},
        {"type X", 17, "X a.mf\r\n", 0, nullptr, PAR_ENTRY, "---> Error"},
        {"value line with 5 fields", 18, "2.2 1 1.8 2.6 3\r\n", 0, nullptr, PAR_ENTRY,
         "---> Error"},
        {"value line with 3 fields", 36, "0 0 0\r\n", 0, nullptr, PAR_ENTRY, "---> Error"},
        {"empty file", -1, "", 0, "", PAR_NOFILE, "--->Error open file "},
        {"blank lines only", -1, "", 0, "  \r\n\r\n", PAR_NOFILE, "--->Error open file "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture read before each case sets a known state, which the checks after the refused
        // read expect to find unchanged.
        initglobals();
        ASSERT_EQ(PAR_OK, readfixture());
        std::vector<std::string> l = good;
        // A line replaced in place keeps the line count; keep then cuts the file to its first
        // lines.
        if (c.line >= 0) l[c.line] = c.text;
        if (c.keep > 0) l.resize(c.keep);
        EXPECT_EQ(c.result, read(c.whole ? c.whole : join(l)));
        EXPECT_STREQ(c.msg, msg);
        EXPECT_EQ(dir.path() + "edited.par", models[EDITSLOT].parfile);
        EXPECT_EQ(5, models[EDITSLOT].nlay);
        EXPECT_EQ("a.mfb.mf", models[EDITSLOT].inlay[1].materi);
        EXPECT_EQ(12, models[EDITSLOT].layall);
        EXPECT_EQ(0.25, datasets[EDITSLOT].xmax);
        EXPECT_EQ("film.dat", datafile);
    }
    EXPECT_EQ(PAR_NOFILE, readparam(EDITSLOT, dir.path() + "missing.par", msg));
    EXPECT_STREQ("--->Error open file ", msg);
    // A folder named like a parameter file is refused as no file, with its name in msg.
    std::filesystem::create_directory(dir.path() + "folder.par");
    EXPECT_EQ(PAR_NOFILE, readparam(EDITSLOT, dir.path() + "folder.par", msg));
    EXPECT_STREQ("--->Error not a regular file: folder.par", msg);
    // One entry more than MAX_LAY: refused whole, never read cut.
    std::string body;
    // The limit 1012 is 12 header lines plus 200 entries of 5 lines; these 201 entries make 12 +
    // 201 × 5 = 1017 lines, and nlay stays at the fixture's 5.
    for (int i = 0; i <= MAX_LAY; ++i)
        body += entrytext("S a");
    EXPECT_EQ(PAR_NOFILE, read(withheader(body)));
    EXPECT_STREQ("--->Error more than 1012 lines in in.par", msg);
    EXPECT_EQ(5, models[EDITSLOT].nlay);
}

// A field that does not convert throws EConvertError out of readparam instead of returning a code,
// and the records keep the earlier read's values.
TEST_F(editorread, ConversionErrorThrowsAndChangesNothing) {
    ASSERT_EQ(PAR_OK, readfixture());
    std::vector<std::string> l = fixturelinesof("edited.par");
    l[13] = "2.07 1.0 2 2.1\r\n"; // layer flags are strict integers
    EXPECT_THROW(read(join(l)), EConvertError);
    l = fixturelinesof("edited.par");
    // lamda's line with a value that is not a number.
    l[5] = "1.5.4 ; lamd(A)\r\n";
    EXPECT_THROW(read(join(l)), EConvertError);
    EXPECT_EQ(4.75, datasets[EDITSLOT].lamda);
    EXPECT_EQ(0, models[EDITSLOT].inlay[0].fitflag[0]);
    EXPECT_EQ(dir.path() + "edited.par", models[EDITSLOT].parfile);
}

// The second fields of the three dataset lines, 1.0, 1.7 and -0.5, give flags 1, 1 and 0: each is
// read as a decimal and cut toward zero, while a layer flag such as 1.0 throws.
TEST_F(editorread, DataSetFlagsAreTruncatedDecimals) {
    std::vector<std::string> l = fixturelinesof("edited.par");
    l[9] = "0 1.0 -1 1\r\n";
    l[10] = "5.5 1.7 5 6\r\n";
    l[11] = "0 -0.5 0 1\r\n";
    ASSERT_EQ(PAR_OK, read(join(l)));
    const data& d = datasets[EDITSLOT];
    EXPECT_EQ((std::vector<int>{1, 1, 0}),
              (std::vector<int>{d.fitflag[0], d.fitflag[1], d.fitflag[2]}));
}

// Name lines hold typ, materi and, for a head, rept and sigjoin. Lower-case s and g1 come out as S
// and G1, and Gw comes out as GW; a G1 after an S starts a new group, so the second case has two.
TEST_F(editorread, GroupsFollowTheUpperCasedTokens) {
    const struct {
        std::vector<const char*> names;
        std::vector<const char*> typs;
        std::vector<int> kinds;
        int nglay;
    } cases[] = {
        {{"s a", "g1 b 2 0", "g1 c"}, {"S", "G1", "G1"}, {0, 1, 2}, 1},
        {{"S a", "G1 b 2 0", "G1 c", "S d", "G1 e 3 1"},
         {"S", "G1", "G1", "S", "G1"},
         {0, 1, 2, 0, 1},
         2},
        {{"S a", "Gw b 2 0", "GW c"}, {"S", "GW", "GW"}, {0, 1, 2}, 1},
    };
    for (const auto& c : cases) {
        std::string body;
        for (const char* n : c.names)
            body += entrytext(n);
        ASSERT_EQ(PAR_OK, read(withheader(body)));
        const model& m = models[EDITSLOT];
        ASSERT_EQ(static_cast<int>(c.names.size()), m.nlay);
        for (int i = 0; i < m.nlay; ++i) {
            EXPECT_EQ(c.typs[i], m.inlay[i].typ) << c.names[i];
            EXPECT_EQ(c.kinds[i], m.inlay[i].kind) << c.names[i];
        }
        EXPECT_EQ(c.nglay, m.nglay);
    }
}

// Exactly MAX_LAY entries is the largest file accepted; each single layer unrolls once, so layall
// equals nlay.
TEST_F(editorread, AModelOfMaxLayEntriesReadsWhole) {
    std::string body;
    for (int i = 0; i < MAX_LAY; ++i)
        body += entrytext("S a");
    ASSERT_EQ(PAR_OK, read(withheader(body)));
    EXPECT_EQ(MAX_LAY, models[EDITSLOT].nlay);
    EXPECT_EQ(MAX_LAY, models[EDITSLOT].layall);
}

TEST_F(editorread, TwelveLinesAreAnEmptyModel) {
    ASSERT_EQ(PAR_OK, read(withheader("")));
    EXPECT_STREQ("---> OK", msg);
    EXPECT_EQ(0, models[EDITSLOT].nlay);
    EXPECT_EQ(0, models[EDITSLOT].layall);
}

// Entries past the new count are cleared, not left over from the five-entry fixture.
TEST_F(editorread, AShorterFileLeavesNoEntryOfTheLongerOne) {
    ASSERT_EQ(PAR_OK, readfixture());
    ASSERT_EQ(PAR_OK, read(withheader(entrytext("S Si.mf"))));
    EXPECT_EQ(1, models[EDITSLOT].nlay);
    EXPECT_EQ("", models[EDITSLOT].inlay[1].typ);
    EXPECT_EQ(0.0, models[EDITSLOT].inlay[3].mag);
}

// The template as a Windows editor saves it, with a UTF-8 byte-order mark
// before its first line, reads and writes back as the template does.
TEST_F(editorread, ByteOrderMarkBeforeTheFirstLineIsNotRead) {
    const std::string plain = programdir() + "template/template.par";
    const std::string marked = dir.write("marked.par", "\xEF\xBB\xBF" + readbytes(plain));
    ASSERT_EQ(PAR_OK, readparam(EDITSLOT, marked, msg));
    EXPECT_STREQ("---> OK", msg);
    // writeback returns an empty text when load, commit, checks and write all pass.
    EXPECT_EQ("", writeback(plain, dir.path() + "plain.out"));
    EXPECT_EQ("", writeback(marked, dir.path() + "marked.out"));
    EXPECT_EQ(readbytes(dir.path() + "plain.out"), readbytes(dir.path() + "marked.out"));
}

// A model past a capacity of the stack is read whole, so that it can be
// edited back within it; the text says which capacity.
TEST_F(editorread, CapacityOfTheStackOrTheTiesIsNamed) {
    // S a, then head b with rept 400 and its member c, unroll to 1 + 2 × 400 = 801 layers; the
    // read still returns PAR_OK and keeps all 3 entries, with layall 0 and msg naming MAX_LAYALL.
    ASSERT_EQ(PAR_OK,
              read(withheader(entrytext("S a") + entrytext("G1 b 400 0") + entrytext("G1 c"))));
    EXPECT_STREQ("--->Error 801 layers unrolled, MAX_LAYALL is 400", msg);
    EXPECT_EQ(3, models[EDITSLOT].nlay);
    EXPECT_EQ(0, models[EDITSLOT].layall);

    // Each of the 13 entries carries flag -1 on all four value lines, so 13 × 4 = 52 ties, past
    // MAX_PAR's 50.
    std::string body = entrytext("S a");
    for (int i = 0; i < 13; ++i)
        body += entrytext("S b", "-1");
    ASSERT_EQ(PAR_OK, read(withheader(body)));
    EXPECT_STREQ("--->Error 52 ties, MAX_PAR is 50", msg);
    EXPECT_EQ(14, models[EDITSLOT].nlay);
}

} // namespace
