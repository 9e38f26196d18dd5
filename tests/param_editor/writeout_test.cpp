// Write Param without the window: the file it writes, what it refuses to
// write and how it replaces a file.
#include "param_editor/writeout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "editortest.h"
#include "param_editor/editorread.h"
#include "param_editor/editorslots.h"
#include "tests/platform/sizelimit.h"
#include "tests/platform/writefaults.h"

namespace {

using namespace editor;

// Each test starts from reset globals and its own copy of edited.par in a temporary folder.
class writeout : public ::testing::Test {
  protected:
    TempDir dir;
    std::string in;
    void SetUp() override {
        initglobals();
        in = dir.write("edited.par", readbytes(editorfixture("edited.par")));
    }
    // Counts every entry directly in the folder, files and folders alike, without descending.
    // Tests compare counts before and after a write to show no temporary file is left.
    int files() const {
        int n = 0;
        for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(dir.path()))
            ++n;
        return n;
    }
};

TEST_F(writeout, LoadThenWriteGivesTheFileByteForByte) {
    // An empty string from writeback means the read and the write both succeeded.
    ASSERT_EQ("", writeback(in, dir.path() + "out.par"));
    EXPECT_EQ(readbytes(in), readbytes(dir.path() + "out.par"));
}

TEST_F(writeout, ABareNameAndASubFolderAreWrittenAsTheWriterDoes) {
    std::vector<std::string> l = fixturelinesof("edited.par");
    l[8] = "data/film.dat ; data file name\r\n";
    l[12] = "S  Si ; substrate\r\n";
    const std::string bare = dir.write("bare.par", join(l));
    // After reading the folder-prefixed data name and the shorter-spaced entry line, the written
    // lines at indexes 8 and 12 must equal the fixture's own lines there.
    ASSERT_EQ("", writeback(bare, dir.path() + "out.par"));
    std::vector<std::string> out = linesof(readbytes(dir.path() + "out.par"));
    const std::vector<std::string> want = fixturelinesof("edited.par");
    EXPECT_EQ(want[8], out[8]);
    EXPECT_EQ(want[12], out[12]);
}

TEST_F(writeout, NamesThatWouldReadBackDifferentlyAreRefused) {
    const struct {
        int row;
        bool typ;
        std::string text;
        const char* msg;
    } cases[] = {
        {2, true, "S 1", "--->Error: row 2 typ holds a blank, comma, tab or ;"},
        {1, true, "S;", "--->Error: row 1 typ holds a blank, comma, tab or ;"},
        {3, false, "a,b.mf", "--->Error: row 3 materi holds a blank, comma, tab or ;"},
        {3, false, "a\tb.mf", "--->Error: row 3 materi holds a blank, comma, tab or ;"},
        {5, false, "Fe .mf", "--->Error: row 5 materi holds a blank, comma, tab or ;"},
    };
    // Each case names a 1-based row and whether its typ or its materi gets the text.
    char msg[MSG_LEN];
    ASSERT_EQ(PAR_OK, readparam(EDITSLOT, in, msg));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The model is copy-constructed from the loaded one, so each case changes only its own
        // copy and starts from the file's values.
        auto m = std::make_unique<model>(models[EDITSLOT]);
        // Grid row 1 is inlay[0].
        layer& e = m->inlay[c.row - 1];
        (c.typ ? e.typ : e.materi) = c.text;
        // checknames gives 1 for a refused name and 0 for accepted names, leaving the message in
        // msg.
        EXPECT_EQ(1, checknames(*m, msg));
        EXPECT_STREQ(c.msg, msg);
    }
}

// How long a name may be is the writer's rule: "S  " and the name may fill
// the 99 bytes of a piece, the comment is then cut away. One byte
// more is refused, and not even the temporary file is left behind.
TEST_F(writeout, TheLongestNameIsWrittenWithoutItsCommentAndOneMoreIsRefused) {
    char msg[MSG_LEN];
    ASSERT_EQ(PAR_OK, readparam(EDITSLOT, in, msg));
    model& m = models[EDITSLOT];
    // 99 - 3 - 3 = 93 n's plus ".mf" give 96 bytes, so "S  " and the name fill exactly 99. The
    // extra "n" of the first try makes 100.
    const std::string name = std::string(99 - 3 - 3, 'n') + ".mf";
    const std::string out = dir.path() + "long.par";
    m.inlay[1].materi = "n" + name;
    ASSERT_EQ(0, checknames(m, msg));
    // The folder is counted first, so the refused write can be shown to leave not even a temporary
    // file.
    const int before = files();
    EXPECT_EQ("--->Error: row 2 too long to write (99 bytes max)",
              writeparamfile(datasets[EDITSLOT], m, out));
    EXPECT_EQ(before, files());
    m.inlay[1].materi = name;
    ASSERT_EQ("", writeparamfile(datasets[EDITSLOT], m, out));
    EXPECT_EQ("S  " + name + "\r\n", linesof(readbytes(out))[17]);
    // Reading the written file back gives the same name and all five entries.
    ASSERT_EQ(PAR_OK, readparam(EDITSLOT, out, msg));
    EXPECT_STREQ("---> OK", msg);
    EXPECT_EQ(name, models[EDITSLOT].inlay[1].materi);
    EXPECT_EQ(5, models[EDITSLOT].nlay);
}

// A refused line is named by the grid row of its entry: five lines to an
// entry after the twelve of the header.
TEST_F(writeout, ARefusedLineNamesItsRow) {
    const struct {
        refusedline r;
        const char* msg;
    } cases[] = {
        {{6, LINE_TOOLONG}, "--->Error: header line 6 too long to write (99 bytes max)"},
        {{9, LINE_NODATAFILE}, "--->Error: header line 9 names no data file"},
        {{12, LINE_TOOLONG}, "--->Error: header line 12 too long to write (99 bytes max)"},
        {{13, LINE_TOOLONG}, "--->Error: row 1 too long to write (99 bytes max)"},
        {{17, LINE_TOOLONG}, "--->Error: row 1 too long to write (99 bytes max)"},
        {{18, LINE_TOOLONG}, "--->Error: row 2 too long to write (99 bytes max)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.msg, refusedrow(c.r)) << c.r.line;
}

// A line 9 that names a folder reads as no data file at all: the editor's
// reader takes it, the writer refuses it, since the name without its folder
// would leave line 9 empty, and no file is touched.
TEST_F(writeout, ADataFileNameWithoutAFilePartIsRefused) {
    std::vector<std::string> l = fixturelinesof("edited.par");
    // The same line list is reused; each name replaces index 8 only.
    for (const char* name : {"films/", "template.da/"}) {
        SCOPED_TRACE(name);
        l[8] = std::string(name) + " ; data file name\r\n";
        const std::string folder = dir.write("folder.par", join(l));
        char msg[MSG_LEN];
        ASSERT_EQ(PAR_OK, readparam(EDITSLOT, folder, msg));
        // checklines refuses the line with 1; writeback gives the same message and leaves the
        // folder's entry count unchanged.
        EXPECT_EQ(1, checklines(datasets[EDITSLOT], models[EDITSLOT], msg));
        EXPECT_STREQ("--->Error: header line 9 names no data file", msg);
        const int before = files();
        EXPECT_EQ("--->Error: header line 9 names no data file",
                  writeback(folder, dir.path() + "out.par"));
        EXPECT_EQ(before, files());
    }
}

TEST_F(writeout, AFailedWriteLeavesNoFileBehindAndNamesThePath) {
    char msg[MSG_LEN];
    ASSERT_EQ(PAR_OK, readparam(EDITSLOT, in, msg));
    const std::string folder = dir.path() + "sub";
    std::filesystem::create_directory(folder);
    dir.write("sub/keep.par", "x");
    const int before = files();
    // Writing onto a folder fails with EISDIR and into a missing folder with ENOENT. Each message
    // names the path; no file appears and the file inside the folder keeps its content.
    EXPECT_EQ("--->Error: cannot write " + folder + because(EISDIR),
              writeparamfile(datasets[EDITSLOT], models[EDITSLOT], folder));
    EXPECT_EQ("--->Error: cannot write " + dir.path() + "none/out.par" + because(ENOENT),
              writeparamfile(datasets[EDITSLOT], models[EDITSLOT], dir.path() + "none/out.par"));
    EXPECT_EQ(before, files());
    EXPECT_EQ("x", readbytes(dir.path() + "sub/keep.par"));
}

TEST_F(writeout, AWriteThatFailsPartWayKeepsTheOldFile) {
    char msg[MSG_LEN];
    ASSERT_EQ(PAR_OK, readparam(EDITSLOT, in, msg));
    const std::string out = dir.write("out.par", "the old file");
    const std::vector<std::string> before = namesin(dir.path());
    // withsizelimit caps a file at 100 bytes, so the write fails part way with EFBIG. The old
    // content and the folder's names must be unchanged.
    EXPECT_EQ("--->Error: cannot write " + out + because(EFBIG), withsizelimit(100, [&] {
                  return writeparamfile(datasets[EDITSLOT], models[EDITSLOT], out);
              }));
    EXPECT_EQ("the old file", readbytes(out));
    EXPECT_EQ(before, namesin(dir.path()));
}

TEST_F(writeout, ReplacingAFileKeepsItsMode) {
    char msg[MSG_LEN];
    ASSERT_EQ(PAR_OK, readparam(EDITSLOT, in, msg));
    const std::string out = dir.write("out.par", "old");
    // After replacing, the file keeps 0640. Two entries, input and output, show nothing else was
    // left behind.
    ASSERT_EQ(0, chmod(out.c_str(), 0640));
    ASSERT_EQ("", writeparamfile(datasets[EDITSLOT], models[EDITSLOT], out));
    EXPECT_EQ(readbytes(in), readbytes(out));
    struct stat st;
    ASSERT_EQ(0, stat(out.c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 0777);
    EXPECT_EQ(2, files());
    // With umask 022 a new file gets 0644; the earlier mask is restored right after the write.
    const mode_t mask = umask(022);
    ASSERT_EQ("", writeparamfile(datasets[EDITSLOT], models[EDITSLOT], dir.path() + "new.par"));
    umask(mask);
    ASSERT_EQ(0, stat((dir.path() + "new.par").c_str(), &st));
    EXPECT_EQ(0644u, st.st_mode & 0777);
}

TEST_F(writeout, WritingThroughALinkReplacesTheFileItPointsAt) {
    char msg[MSG_LEN];
    ASSERT_EQ(PAR_OK, readparam(EDITSLOT, in, msg));
    const std::string target = dir.write("real.par", "old");
    const std::string link = dir.path() + "link.par";
    ASSERT_EQ(0, symlink(target.c_str(), link.c_str()));
    ASSERT_EQ("", writeparamfile(datasets[EDITSLOT], models[EDITSLOT], link));
    struct stat st;
    // lstat checks the link itself, which must still be a link, while the file it points at now
    // holds the written parameters.
    ASSERT_EQ(0, lstat(link.c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readbytes(in), readbytes(target));
}

TEST_F(writeout, MaterialFilesOfTheFolderAreListed) {
    dir.write("b.mf", "");
    dir.write("a.mf", "");
    dir.write("c.par", "");
    // Only .mf names are listed, each ending in "\r\n", in either order. A missing folder lists
    // nothing.
    const std::string list = listmf(dir.path());
    EXPECT_TRUE(list == "a.mf\r\nb.mf\r\n" || list == "b.mf\r\na.mf\r\n") << list;
    EXPECT_EQ("", listmf(dir.path() + "missing/"));
}

} // namespace
