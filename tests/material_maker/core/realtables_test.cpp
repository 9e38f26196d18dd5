// The tables that ship beside the program, against published values.
#include <gtest/gtest.h>

#include <filesystem>

#include "material_maker/atomtable.h"
#include "material_maker/fftables.h"
#include "material_maker/optics.h"
#include "material_maker/tablefiles.h"
#include "platform/paths.h"

namespace {

// Points tabledir at the program's own folder and skips when no atom table ships there.
class realtables : public ::testing::Test {
  protected:
    void SetUp() override {
        tabledir = programdir();
        if (!std::filesystem::exists(tabledir + "Atom_Table/atom_table2.tbl"))
            GTEST_SKIP() << "no tables beside " << tabledir;
        ASSERT_EQ(0, readatom());
    }
};

TEST_F(realtables, EveryElementHasItsSymbolAndItsEnergyTables) {
    // Checks every Z from 1 to MAX_Z: each has a symbol, findatom gives back the same Z, the mass
    // is positive, and both the NIST and Henke lookups at 1.5406 find a file. Results other than
    // FF_NOFILE are accepted.
    for (int z = 1; z <= MAX_Z; ++z) {
        const atom& a = atomtab[z];
        ASSERT_FALSE(a.name.empty()) << z;
        EXPECT_EQ(z, findatom(a.name));
        EXPECT_GT(a.aw, 0) << a.name;
        for (auto lookup : {nistff, henkeff}) {
            double f1, f2;
            EXPECT_NE(FF_NOFILE, lookup(a.name, z, 1.5406, f1, f2)) << a.name;
        }
    }
}

TEST_F(realtables, HenkeCopperKAlphaForSiliconAndGold) {
    const struct {
        const char* symbol;
        double rho, f1, f2, delta, beta;
    } cases[] = {
        {"Si", 2.329, 14.256, 0.3249, 7.578e-6, 1.727e-7},
        {"Au", 19.32, 0, 0, 4.715e-5, 4.853e-6},
    };
    const double lambda = 1.5406;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        const int z = findatom(c.symbol);
        double f1, f2;
        ASSERT_EQ(FF_OK, henkeff(c.symbol, z, lambda, f1, f2));
        // A zero f1 in a case means only delta and beta are checked, as for Au.
        if (c.f1 != 0) {
            EXPECT_NEAR(c.f1, f1, 1e-3 * c.f1);
            EXPECT_NEAR(c.f2, f2, 1e-3 * c.f2);
        }
        // bc and sabs are passed as 0 because only the X-ray delta and beta are compared, each
        // within 0.1 %.
        const optics o = calcoptics(lambda, c.rho, atomtab[z].aw, f1, f2, 0, 0);
        EXPECT_NEAR(c.delta, o.delta, 1e-3 * c.delta);
        EXPECT_NEAR(c.beta, o.beta, 1e-3 * c.beta);
    }
}

TEST_F(realtables, TheThreeSetsAgreeOnSiliconAtCopperKAlpha) {
    double nf1, nf2, hf1, hf2, sf1, sf2;
    ASSERT_EQ(FF_OK, nistff("Si", 14, 1.5406, nf1, nf2));
    ASSERT_EQ(FF_OK, henkeff("Si", 14, 1.5406, hf1, hf2));
    ASSERT_EQ(FF_OK, sasakiff("Si", 14, 1.5406, sf1, sf2));
    // The sets are compared with Henke as the reference; Sasaki's f1 gets the wider margin.
    EXPECT_NEAR(hf1, nf1, 0.05);
    EXPECT_NEAR(hf1, sf1, 0.1);
    EXPECT_NEAR(hf2, nf2, 0.02);
    EXPECT_NEAR(hf2, sf2, 0.02);
}

} // namespace
