// The FT file's name and bytes.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "fourier/ftdata.h"
#include "fourier/ftfile.h"
#include "ftfixture.h"

namespace {

// ftfilename replaces only the extension of the last path part. A dot in a folder name does not
// count, a name without an extension gains .FT, and a name already ending in .FT maps to itself.
TEST(FtFile, NameReplacesTheExtensionOfTheFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/d/film.dat", "/d/film.FT"}, {"/d/film", "/d/film.FT"}, {"/d/a.b.dat", "/d/a.b.FT"},
        {"/d.x/film", "/d.x/film.FT"}, {"film.FT", "film.FT"},
    };
    for (const auto& [fname, name] : cases)
        EXPECT_EQ(ftfilename(fname), name) << fname;
}

class FtFileBytes : public ::testing::Test {
  protected:
    void SetUp() override {
        freshft();
        // The values exercise each header format. I0 is printed with three decimals and rough is
        // rounded to 4.568. Beta is delta times bdratio: 7.6e-6 * 0.0225 = 1.71e-7.
        ftset.I0 = 1038825;
        ftset.rough = 4.56789;
        ftset.constant = 0.3;
        ftset.delta = 7.6e-6;
        ftset.bdratio = 0.0225;
        ftset.Bin_No = 3;
        for (int b = 0; b < 3; ++b) {
            ftset.dgrid[b] = 5.0 * (b + 1);
            ftset.ftamp[b] = 1.5e-3 * (b + 1);
            for (int s = 0; s < FT_NSCALE; ++s)
                ftset.wavamp[s][b] = 10.0 * s + b;
        }
    }
    TempDir dir;
};

// Every header line ends in two spaces and CR LF.
const char* const header = " (Background Shape)  \r\n"
                           " I0        = 1038825.000  \r\n"
                           " rough(A)  = 4.568  \r\n"
                           " constant  = 0.300  \r\n"
                           " delta     = 7.600000e-06  \r\n"
                           " beta      = 1.710000e-07  \r\n"
                           "\r\n"
                           " (Fourier Transformed Thickness) \r\n"
                           "    d(A)        Int(FT)  \r\n";

TEST_F(FtFileBytes, DftTableHasEveryBin) {
    const std::string path = dir.path() + "film.FT";
    ASSERT_EQ(writeftfile(path), FTFILE_OK);
    EXPECT_EQ(readbytes(path), std::string(header) + "        5.00  1.500000e-03\r\n"
                                                     "       10.00  3.000000e-03\r\n"
                                                     "       15.00  4.500000e-03\r\n");
}

// Written in the C format whatever the desktop's locale.
TEST_F(FtFileBytes, WaveletTableLeavesBinZeroOutInAnyLocale) {
    // The numeric locale is restored before any assertion runs, so a failing check cannot leave a
    // German locale for later tests. The bytes are checked even when no German locale exists, and
    // only then is the skip reported.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    ftset.fttransform = 1;
    const std::string path = dir.path() + "film.FT";
    const int written = writeftfile(path);
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(written, FTFILE_OK);
    // The wavelet table starts at bin 1, d 10, so three bins give two rows. Each row holds that
    // bin's value for every scale in turn.
    EXPECT_EQ(readbytes(path), std::string(header) +
                                   "       10.00  1.000000e+00  1.100000e+01  2.100000e+01  "
                                   "3.100000e+01 \r\n"
                                   "       15.00  2.000000e+00  1.200000e+01  2.200000e+01  "
                                   "3.200000e+01 \r\n");
    if (!german) GTEST_SKIP() << "no German locale to try";
}

TEST_F(FtFileBytes, FailuresToCreateOrToWriteAreTold) {
    std::string reason;
    EXPECT_EQ(writeftfile(dir.path() + "none/film.FT", &reason), FTFILE_NOCREATE);
    EXPECT_EQ(reason, "No such file or directory");
    std::filesystem::create_symlink("/dev/full", dir.path() + "full.FT");
    // /dev/full accepts the open and fails only when the buffered bytes reach it, which is why the
    // result is NOCLOSE and not NOCREATE.
    EXPECT_EQ(writeftfile(dir.path() + "full.FT", &reason), FTFILE_NOCLOSE);
    EXPECT_EQ(reason, "No space left on device");
}

} // namespace
