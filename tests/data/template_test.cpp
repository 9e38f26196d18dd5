// The template beside the programs loads in the analysis program's reader
// without any error text, shows what the program can do (a group with
// repetitions and a roughness ramp, ties, free quantities) and carries a
// curve its model describes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "model/paramfile.h"
#include "model/slots.h"
#include "tests/data/datafiles.h"

namespace {

class Template : public ::testing::Test {
  protected:
    void SetUp() override {
        initglobals();
        nambient = Complex(1, 0);
        deg2rad = M_PI / 180;
        rad2deg = 180 / M_PI;
        models[0].parfile = datadir() + "template/template.par";
        result = readparam(0, msg);
    }
    void TearDown() override { freeglobals(); }

    char msg[MSG_LEN] = {};
    int result = -2;
};

TEST_F(Template, LoadsWithoutErrorText) {
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(msg, "--->OK");
}

TEST_F(Template, IsAnXrayThetaScanInLinearIntensitiesAt154) {
    const data& d = datasets[0];
    EXPECT_EQ(models[0].simfit, 1);
    EXPECT_EQ(d.probe, 0);
    EXPECT_EQ(d.xaxis, 0);
    EXPECT_EQ(d.linlog, 0);
    EXPECT_DOUBLE_EQ(d.lamda, 1.54);
    EXPECT_EQ(d.npt, static_cast<int>(readtextlines(datadir() + "template/template.dat").size()));
}

TEST_F(Template, ModelHasGroupRampTiesAndFreeQuantities) {
    const model& m = models[0];
    EXPECT_EQ(m.nglay, 1);
    int heads = 0, free = 0;
    for (int i = 0; i < m.nlay; ++i) {
        const layer& l = m.inlay[i];
        if (l.kind == KIND_HEAD) {
            ++heads;
            EXPECT_GT(l.rept, 1);
            EXPECT_NE(l.sigjoin, 0);
        }
        free += std::count_if(l.fitflag, l.fitflag + 4, [](int f) { return f > 0; });
    }
    const data& d = datasets[0];
    free += std::count_if(d.fitflag, d.fitflag + 3, [](int f) { return f > 0; });
    EXPECT_EQ(heads, 1);
    EXPECT_GE(links[0].nlink, 1);
    EXPECT_GE(free, 3);
    EXPECT_GT(m.layall, m.nlay);
}

// A realistic measurement: about 1e6 counts per second below the critical
// angle down to a background of a few tenths, and the model of the file
// follows the curve to within its counting noise and start-value offsets.
TEST_F(Template, CurveSpansTheInstrumentRangeAndFollowsItsModel) {
    const data& d = datasets[0];
    ASSERT_GT(d.npt, 0);
    auto [lo, hi] = std::minmax_element(d.logI, d.logI + d.npt);
    EXPECT_NEAR(*hi, 6.0, 0.1);
    EXPECT_LT(*lo, 0.0);
    EXPECT_GT(*lo, -1.5);
    double sum = 0;
    for (int i = 0; i < d.npt; ++i) {
        EXPECT_GT(d.I[i], 0.0) << d.x[i];
        double r = d.logI[i] - d.logIcal[i];
        sum += r * r;
    }
    EXPECT_LT(std::sqrt(sum / d.npt), 0.3);
}

std::string bytesof(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A Windows editor saves the template with a UTF-8 byte-order mark before
// each file's first line: parameter, material and data files read as the
// unmarked ones do, down to the curve the model computes.
TEST_F(Template, FilesWithAByteOrderMarkReadAsWithout) {
    ASSERT_EQ(result, 0);
    std::string folder = (std::filesystem::temp_directory_path() / "bomtemplate-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    folder += "/";
    for (const char* name : {"template.par", "mo.mf", "si.mf", "sio2.mf", "template.dat"})
        std::ofstream(folder + name, std::ios::binary)
            << "\xEF\xBB\xBF" << bytesof(datadir() + "template/" + name);
    models[1].parfile = folder + "template.par";
    char marked[MSG_LEN] = {};
    EXPECT_EQ(readparam(1, marked), 0);
    EXPECT_STREQ(marked, "--->OK");

    const std::string plainpar = folder + "plain.par", markedpar = folder + "marked.par";
    ASSERT_EQ(writeparam(0, plainpar), 0);
    ASSERT_EQ(writeparam(1, markedpar), 0);
    EXPECT_EQ(bytesof(markedpar), bytesof(plainpar));
    const data &plain = datasets[0], &read = datasets[1];
    ASSERT_EQ(read.npt, plain.npt);
    const auto points = [](const double* v, const data& d) {
        return std::vector<double>(v, v + d.npt);
    };
    EXPECT_EQ(points(read.x, read), points(plain.x, plain));
    EXPECT_EQ(points(read.I, read), points(plain.I, plain));
    EXPECT_EQ(points(read.logIcal, read), points(plain.logIcal, plain));
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// The editor reads the same file with field-count checks the analysis
// program does not make: line 8 exactly two fields, lines 10 to 12 and every
// value line exactly four.
TEST(TemplateFile, LinesCarryTheFieldCountsTheEditorDemands) {
    std::vector<std::string> lines;
    for (const std::string& l : readtextlines(datadir() + "template/template.par"))
        if (!fieldsof(l).empty()) lines.push_back(l.substr(0, l.find(';')));
    ASSERT_GE(lines.size(), 12u);
    ASSERT_EQ((lines.size() - 12) % 5, 0u);
    for (size_t i = 0; i < lines.size(); ++i) {
        size_t n = fieldsof(lines[i]).size();
        size_t line = i + 1;
        bool valueline = line > 12 && (line - 13) % 5 != 0;
        if (line == 8) {
            EXPECT_EQ(n, 2u) << lines[i];
        } else if ((line >= 10 && line <= 12) || valueline) {
            EXPECT_EQ(n, 4u) << "line " << line << ": " << lines[i];
        }
    }
}

} // namespace
