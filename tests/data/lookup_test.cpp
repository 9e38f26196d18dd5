// The shipped tables through the material maker's own lookups: the optical
// constants they give against values computed independently from the
// sources (Chantler's tables at Cu K-alpha1, periodictable's Henke index of
// refraction, the toolbox's Sasaki factors).
#include <gtest/gtest.h>

#include "material_maker/atomtable.h"
#include "material_maker/fftables.h"
#include "material_maker/optics.h"
#include "platform/convert.h"
#include "tests/data/datafiles.h"

namespace {

const double cuka1 = 12398.42 / 8047.8; // A

using lookup = int (*)(const std::string&, int, double, double&, double&);

struct element {
    const char* symbol;
    double count; // atoms per formula unit
};

struct material {
    const char* name;
    lookup table;
    double lambda, rho;
    std::vector<element> atoms;
    double delta, beta; // reference values
    double tolerance;   // relative
};

// The mean atom of the compound, as the maker's compound row forms it.
optics constants(const material& m) {
    double n = 0, aw = 0, f1 = 0, f2 = 0;
    for (const element& e : m.atoms) {
        int z = findatom(e.symbol);
        EXPECT_GT(z, 0) << e.symbol;
        double a1 = 0, a2 = 0;
        EXPECT_EQ(m.table(e.symbol, z, m.lambda, a1, a2), FF_OK) << e.symbol;
        n += e.count;
        aw += e.count * atomtab[z].aw;
        f1 += e.count * a1;
        f2 += e.count * a2;
    }
    return calcoptics(m.lambda, m.rho, aw / n, f1 / n, f2 / n, 0, 0);
}

TEST(ShippedTables, OpticalConstantsMatchTheSources) {
    ASSERT_EQ(readatom(), 0);
    const material cases[] = {
        {"NIST Si", nistff, cuka1, 2.329, {{"Si", 1}}, 7.573e-6, 1.754e-7, 1e-3},
        {"NIST Au", nistff, cuka1, 19.32, {{"Au", 1}}, 4.676e-5, 4.53e-6, 1e-3},
        {"Henke Si", henkeff, 1.54, 2.329, {{"Si", 1}}, 7.5722e-6, 1.7246e-7, 1e-4},
        {"Henke Au", henkeff, 1.54, 19.32, {{"Au", 1}}, 4.7112e-5, 4.8464e-6, 1e-4},
        {"Henke SiO2", henkeff, 1.54, 2.2, {{"Si", 1}, {"O", 2}}, 7.1206e-6, 9.1948e-8, 1e-4},
        // f' 0.2436, f'' 0.3300 and f' -5.0974, f'' 7.2896 from the toolbox at 1.54 A
        {"Sasaki Si", sasakiff, 1.54, 2.329, {{"Si", 1}}, 7.5656e-6, 1.7528e-7, 1e-4},
        {"Sasaki Au", sasakiff, 1.54, 19.32, {{"Au", 1}}, 4.6431e-5, 4.5799e-6, 1e-4},
    };
    for (const material& m : cases) {
        optics o = constants(m);
        EXPECT_NEAR(o.delta / m.delta, 1.0, m.tolerance) << m.name;
        EXPECT_NEAR(o.beta / m.beta, 1.0, m.tolerance) << m.name;
    }
}

// A table sampled only every 0.01 A would smear the gold L3 edge at 1.0402 A
// over 0.01 A; the shipped one steps within 0.0001 A as the toolbox does.
TEST(ShippedTables, SasakiFollowsTheGoldL3Edge) {
    ASSERT_EQ(readatom(), 0);
    struct point {
        double lambda, fp, fpp;
    };
    const point below{1.0399, -19.3097, 10.1963}, above{1.0403, -21.0878, 3.8881};
    for (const point& p : {below, above}) {
        double f1 = 0, f2 = 0;
        ASSERT_EQ(sasakiff("Au", 79, p.lambda, f1, f2), FF_OK);
        EXPECT_NEAR(f1, 79 + p.fp, 1e-3) << p.lambda;
        EXPECT_NEAR(f2, p.fpp, 1e-3) << p.lambda;
    }
}

TEST(ShippedTables, RangeEndsAndMissingTables) {
    ASSERT_EQ(readatom(), 0);
    double f1 = -1, f2 = -1;
    EXPECT_EQ(sasakiff("Si", 14, 2.89, f1, f2), FF_OK);
    EXPECT_EQ(sasakiff("Si", 14, 2.8901, f1, f2), FF_OUTSIDE);
    EXPECT_EQ(sasakiff("Si", 14, 0.0999, f1, f2), FF_OUTSIDE);
    // no Sasaki table for the lightest elements
    EXPECT_EQ(sasakiff("H", 1, 1.54, f1, f2), FF_NOFILE);
    // Henke's f1 is missing below about 29 eV: outside, never the -9999 mark
    EXPECT_EQ(henkeff("Si", 14, 1000.0, f1, f2), FF_OUTSIDE);
    EXPECT_EQ(f1, 0.0);
    EXPECT_EQ(nistff("Si", 14, 1000.0, f1, f2), FF_OK);
    EXPECT_GT(f1, 0.0);
}

} // namespace

namespace {

// The template's material files hold what "Calc" with the NIST tables and
// "Save Materi" (or "Save CMateri" for the compound) give at their
// wavelength, so a regenerated table set cannot leave them stale.
TEST(ShippedTables, TemplateMaterialFilesComeFromTheNistTables) {
    ASSERT_EQ(readatom(), 0);
    struct file {
        const char* name;
        std::vector<element> atoms;
    };
    const file files[] = {
        {"si.mf", {{"Si", 1}}}, {"mo.mf", {{"Mo", 1}}}, {"sio2.mf", {{"Si", 1}, {"O", 2}}}};
    for (const file& f : files) {
        std::vector<std::string> lines = readtextlines(datadir() + "template/" + f.name);
        ASSERT_EQ(lines.size(), 9u) << f.name;
        auto number = [&](int line) { return strtofloat(fieldsof(lines[line - 1]).at(0)); };
        double lambda = number(9), n = 0, z = 0, aw = 0, f1 = 0, f2 = 0;
        for (const element& e : f.atoms) {
            int Z = findatom(e.symbol);
            double a1 = 0, a2 = 0;
            ASSERT_EQ(nistff(e.symbol, Z, lambda, a1, a2), FF_OK);
            n += e.count;
            z += e.count * Z;
            aw += e.count * atomtab[Z].aw;
            f1 += e.count * a1;
            f2 += e.count * a2;
        }
        // cells carry five decimals, the file four
        EXPECT_NEAR(number(1), z / n, 1e-4) << f.name;
        EXPECT_NEAR(number(2), aw / n, 1e-4) << f.name;
        EXPECT_NEAR(number(3), f1 / n, 1.1e-4) << f.name;
        EXPECT_NEAR(number(4), f2 / n, 1.1e-4) << f.name;
        EXPECT_EQ(number(7), 0.0) << f.name;
    }
}

} // namespace
