/*
 * Tests the atom table. readatom loads the table file under tabledir, one element per line after a
 * header, with Z given by the line's position; findatom maps a symbol to Z. The fixture-backed
 * tests check the fields of a record and how symbols match. The file tests write their own tables
 * to show a missing file, lines past Z = 92, over-long lines and a field that is not a number.
 */
#include "material_maker/atomtable.h"

#include <gtest/gtest.h>

#include "fixturetables.h"
#include "platform/convert.h"
#include "tempfolder.h"

namespace {

using atomtable = fixturetables;

TEST_F(atomtable, LinePositionGivesZAndFieldsFillTheRecord) {
    // Index 14 is Si's Z; the mixed commas and tabs still separate the fields.
    const atom& si = atomtab[14]; // written with commas and tabs
    EXPECT_EQ("Si", si.name);
    EXPECT_DOUBLE_EQ(28.086, si.aw);
    EXPECT_DOUBLE_EQ(2.329, si.dens);
    EXPECT_DOUBLE_EQ(4.1491, si.bc);
    EXPECT_DOUBLE_EQ(0.171, si.sabs);
    EXPECT_EQ("Fe", atomtab[26].name); // a seventh field is ignored
    EXPECT_DOUBLE_EQ(2.56, atomtab[26].sabs);
    // The fixture ends before Z = 27, so that record stays empty, and index 0 is never filled.
    EXPECT_EQ("", atomtab[27].name); // beyond the file
    EXPECT_EQ(0, atomtab[27].aw);
    EXPECT_EQ("", atomtab[0].name);
}

TEST_F(atomtable, SymbolMatchingFoldsCaseButDoesNotTrim) {
    // Case is folded, but a space before or after the symbol finds nothing. A result of 0 means
    // not found, and Au lies beyond the fixture.
    const struct {
        const char* symbol;
        int z;
    } cases[] = {{"Fe", 26}, {"fe", 26}, {"FE", 26}, {" Fe", 0}, {"Fe ", 0},
                 {"H", 1},   {"Xx", 0},  {"", 0},    {"Au", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.z, findatom(c.symbol)) << '"' << c.symbol << '"';
}

TEST(atomtablefile, MissingTableLeavesTheTableEmpty) {
    tempfolder tmp;
    tabledir = tmp.path();
    // A missing file returns 1 and clears the table read before.
    EXPECT_EQ(1, readatom());
    EXPECT_EQ("", atomtab[14].name);
    EXPECT_EQ(0, findatom("Si"));
}

TEST(atomtablefile, LinesBeyondUraniumAreNoElements) {
    tempfolder tmp;
    std::string text = "header\n";
    for (int z = 1; z <= 100; ++z)
        text += std::to_string(z) + " E" + std::to_string(z) + " 1 2 3 4\n";
    tmp.write("Atom_Table/atom_table2.tbl", text);
    tabledir = tmp.path();
    EXPECT_EQ(0, readatom());
    EXPECT_EQ("E92", atomtab[MAX_Z].name);
    EXPECT_EQ(0, findatom("E93"));
}

TEST(atomtablefile, LongLinesAreCutAndKeepTheAtomicNumbers) {
    tempfolder tmp;
    // The 150-character header and the H line's long tail must each stay one line, or every later
    // Z would shift.
    tmp.write("Atom_Table/atom_table2.tbl",
              std::string(150, '#') + "\n1 H 1.008 0.0708 -3.739 0.3326 " + std::string(120, ' ') +
                  "hydrogen gas\n2 He 4.0026 0.122 3.26 0.00747\n3 Li 6.941 0.534 -1.90 70.5\n");
    tabledir = tmp.path();
    EXPECT_EQ(0, readatom());
    EXPECT_EQ(1, findatom("H"));
    EXPECT_EQ(1.008, atomtab[1].aw);
    EXPECT_EQ(2, findatom("He"));
    EXPECT_EQ(4.0026, atomtab[2].aw);
    EXPECT_EQ(3, findatom("Li"));
    EXPECT_EQ("", atomtab[4].name);
}

TEST(atomtablefile, NonNumericFieldIsAConversionError) {
    tempfolder tmp;
    // The fourth field, the density, does not parse.
    tmp.write("Atom_Table/atom_table2.tbl", "header\n1 H 1.008 light -3.7 0.33\n");
    tabledir = tmp.path();
    try {
        readatom();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ("'light' is not a valid floating point value", e.what());
    }
}

} // namespace
