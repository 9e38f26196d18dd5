/*
 * Checks materifilename and writematerifile. materifilename keeps a chosen path that contains
 * ".mf" anywhere, matched case-sensitively and even inside a folder name, and appends ".mf" to any
 * other. writematerifile turns the eight source texts into a nine-line material file and returns
 * "" on success or the status text on failure. It throws EConvertError for a source it cannot
 * parse, before any file is created or changed, and a write the disk cuts short leaves the old
 * file and no other file.
 */
#include "material_maker/materifile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/convert.h"
#include "simaterifile.h"
#include "tempfolder.h"
#include "tests/platform/sizelimit.h"
#include "tests/platform/writefaults.h"

namespace {

TEST(materifilename, MfSubstringRule) {
    const struct {
        const char* chosen;
        const char* used;
    } cases[] = {
        {"/d/si.mf", "/d/si.mf"},    {"/d/si.mf.bak", "/d/si.mf.bak"},
        {"/d/si.MF", "/d/si.MF.mf"}, {"/d/si", "/d/si.mf"},
        {"/d/x.mfa", "/d/x.mfa"},    {"/d.mf/si.txt", "/d.mf/si.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.used, materifilename(c.chosen)) << c.chosen;
}

// Holds the eight sources in file order: Z, A, f1, f2, bc, sabs, density and wavelength. The spin
// line written between sabs and density takes no source.
const std::string sisources[MATERI_SOURCES] = {"14",     "28.086", "14.20316", "0.39526",
                                               "4.1491", "0.171",  "2.329",    "1.54"};

TEST(writematerifile, NineLinesWithTheirLabels) {
    tempfolder tmp;
    const std::string path = tmp.path() + "si.mf";
    EXPECT_EQ("", writematerifile(path, sisources));
    EXPECT_EQ(simaterifile("1.5400    "), tempfolder::read(path));
}

TEST(writematerifile, BadSourceWritesNoFileAtAll) {
    tempfolder tmp;
    const std::string path = tmp.path() + "si.mf";
    tmp.write("si.mf", "previous contents");
    // Empties Z, the density and the wavelength in turn.
    for (int bad : {0, 6, 7}) {
        std::string sources[MATERI_SOURCES];
        std::copy(std::begin(sisources), std::end(sisources), sources);
        sources[bad] = "";
        EXPECT_THROW(writematerifile(path, sources), EConvertError);
        EXPECT_EQ("previous contents", tempfolder::read(path));
        EXPECT_FALSE(std::filesystem::exists(tmp.path() + "new.mf"));
        // A file that did not exist is not created either, so parsing happens before the file is
        // opened.
        EXPECT_THROW(writematerifile(tmp.path() + "new.mf", sources), EConvertError);
        EXPECT_FALSE(std::filesystem::exists(tmp.path() + "new.mf"));
    }
}

TEST(writematerifile, UncreatableFileIsReported) {
    tempfolder tmp;
    const std::string path = tmp.path() + "missing/si.mf";
    EXPECT_EQ("--->Error: can not create file " + path + because(ENOENT),
              writematerifile(path, sisources));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A file size limit below the nine lines makes the disk refuse the rest.
TEST(writematerifile, UnfinishedFileLeavesTheOldOne) {
    tempfolder tmp;
    const std::string path = tmp.write("si.mf", "the old material");
    EXPECT_EQ("--->Error: can not write file " + path + because(EFBIG),
              withsizelimit(100, [&] { return writematerifile(path, sisources); }));
    EXPECT_EQ("the old material", tempfolder::read(path));
    EXPECT_EQ(std::vector<std::string>{"si.mf"}, namesin(tmp.path()));
}

} // namespace
