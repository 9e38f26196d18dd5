/*
 * Checks reading material files and computing refractive indices. readmateri reads seven number
 * lines for an entry of models[0] from pardir and then computes that entry's index. calcindex
 * turns density, atomic weight, scattering factors and neutron values into n and nmag for a
 * dataset's probe and wavelength, and materimsg and indexmsg turn status codes into the texts a
 * load reports. readparam is used at the end to show that an undefined index stops a whole load;
 * SetUp points pardir at a fresh temporary directory.
 */
#include "model/materi.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "model/paramfile.h"
#include "model/slots.h"
#include "platform/convert.h"
#include "testfiles.h"

namespace {

class Materi : public ::testing::Test {
  protected:
    void SetUp() override {
        initglobals();
        pardir = dir.path();
        datasets[0].lamda = 1.5405;
    }
    void TearDown() override { freeglobals(); }

    layer& entry(const std::string& materi, double dens) {
        layer& e = models[0].inlay[0];
        e.materi = materi;
        e.dens = dens;
        return e;
    }

    TempDir dir;
};

TEST_F(Materi, ReadsSevenLinesAndReplacesMag) {
    layer& e = entry("Fe.mf", 7.874);
    // mag and mag_max are preset to show that the file's value replaces mag while the bound is
    // kept.
    e.mag = 9;
    e.mag_max = 4;
    dir.copy("Fe.mf");
    ASSERT_EQ(readmateri(0, 0), MATERI_OK);
    EXPECT_EQ(e.aw, 55.845);
    EXPECT_EQ(e.f1, 24.8);
    EXPECT_EQ(e.f2, 3.4);
    EXPECT_EQ(e.bc, 9.45);
    EXPECT_EQ(e.sabs, 2.56);
    EXPECT_EQ(e.mag, 2.2);
    EXPECT_EQ(e.mag_max, 4);
    // curfname and parpath record the file just read and its directory.
    EXPECT_EQ(curfname, dir.path() + "Fe.mf");
    EXPECT_EQ(parpath, dir.path());
    EXPECT_NE(e.n, Complex(0, 0)); // the index follows the read
}

TEST_F(Materi, ShortOrBlankFilesAreRefusedAndTheEntryKept) {
    const std::string seven = "14\r\n28.0855\r\n14.279\r\n0.33\r\n4.1491\r\n0.171\r\n0\r\n";
    struct Case {
        const char* text;
        int code;
    };
    // Six lines, a blank line among seven, an empty file and six lines with trailing comments all
    // count as too few.
    const Case cases[] = {
        {"14\r\n28.0855\r\n14.279\r\n0.33\r\n4.1491\r\n0.171\r\n", MATERI_SHORT},
        {"14\r\n\r\n14.279\r\n0.33\r\n4.1491\r\n0.171\r\n0\r\n", MATERI_SHORT},
        {"", MATERI_SHORT},
        {"14 ; Z\r\n28 ; Aw\r\n1\r\n2\r\n3\r\n4\r\n", MATERI_SHORT},
    };
    for (const auto& c : cases) {
        layer& e = entry("m.mf", 2.33);
        e.aw = 1;
        e.sabs = 2;
        e.mag = 3;
        // The preset values show that a refused file changes nothing, not even the index.
        e.n = Complex(0.5, 0.25);
        dir.write("m.mf", c.text);
        EXPECT_EQ(readmateri(0, 0), c.code) << c.text;
        EXPECT_EQ(e.aw, 1);
        EXPECT_EQ(e.sabs, 2);
        EXPECT_EQ(e.mag, 3);
        EXPECT_EQ(e.n, Complex(0.5, 0.25));
    }
    dir.write("m.mf", seven);
    EXPECT_EQ(readmateri(0, 0), MATERI_OK);

    // A non-numeric third line throws EConvertError; f1 keeps the value from the seven-line read
    // above.
    dir.write("m.mf", "14\r\n28\r\nabc\r\n0.33\r\n4\r\n0.1\r\n0\r\n");
    EXPECT_THROW(readmateri(0, 0), EConvertError);
    EXPECT_EQ(models[0].inlay[0].f1, 14.279);

    // A 300-character first line breaks the line limit and MAX_TOK + 1 fields break the field
    // limit, each with its own code.
    dir.write("m.mf", std::string(300, '1') + "\r\n" + seven);
    EXPECT_EQ(readmateri(0, 0), MATERI_LONG);
    std::string fields;
    for (int k = 0; k <= MAX_TOK; ++k)
        fields += "1 ";
    dir.write("m.mf", fields + "\r\n" + seven);
    EXPECT_EQ(readmateri(0, 0), MATERI_FIELDS);
    EXPECT_EQ(models[0].inlay[0].f1, 14.279);
    // A name with no matching file in pardir.
    entry("none.mf", 1);
    EXPECT_EQ(readmateri(0, 0), MATERI_NOFILE);
}

TEST_F(Materi, StatusTexts) {
    EXPECT_EQ(materimsg(MATERI_NOFILE, "a.mf"), "--->Error can not find materi");
    EXPECT_EQ(materimsg(MATERI_SHORT, "a.mf"), "--->Error materi file needs 7 number lines: a.mf");
    EXPECT_EQ(materimsg(MATERI_LONG, "a.mf"), "--->Error line too long (199 bytes max) in a.mf");
    EXPECT_EQ(materimsg(MATERI_FIELDS, "a.mf"), "--->Error too many fields (50 max) in a.mf");
    EXPECT_EQ(indexmsg(INDEX_NOAW, 3), "--->Error Aw=0 in materi of layer 4"); // its grid row
    EXPECT_EQ(indexmsg(INDEX_NOLAMDA, 0), "--->Error lamda=0 for neutrons");
}

// Silicon at Cu K-alpha and for neutrons, against tabulated optical constants
// (delta 7.58e-6, beta 1.75e-7; scattering-length density 2.07e-6 / A^2).
TEST_F(Materi, IndexOfSiliconMatchesTabulatedConstants) {
    layer e;
    e.dens = 2.33;
    e.aw = 28.0855;
    e.f1 = 14.279;
    e.f2 = 0.33;
    e.bc = 4.1491;
    e.sabs = 0.171;
    data& d = datasets[0];
    // At SetUp's wavelength of 1.5405, the x-ray delta and beta are checked to 1%.
    ASSERT_EQ(calcindex(d, e), INDEX_OK);
    EXPECT_NEAR(1 - e.n.real(), 7.58e-6, 0.01 * 7.58e-6);
    EXPECT_NEAR(e.n.imag(), 1.75e-7, 0.01 * 1.75e-7);
    EXPECT_EQ(e.nmag, Complex(0, 0));

    d.probe = 1;
    d.lamda = 4.75;
    ASSERT_EQ(calcindex(d, e), INDEX_OK);
    // F = λ²/(2π) converts 1 − Re n into a scattering-length density.
    const double F = d.lamda * d.lamda / (2 * M_PI);
    EXPECT_NEAR((1 - e.n.real()) / F, 2.07e-6, 0.005 * 2.07e-6);
    EXPECT_GT(e.n.imag(), 0);
    EXPECT_EQ(e.nmag, Complex(0, 0));
    // Without sabs the neutron index has no imaginary part.
    e.sabs = 0;
    calcindex(d, e);
    EXPECT_EQ(e.n.imag(), 0);
}

TEST_F(Materi, MagneticTermOfIron) {
    layer e;
    e.dens = 7.874;
    e.aw = 55.845;
    e.bc = 9.45;
    e.mag = 2.2;
    data& d = datasets[0];
    d.probe = 1;
    d.lamda = 5;
    ASSERT_EQ(calcindex(d, e), INDEX_OK);
    // Magnetic scattering-length density of iron: about 5.1e-6 / A^2.
    const double F = d.lamda * d.lamda / (2 * M_PI);
    EXPECT_NEAR(e.nmag.real() / F, 5.1e-6, 0.02 * 5.1e-6);
    EXPECT_EQ(e.nmag.imag(), 0);
}

TEST_F(Materi, SpecialCases) {
    layer e;
    e.aw = 28;
    e.f1 = 14;
    e.f2 = 0.3;
    data& d = datasets[0];
    // With density 0 the index is exactly 1.
    calcindex(d, e); // dens 0
    EXPECT_EQ(e.n, Complex(1, 0));

    e.dens = 2;
    e.nmag = Complex(7, 0);
    d.probe = 2;
    // probe 2 sets n to 0 and leaves nmag as it was.
    EXPECT_EQ(calcindex(d, e), INDEX_OK);
    EXPECT_EQ(e.n, Complex(0, 0));
    EXPECT_EQ(e.nmag, Complex(7, 0));

    // Undefined indices are reported and set to 0, never to NaN.
    d.probe = 0;
    e.aw = 0;
    EXPECT_EQ(calcindex(d, e), INDEX_NOAW);
    EXPECT_EQ(e.n, Complex(0, 0));
    d.probe = 1;
    EXPECT_EQ(calcindex(d, e), INDEX_NOAW);
    e.aw = 28;
    // A zero wavelength fails only for neutrons; for x-rays the same entry returns INDEX_OK.
    d.lamda = 0;
    EXPECT_EQ(calcindex(d, e), INDEX_NOLAMDA);
    EXPECT_EQ(e.n, Complex(0, 0));
    d.probe = 0;
    EXPECT_EQ(calcindex(d, e), INDEX_OK);
}

// Wavelengths, densities and scattering factors far beyond any material's:
// the index is the formula's value wherever that is a double, even when a
// product on the way is not; otherwise it is refused and set to 0.
TEST_F(Materi, ExtremeInputsGiveTheIndexOrARefusal) {
    struct Case {
        int probe;
        double lamda, dens, f1;
        int code;
    };
    // λ = 1e160 squares past the double range, but times dens 1e-100 it lands back inside and is
    // accepted; λ = 1e200 with dens 0 gives 0. With dens 2.33, λ = 1e200 is refused for both
    // probes, and dens 1e300 with f1 1e100 is refused too.
    const Case cases[] = {
        {0, 1e50, 2.33, 14.279, INDEX_OK},     {0, 1e160, 1e-100, 14.279, INDEX_OK},
        {0, 1e200, 0, 14.279, INDEX_OK},       {0, 1.54, 1e100, 1e100, INDEX_OK},
        {0, 1e200, 2.33, 14.279, INDEX_RANGE}, {0, 1.54, 1e300, 1e100, INDEX_RANGE},
        {1, 1e200, 2.33, 14.279, INDEX_RANGE},
    };
    for (const Case& c : cases) {
        layer e;
        e.aw = 28.0855;
        e.dens = c.dens;
        e.f1 = c.f1;
        e.f2 = 0.33;
        e.bc = 4.1491;
        data& d = datasets[0];
        d.probe = c.probe;
        d.lamda = c.lamda;
        ASSERT_EQ(calcindex(d, e), c.code) << c.lamda << " " << c.dens;
        if (c.code != INDEX_OK) {
            EXPECT_EQ(e.n, Complex(0, 0));
            continue;
        }
        // The expected values are computed in long double, so an intermediate product may pass the
        // double range without spoiling the check.
        const long double K = 2.7008649e-06L * c.lamda * c.lamda * c.dens / 28.0855L;
        EXPECT_DOUBLE_EQ(e.n.real(), static_cast<double>(1 - K * c.f1)) << c.lamda;
        EXPECT_DOUBLE_EQ(e.n.imag(), static_cast<double>(K * 0.33L)) << c.lamda;
    }
    EXPECT_EQ(indexmsg(INDEX_RANGE, 3), "--->Error index of layer 4 out of range");
}

TEST_F(Materi, UndefinedIndexStopsTheLoad) {
    for (const char* f : {"Si.mf", "W.mf", "B4C.mf", "multilayer.dat"})
        dir.copy(f);
    std::string par = readbytes(fixture("multilayer.par"));
    // Seven zero lines make a file that reads but has Aw 0.
    dir.write("Zero.mf", "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    size_t at = par.find("B4C.mf");
    // "B4C.mf" is six characters long, so the text after at + 6 resumes right behind the replaced
    // name.
    models[0].parfile = dir.write("a.par", par.substr(0, at) + "Zero.mf" + par.substr(at + 6));
    char msg[MSG_LEN];
    // readparam returns 0 even here; the failure shows in msg and in datasets[0] having no points.
    EXPECT_EQ(readparam(0, msg), 0);
    EXPECT_STREQ(msg, "--->Error Aw=0 in materi of layer 3");
    EXPECT_EQ(datasets[0].npt, 0);

    // Neutrons at wavelength 0.
    auto lines = fixturelines("multilayer.par");
    // lines[2] becomes probe 1 and lines[5] wavelength 0, which the message below confirms.
    lines[2] = "1\r\n";
    lines[5] = "0\r\n";
    models[0].parfile = dir.write("n.par", join(lines));
    EXPECT_EQ(readparam(0, msg), 0);
    EXPECT_STREQ(msg, "--->Error lamda=0 for neutrons");

    lines[2] = "0\r\n";
    // X-rays at a wavelength of 1e200 push the substrate's index, layer 1, out of range.
    lines[5] = "1e200\r\n";
    models[0].parfile = dir.write("x.par", join(lines));
    EXPECT_EQ(readparam(0, msg), 0);
    EXPECT_STREQ(msg, "--->Error index of layer 1 out of range"); // the substrate
}

// A folder, FIFO or device under a material file's name is refused at once.
TEST_F(Materi, MaterialFileMustBeRegular) {
    layer& e = entry("Si.mf", 2.33);
    std::filesystem::create_directory(dir.path() + "Si.mf");
    // A directory named Si.mf is refused before anything is read.
    EXPECT_EQ(readmateri(0, 0), MATERI_NOTREGULAR);
    EXPECT_EQ(materimsg(MATERI_NOTREGULAR, e.materi), "--->Error not a regular file: Si.mf");
    const std::string fifo = dir.path() + "fifo.mf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    entry("fifo.mf", 2.33);
    EXPECT_EQ(readmateri(0, 0), MATERI_NOTREGULAR);
    // e still refers to inlay[0], which neither refusal filled, so aw stays 0.
    EXPECT_EQ(e.aw, 0);
}

} // namespace
