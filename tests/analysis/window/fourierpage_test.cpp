// The Fourier page driven as a user drives it: loads, FT, Save FT, and what
// the edits and charts show.
#include <filesystem>
#include <utility>
#include <vector>

#include "fourier/ftdata.h"
#include "platform/paths.h"
#include "platform/textutil.h"
#include "tests/ui/longwritefailure.h"
#include "tolmowindow.h"
#include "ui/testmode.h"

namespace {

class fourierpage : public tolmowindow {
  protected:
    // The thickness of the largest DFT bin on Chart5.
    double dftpeak() {
        ui::LineSeries& s = form->Chart5.series(4);
        int best = 0;
        for (int i = 1; i < s.count(); ++i)
            if (s.y(i) > s.y(best)) best = i;
        return s.x(best);
    }
    // Loads a copy of the template curve through "Load data".
    std::string loadcopy(const std::string& name) {
        const std::string text = readbytes(programdir() + "template/template.dat");
        const std::string path = tmp.write(name, text);
        form->RG1.click(0);
        ui::testmode::answerdialog(path);
        form->Button20.click();
        return path;
    }
};

// The template is a multilayer of a 70 A period: its Bragg peaks must not be
// taken for the critical edge, and the spectrum peaks at the period.
TEST_F(fourierpage, TemplateDataThenFtWithTheDefaultsGivesThePeriod) {
    form->RG0.click(1);
    form->RG1.click(2);
    form->Edit10.settext("1.2");
    form->Button19.click();
    EXPECT_EQ(form->RG0.itemindex(), 0);
    EXPECT_EQ(form->RG1.itemindex(), 0);
    EXPECT_EQ(form->Edit10.text(), "1.54");
    EXPECT_EQ(form->Edit9.text(), programdir() + "template/template.dat");
    EXPECT_EQ(form->Edit14.text(), "--->OK");
    EXPECT_EQ(form->Edit4.text(), "--->OK");
    EXPECT_EQ(form->Chart3.series(0).count(), ftset.npt);
    const double qc = std::stod(form->Edit13.text());
    EXPECT_NEAR(qc, 0.045, 0.005);
    EXPECT_EQ(form->Edit11.text(), formatstr("%.8f", ftset.qfirst));

    form->Button21.click();
    EXPECT_EQ(ui::testmode::lasterror(), "");
    EXPECT_EQ(form->Edit14.text().substr(0, 5), "-->OK") << form->Edit14.text();
    EXPECT_EQ(form->Edit13.text(), formatstr("%.8f", qc)); // Manual: as it stood
    EXPECT_EQ(form->Chart5.series(4).count(), 200);
    EXPECT_EQ(dftpeak(), 70);
    const double dens = std::stod(form->Edit17.text());
    EXPECT_GT(dens, 1);
    EXPECT_LT(dens, 12);
    EXPECT_EQ(form->Chart3.series(1).count(), ftset.npt);
    EXPECT_EQ(form->Chart4.series(0).count(), ftset.npt);
}

TEST_F(fourierpage, SaveFtWritesTheRunBesideTheDataFileByteForByte) {
    const std::string data = loadcopy("ml.film.dat");
    ASSERT_EQ(form->Edit14.text(), "--->OK");
    form->RG2.click(1);
    form->Button21.click();
    form->RG2.click(0); // after the run: the file keeps the wavelet table
    form->Button22.click();
    const std::string name = tmp.path() + "ml.film.FT";
    EXPECT_EQ(form->Edit14.text(), name);
    std::string expect = " (Background Shape)  \r\n";
    expect += formatstr(" I0        = %.3f  \r\n", ftset.I0);
    expect += formatstr(" rough(A)  = %.3f  \r\n", ftset.rough);
    expect += formatstr(" constant  = %.3f  \r\n", ftset.constant);
    expect += formatstr(" delta     = %e  \r\n", ftset.delta);
    expect += formatstr(" beta      = %e  \r\n", ftset.bdratio * ftset.delta);
    expect += "\r\n (Fourier Transformed Thickness) \r\n    d(A)        Int(FT)  \r\n";
    for (int b = 1; b < 200; ++b)
        expect += formatstr("%12.2f  %e  %e  %e  %e \r\n", 5.0 * (b + 1), ftset.wavamp[0][b],
                            ftset.wavamp[1][b], ftset.wavamp[2][b], ftset.wavamp[3][b]);
    EXPECT_EQ(tmp.read("ml.film.FT"), expect);
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(form->Chart5.series(s).count(), 200);
    // No DFT ran since start: the DFT series shows zeros over the grid.
    for (int b = 0; b < 200; ++b)
        EXPECT_EQ(form->Chart5.series(0).y(b), 0);
}

TEST_F(fourierpage, RQ4RunFitsNothingAndDrawsNoBackground) {
    loadcopy("ml.dat");
    form->Button21.click();
    ASSERT_EQ(form->Chart3.series(1).count(), ftset.npt);
    const std::string dens = form->Edit17.text(), rough = form->Edit18.text();
    form->RG5.click(0);
    form->Button21.click();
    EXPECT_EQ(form->Edit14.text(), "--->OK");
    EXPECT_EQ(form->Edit17.text(), dens);
    EXPECT_EQ(form->Edit18.text(), rough);
    EXPECT_EQ(form->Chart3.series(1).count(), 0);
    EXPECT_EQ(form->Chart4.series(0).count(), ftset.npt);
}

TEST_F(fourierpage, LoadDataTellsWhatIsMissing) {
    ui::testmode::canceldialog();
    form->Button20.click();
    EXPECT_EQ(form->Edit14.text(), "--->Error, cant find data");
    EXPECT_EQ(form->Edit4.text(), "--->Error, cant find data");
    const std::string path = tmp.write("f.dat", "0.1 100\n0.2 90\n0.3 10\n");
    form->Edit10.settext("");
    ui::testmode::answerdialog(path);
    form->Button20.click();
    EXPECT_EQ(form->Edit14.text(), "--->Error set lamda");
    EXPECT_EQ(form->Edit9.text(), "") << "nothing read: the record names no file";
    EXPECT_EQ(ftset.npt, 0);
    form->Edit10.settext("0");
    ui::testmode::answerdialog(path);
    form->Button20.click();
    EXPECT_EQ(form->Edit14.text(), "--->Error set lamda");
    EXPECT_EQ(ftset.npt, 0);
}

// A refused load keeps the curve, its name and the last run out of reach:
// Save FT needs a new FT, which then works on the curve that was kept.
TEST_F(fourierpage, RefusedLoadKeepsTheCurveAndItsName) {
    const std::string kept = loadcopy("kept.dat");
    form->Button21.click();
    ASSERT_EQ(ftset.ftdone, 1);
    const int npt = ftset.npt;
    form->RG0.click(1);
    ui::testmode::answerdialog(tmp.write("other.dat", "0.1 25\n0.2 3\n0.3 1\n"));
    form->Button20.click();
    EXPECT_EQ(form->Edit14.text(), "--->Error, Check data y type");
    EXPECT_EQ(form->Edit4.text(), "--->Error, Check data y type");
    EXPECT_EQ(ftset.npt, npt);
    EXPECT_EQ(ftset.fname, kept);
    form->Button22.click();
    EXPECT_FALSE(tmp.exists("other.FT"));
    EXPECT_FALSE(tmp.exists("kept.FT"));
    form->Button21.click();
    form->Button22.click();
    EXPECT_TRUE(tmp.exists("kept.FT"));
    EXPECT_FALSE(tmp.exists("other.FT"));
}

// Wavelengths the edit accepts but the double range does not hold: the load
// or the FT is refused by the value's name, and Save FT has nothing to write.
TEST_F(fourierpage, WavelengthsBeyondTheRangeAreRefusedByName) {
    const std::string path = loadcopy("ml.dat");
    ASSERT_EQ(form->Edit14.text(), "--->OK");
    const std::string qmin = form->Edit11.text(), qmax = form->Edit12.text(),
                      qc = form->Edit13.text();
    form->Button21.click();
    ASSERT_EQ(ftset.ftdone, 1);
    form->Edit10.settext("4.9e-324");
    ui::testmode::answerdialog(path);
    form->Button20.click();
    EXPECT_EQ(form->Edit14.text(), "--->Error lamda=4.94066e-324 out of range");
    EXPECT_EQ(form->Edit4.text(), "--->Error lamda=4.94066e-324 out of range");
    EXPECT_EQ(form->Edit11.text(), qmin);
    EXPECT_EQ(form->Edit12.text(), qmax);
    EXPECT_EQ(form->Edit13.text(), qc);
    form->Button22.click();
    EXPECT_FALSE(tmp.exists("ml.FT"));

    form->Edit10.settext("1e-160");
    ui::testmode::answerdialog(path);
    form->Button20.click();
    ASSERT_EQ(form->Edit14.text(), "--->OK");
    form->Edit13.settext("0.03");
    form->Button21.click();
    EXPECT_EQ(ui::testmode::lasterror(), "");
    EXPECT_EQ(form->Edit14.text(), "--->Error fringe out of range");
    EXPECT_EQ(ftset.ftdone, 0);
    form->Button22.click();
    EXPECT_EQ(form->Edit14.text(), "--->Error fringe out of range");
    EXPECT_FALSE(tmp.exists("ml.FT"));
}

// The critical q of a crossing near 1.7e308 degrees fits though 4 pi times
// the angle does not.
TEST_F(fourierpage, CriticalQOfAHugeCrossingAngleIsShownFinite) {
    form->RG1.click(0);
    ui::testmode::answerdialog(tmp.write("huge.dat", "0 100\n1.6e308 80\n1.7e308 10\n"));
    form->Button20.click();
    EXPECT_EQ(form->Edit14.text(), "--->OK");
    const long double thalf = 1.6e308L + 1e307L * 3 / 7;
    const double qc = static_cast<double>(4 * M_PI * thalf * (M_PI / 180) / 1.54);
    EXPECT_NEAR(std::stod(form->Edit13.text()) / qc, 1, 1e-12) << form->Edit13.text();
}

// However a load reads nothing (a refusal, or a number that does not convert
// in the file or in Edit10), the page shows what the record holds, as FT and
// Save FT use it: the kept curve on Chart3 and its file in Edit9, or, before
// any good load, an empty chart and no file.
TEST_F(fourierpage, ALoadThatReadsNothingShowsWhatTheRecordKept) {
    const struct {
        const char* name;
        int y;              // RG0 "Data_Y"
        const char* lamda;  // Edit10
        const char* file;   // written as refused.dat; nullptr: no such file
        const char* status; // Edit14; nullptr: the command ends in the error box
    } cases[] = {
        {"log data above 20", 1, "1.54", "0.1 25\n0.2 3\n0.3 1\n", "--->Error, Check data y type"},
        {"missing file", 0, "1.54", nullptr, "--->Error, cant find data"},
        {"no wavelength", 0, "", "0.1 100\n0.2 90\n0.3 10\n", "--->Error set lamda"},
        {"wavelength not a number", 0, "1.5x", "0.1 100\n0.2 90\n0.3 10\n", nullptr},
        {"intensity not a number", 0, "1.54", "0.1 100\n0.2 9O\n0.3 10\n", nullptr},
    };
    for (bool kept : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (kept ? ", after a good load" : ", first load"));
            form->RG0.click(0);
            form->Edit10.settext("1.54");
            const std::string keptpath = kept ? loadcopy("kept.dat") : "";
            ASSERT_EQ(ftset.fname, keptpath);
            const int npt = ftset.npt;
            ASSERT_EQ(npt > 0, kept);
            form->RG0.click(c.y);
            form->Edit10.settext(c.lamda);
            const std::string refused =
                c.file ? tmp.write("refused.dat", c.file) : tmp.path() + "missing.dat";
            ui::testmode::clearerrors();
            ui::testmode::answerdialog(refused);
            form->Button20.click();
            if (c.status)
                EXPECT_EQ(form->Edit14.text(), c.status);
            else
                EXPECT_NE(ui::testmode::lasterror(), "");
            EXPECT_EQ(ftset.fname, keptpath);
            EXPECT_EQ(form->Edit9.text(), keptpath);
            ui::LineSeries& curve = form->Chart3.series(0);
            ASSERT_EQ(curve.count(), npt);
            for (int i = 0; i < npt; ++i) {
                ASSERT_EQ(curve.x(i), ftset.q[i]) << i;
                ASSERT_EQ(curve.y(i), ftset.I[i]) << i;
            }
            EXPECT_EQ(form->Chart3.series(1).count(), 0);
        }
    }
    ui::testmode::clearerrors();
}

// A long status, here the refusal to write over the data file with its path,
// can be read whole on the page's status line.
TEST_F(fourierpage, TheRefusalToReplaceTheDataFileCanBeReadWhole) {
    const std::string data = loadcopy("multilayer_of_a_seventy_angstrom_period_measured.FT");
    form->Button21.click();
    form->Button22.click();
    EXPECT_EQ(form->Edit14.text(), "--->Error, the FT file would replace the data file " + data);
    EXPECT_TRUE(outgrows(form->Edit14, data));
    EXPECT_TRUE(form->Edit14.statusline());
    expectreadablewhole(form->Edit14);
}

// A Save FT the disk refuses, beside data in a folder of a long name, can be
// read to the system's words for it, as long as a language makes them.
TEST_F(fourierpage, ALongWriteFailureCanBeReadWhole) {
    loadcopy(LONG_FOLDER + "/film.dat");
    form->Button21.click();
    expectlongwritefailurereadablewhole(
        form->Edit14, tmp.path() + LONG_FOLDER + "/", "film.FT", savename::ownname,
        [&] { form->Button22.click(); },
        [](const std::string& path) { return "--->Error, cant write all of " + path; });
}

// A refused FT leaves the last accepted one on record: the wavelet run after
// it draws that run's DFT as Chart5's series 0.
TEST_F(fourierpage, AWaveletRunAfterARefusedDftDrawsTheLastAcceptedDft) {
    form->Button19.click();
    form->Edit13.settext("0.03");
    form->Button21.click();
    ASSERT_EQ(ftset.ftdone, 1);
    const ui::LineSeries& dft = form->Chart5.series(4);
    std::vector<std::pair<double, double>> accepted;
    for (int i = 0; i < dft.count(); ++i)
        accepted.emplace_back(dft.x(i), dft.y(i));

    form->Edit15.settext("1.7976931348623157e308");
    form->Edit16.settext("3");
    form->Button21.click();
    ASSERT_EQ(form->Edit14.text(), "--->Error d_max=1.79769e+308 out of range");

    form->Edit15.settext("1000");
    form->Edit16.settext("200");
    form->RG2.click(1);
    form->Button21.click();
    ASSERT_EQ(ftset.ftdone, 1);
    const ui::LineSeries& shown = form->Chart5.series(0);
    ASSERT_EQ(shown.count(), static_cast<int>(accepted.size()));
    for (int i = 0; i < shown.count(); ++i) {
        ASSERT_EQ(shown.x(i), accepted[i].first) << i;
        ASSERT_EQ(shown.y(i), accepted[i].second) << i;
    }
}

// A refused FT, or one stopped by a text that does not convert, leaves the
// last accepted run on record as the charts show it: Save FT writes that
// run's file again, byte for byte. Before any run there is nothing to save.
TEST_F(fourierpage, RefusedAndStoppedFtLeaveTheLastAcceptedRunToSave) {
    form->Button21.click();
    EXPECT_EQ(form->Edit14.text(), "--->Error, fewer than two points in the q window");
    form->Edit14.settext("before");
    form->Button22.click();
    EXPECT_EQ(form->Edit14.text(), "before");
    EXPECT_FALSE(tmp.exists("ml.FT"));

    loadcopy("ml.dat");
    form->RG3.click(1);
    const std::string qmin = form->Edit11.text(), qc = form->Edit13.text();
    const std::string name = tmp.path() + "ml.FT";
    const auto saveaccepted = [&] {
        form->Button21.click();
        EXPECT_EQ(ftset.ftdone, 1);
        form->Button22.click();
        EXPECT_EQ(form->Edit14.text(), name);
        const std::string bytes = tmp.read("ml.FT");
        std::filesystem::remove(name);
        return bytes;
    };
    const auto expectaccepted = [&](const std::string& bytes) {
        const ui::LineSeries& fringe = form->Chart4.series(0);
        ASSERT_EQ(fringe.count(), ftset.npt);
        for (int i = 0; i < fringe.count(); ++i)
            ASSERT_EQ(fringe.y(i), ftset.fringe[i]) << i;
        form->Button22.click();
        EXPECT_EQ(form->Edit14.text(), name);
        EXPECT_EQ(tmp.read("ml.FT"), bytes);
    };
    const std::string first = saveaccepted();
    // Refused after its fringe and transform, over another window.
    form->Edit11.settext(formatstr("%.8f", ftset.q[ftset.npt / 4]));
    form->Edit15.settext("1.7976931348623157e308");
    form->Edit16.settext("3");
    form->Button21.click();
    EXPECT_EQ(form->Edit14.text(), "--->Error d_max=1.79769e+308 out of range");
    expectaccepted(first);

    form->Edit11.settext(qmin);
    form->Edit15.settext("1000");
    form->Edit16.settext("100");
    const std::string second = saveaccepted();
    form->Edit11.settext(formatstr("%.8f", ftset.q[ftset.npt / 4]));
    form->Edit13.settext(formatstr("%.8f", 1.1 * std::stod(qc)));
    form->Edit16.settext("2OO");
    ui::testmode::clearerrors();
    form->Button21.click();
    EXPECT_NE(ui::testmode::lasterror(), "");
    expectaccepted(second);
    ui::testmode::clearerrors();
}

} // namespace
