// The atom table beside the programs: its layout and a few of its values.
#include <gtest/gtest.h>

#include <set>

#include "platform/convert.h"
#include "tests/data/datafiles.h"

namespace {

std::vector<std::string> atomlines() {
    return readtextlines(datadir() + "Atom_Table/atom_table2.tbl");
}

TEST(AtomTable, OneHeaderThenOneLinePerElementInOrderOfZ) {
    std::vector<std::string> lines = atomlines();
    // One header line plus elements 1 to 92.
    ASSERT_EQ(lines.size(), 93u);
    std::set<std::string> symbols;
    for (int z = 1; z <= 92; ++z) {
        SCOPED_TRACE(lines[z]);
        EXPECT_LE(lines[z].size(), 99u);
        std::vector<std::string> f = fieldsof(lines[z]);
        ASSERT_EQ(f.size(), 6u);
        EXPECT_EQ(strtoint(f[0]), z);
        // insert reports false for a symbol already seen, so a duplicated symbol fails here.
        EXPECT_TRUE(symbols.insert(f[1]).second);
        EXPECT_GT(strtofloat(f[2]), 0.0);
        EXPECT_GE(strtofloat(f[3]), 0.0);
        EXPECT_GE(strtofloat(f[5]), 0.0);
        // Field 4 is only converted, with no sign check, because hydrogen's value in the Values
        // test is negative.
        strtofloat(f[4]);
    }
}

TEST(AtomTable, Values) {
    struct row {
        int z;
        const char* symbol;
        double aw, dens, bc, sabs;
    };
    const row rows[] = {
        {1, "H", 1.00794, 0.0708, -3.7409, 0.3326},
        {8, "O", 15.9994, 1.14, 5.805, 0.00019},
        {14, "Si", 28.0855, 2.329, 4.15071, 0.171},
        {26, "Fe", 55.845, 7.874, 9.45, 2.56},
        {64, "Gd", 157.25, 7.901, 9.5, 49700.0},
        {79, "Au", 196.96655, 19.32, 7.9, 98.65},
        {92, "U", 238.02891, 18.95, 8.417, 7.57},
        // no neutron values in the source
        {84, "Po", 209.0, 9.32, 0, 0},
        {89, "Ac", 227.0, 0, 0, 0},
    };
    std::vector<std::string> lines = atomlines();
    ASSERT_EQ(lines.size(), 93u);
    for (const row& r : rows) {
        // Rows are picked by Z; fields 2 to 5 are compared in the order aw, dens, bc, sabs of the
        // struct.
        std::vector<std::string> f = fieldsof(lines[r.z]);
        ASSERT_EQ(f.size(), 6u);
        EXPECT_EQ(f[1], r.symbol);
        EXPECT_DOUBLE_EQ(strtofloat(f[2]), r.aw) << r.symbol;
        EXPECT_DOUBLE_EQ(strtofloat(f[3]), r.dens) << r.symbol;
        EXPECT_DOUBLE_EQ(strtofloat(f[4]), r.bc) << r.symbol;
        EXPECT_DOUBLE_EQ(strtofloat(f[5]), r.sabs) << r.symbol;
    }
}

} // namespace
