#include "material_maker/materifile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

#include "platform/convert.h"
#include "simaterifile.h"
#include "tempfolder.h"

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
    for (int bad : {0, 6, 7}) {
        std::string sources[MATERI_SOURCES];
        std::copy(std::begin(sisources), std::end(sisources), sources);
        sources[bad] = "";
        EXPECT_THROW(writematerifile(path, sources), EConvertError);
        EXPECT_EQ("previous contents", tempfolder::read(path));
        EXPECT_FALSE(std::filesystem::exists(tmp.path() + "new.mf"));
        EXPECT_THROW(writematerifile(tmp.path() + "new.mf", sources), EConvertError);
        EXPECT_FALSE(std::filesystem::exists(tmp.path() + "new.mf"));
    }
}

TEST(writematerifile, UncreatableFileIsReported) {
    tempfolder tmp;
    const std::string path = tmp.path() + "missing/si.mf";
    EXPECT_EQ("--->Error: can not create file " + path, writematerifile(path, sisources));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(writematerifile, UnfinishedFileIsRemoved) {
    tempfolder tmp;
    const std::string path = tmp.path() + "si.mf";
    // A file size limit below the nine lines makes the disk refuse the rest.
    rlimit old{};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
    const auto oldhandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    const std::string msg = writematerifile(path, sisources);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldhandler);
    EXPECT_EQ("--->Error: can not write file " + path, msg);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
