// The scattering-factor tables beside the programs: one file per element of
// the atom table and set, in the layout the material maker reads, with
// strictly monotonic wavelengths so that every wavelength of a table's range
// lies on exactly one segment.
#include <gtest/gtest.h>

#include "platform/convert.h"
#include "tests/data/datafiles.h"

namespace {

const double hc = 12398.42;

struct tableset {
    const char* folder;
    const char* ext;
    size_t headers;
    size_t fields;
    bool energies; // field 1 an energy in eV (ascending), else a wavelength in A (ascending)
    double shortest, longest; // the range every table must cover, A
};

const tableset sets[] = {
    {"Nist_Table/", ".nff", 1, 3, true, 0.0129, 1239.0},
    {"Henke_Table/", ".nff", 1, 3, true, 0.42, 400.0},
    {"Sasaki_Table/", ".fp", 2, 4, false, 0.10, 2.89},
};

std::vector<std::string> symbols() {
    std::vector<std::string> s;
    std::vector<std::string> lines = readtextlines(datadir() + "Atom_Table/atom_table2.tbl");
    for (size_t i = 1; i < lines.size(); ++i)
        s.push_back(fieldsof(lines[i]).at(1));
    return s;
}

bool hassasaki(int z) {
    return (z >= 3 && z <= 83) || z == 92;
}

void checktable(const tableset& t, const std::string& symbol) {
    std::vector<std::string> lines = readtextlines(datadir() + t.folder + symbol + t.ext);
    ASSERT_GT(lines.size(), t.headers + 1);
    ASSERT_LE(lines.size(), t.headers + 3000);
    std::vector<double> lambda;
    for (size_t i = t.headers; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        ASSERT_LE(lines[i].size(), 99u);
        std::vector<std::string> f = fieldsof(lines[i]);
        ASSERT_GE(f.size(), t.fields);
        double x = strtofloat(f[0]);
        lambda.push_back(t.energies ? hc / x : x);
        double v1 = strtofloat(f[t.fields - 2]), v2 = strtofloat(f[t.fields - 1]);
        EXPECT_GE(v2, 0.0);
        // the source's missing-value mark must never reach the lookups
        EXPECT_GT(v1, -9000.0);
    }
    for (size_t i = 1; i < lambda.size(); ++i) {
        if (t.energies)
            ASSERT_LT(lambda[i], lambda[i - 1]) << "line " << i + t.headers + 1;
        else
            ASSERT_GT(lambda[i], lambda[i - 1]) << "line " << i + t.headers + 1;
    }
    auto [lo, hi] = std::minmax(lambda.front(), lambda.back());
    EXPECT_LE(lo, t.shortest);
    EXPECT_GE(hi, t.longest);
}

TEST(ScatteringTables, EveryElementHasItsFileInTheSetLayout) {
    std::vector<std::string> s = symbols();
    ASSERT_EQ(s.size(), 92u);
    for (const tableset& t : sets) {
        for (int z = 1; z <= 92; ++z) {
            SCOPED_TRACE(std::string(t.folder) + s[z - 1] + t.ext);
            if (t.ext == std::string(".fp") && !hassasaki(z)) {
                EXPECT_TRUE(readtextlines(datadir() + t.folder + s[z - 1] + t.ext).empty());
                continue;
            }
            checktable(t, s[z - 1]);
        }
    }
}

TEST(ScatteringTables, SasakiTablesSpanTheirStatedRangeExactly) {
    for (const char* symbol : {"Li", "Si", "Au", "U"}) {
        std::vector<std::string> lines =
            readtextlines(datadir() + "Sasaki_Table/" + symbol + ".fp");
        ASSERT_GT(lines.size(), 3u) << symbol;
        EXPECT_EQ(strtofloat(fieldsof(lines[2]).at(0)), 0.10) << symbol;
        EXPECT_EQ(strtofloat(fieldsof(lines.back()).at(0)), 2.89) << symbol;
    }
}

} // namespace
