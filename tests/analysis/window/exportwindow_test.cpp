// Plot All, Clear Plot, the exports, printing and the small commands, clicked
// as a user clicks them.
#include "fitwindowfixture.h"

#include "analysis/simulate.h"
#include "model/datafile.h"
#include "model/fresnel.h"
#include "model/profile.h"
#include "platform/paths.h"
#include "platform/textutil.h"
#include "tests/platform/writefaults.h"
#include "tests/ui/replacequestion.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFile>
#include <QTest>

#include <functional>
#include <sstream>

namespace {

// A fitwindow fixture with helpers that answer the save dialog and build the expected file text;
// saved files go into the fixture's tmp folder.
class exportwindow : public fitwindow {
  protected:
    // Clicks button with name typed into the save dialog; the full name.
    std::string save(ui::Button& button, const std::string& name) {
        // The name is queued before the click that opens the dialog.
        ui::testmode::answerdialog(tmp.path() + name);
        button.click();
        return tmp.path() + name;
    }
    // The lines of slot 0's points by line(j), each with CR LF.
    static std::string expected(int n, const std::function<std::string(int)>& line) {
        std::string text;
        for (int j = 0; j < n; j++)
            text += line(j) + "\r\n";
        return text;
    }
};

TEST_F(exportwindow, ExportsWriteTheCurrentSlotByteForByte) {
    loadtemplate();
    const data& d = datasets[0];
    struct {
        ui::Button& button;
        const char* name;
        std::function<std::string(int)> line;
    } cases[] = {
        {form->Button8, "data.dat", [&](int j) { return formatstr("%f  %e", d.x[j], d.I[j]); }},
        {form->Button15, "fit.dat", [&](int j) { return formatstr("%f  %e", d.x[j], d.Ical[j]); }},
        {form->Button7, "datafit.dat",
         [&](int j) { return formatstr("%f  %e  %e", d.x[j], d.I[j], d.Ical[j]); }},
    };
    // Button8, Button15 and Button7 write data, fit and data/fit of slot 0 in the same formats as
    // the export functions; Edit2 then shows the saved path.
    for (const auto& c : cases) {
        std::string path = save(c.button, c.name);
        EXPECT_EQ(tmp.read(c.name), expected(d.npt, c.line)) << c.name;
        EXPECT_EQ(form->Edit2.text(), path);
    }
    EXPECT_NE(tmp.read("data.dat").find("0.050000  "), std::string::npos) << "point as stored";

    save(form->Button14, "prof"); // the dialog adds ".dat"
    // nprof is the point count of the profile just written, and it must be above zero for the
    // comparison to mean anything.
    int n = nprof;
    ASSERT_GT(n, 0);
    EXPECT_EQ(tmp.read("prof.dat"),
              expected(n, [](int j) { return formatstr("%f   %f", profz[j], profrho[j]); }));
    // None of the saves may have raised an error dialog.
    EXPECT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();
}

TEST_F(exportwindow, SavedDataReadsBackAsTheMeasuredCurve) {
    loadtemplate();
    std::string path = save(form->Button8, "back.dat");
    data& back = datasets[5];
    back.fname = path;
    back.linlog = 0;
    back.lamda = datasets[0].lamda;
    models[5].simfit = 1;
    char msg[MSG_LEN];
    // Slot 5 reads the saved file as linear data at slot 0's wavelength; x and logI must match
    // within 1e-6.
    ASSERT_EQ(readdata(5, msg), DATA_OK) << msg;
    ASSERT_EQ(back.npt, datasets[0].npt);
    for (int j = 0; j < back.npt; j++) {
        EXPECT_NEAR(back.x[j], datasets[0].x[j], 1e-6);
        EXPECT_NEAR(back.logI[j], datasets[0].logI[j], 1e-6);
    }
}

TEST_F(exportwindow, ReferenceViewExportDividesByTheReferenceOfTheModelAsItStands) {
    loadtemplate(); // the box is checked only after the load: no reference yet
    form->CheckBox1.click();
    ASSERT_TRUE(RFflag);
    // With the box checked, Save data/fit divides both curves by the reference that calcRF gives
    // for the model as loaded, and the file must still read back as data.
    save(form->Button7, "rf.dat");
    const data& d = datasets[0];
    char msg[MSG_LEN];
    calcRF(0, msg);
    EXPECT_EQ(tmp.read("rf.dat"), expected(d.npt, [&](int j) {
                  return formatstr("%f  %e  %e", d.x[j], d.I[j] / d.IRF[j], d.Ical[j] / d.IRF[j]);
              }));
    datasets[1].fname = tmp.path() + "rf.dat";
    datasets[1].lamda = d.lamda;
    models[1].simfit = 1;
    EXPECT_EQ(readdata(1, msg), DATA_OK) << msg;

    // A second click unchecks the box and clears RFflag.
    form->CheckBox1.click();
    EXPECT_FALSE(RFflag);
}

TEST_F(exportwindow, RefusedExportsTellWhyAndChangeNothing) {
    save(form->Button8, "never.dat"); // nothing loaded yet
    EXPECT_EQ(form->Edit4.text(), "--->Error nothing to save in this data set ");
    EXPECT_FALSE(tmp.exists("never.dat"));
    // The answer queued by save stays unused, which shows that no dialog opened.
    EXPECT_EQ(ui::testmode::pendinganswers(), 1) << "no dialog for nothing to save";
    ui::testmode::clearanswers();

    loadtemplate();
    form->Edit2.settext("before");
    // A cancelled dialog leaves Edit2 as it was.
    ui::testmode::canceldialog();
    form->Button15.click();
    EXPECT_EQ(form->Edit2.text(), "before");

    // Each export into a missing folder reports ENOENT in Edit4 and leaves Edit2 unchanged.
    for (ui::Button* b : {&form->Button7, &form->Button8, &form->Button15, &form->Button14}) {
        std::string path = save(*b, "nofolder/out.dat");
        EXPECT_EQ(form->Edit4.text(), "--->Error write file " + path + because(ENOENT));
        EXPECT_EQ(form->Edit2.text(), "before");
    }
    // The long path makes the message outgrow Edit4, which is then checked to be readable whole.
    EXPECT_TRUE(outgrows(form->Edit4, form->Edit4.text()));
    expectreadablewhole(form->Edit4);
    EXPECT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();
}

// An export with nothing of its kind in a loaded slot asks for no name: the
// profile of a file without layers, the curves of a file without points.
TEST_F(exportwindow, NothingToSaveAsksNoName) {
    std::string header;
    std::istringstream in(readbytes(templatepar()));
    std::string line;
    // Keeps the first 12 lines of template.par, a header that names template.dat, which is copied
    // beside it.
    for (int k = 0; k < 12 && std::getline(in, line); ++k)
        header += line + "\n";
    tmp.write("template.dat", readbytes(programdir() + "template/template.dat"));
    load(tmp.write("nolayer.par", header));
    ASSERT_EQ(1, ndata);
    ASSERT_GT(datasets[0].npt, 0);
    tmp.write("nopoint.dat", "");
    std::string nopoint = header;
    // "nopoint.dat " has the same 12 characters as "template.dat", so the rest of the header line
    // keeps its place.
    nopoint.replace(nopoint.find("template.dat"), 12, "nopoint.dat ");
    tmp.write("nopoint.par", nopoint);
    struct asked {
        const char* par;
        ui::Button* button;
    };
    for (const asked& a :
         {asked{"nolayer.par", &form->Button14}, asked{"nopoint.par", &form->Button8},
          asked{"nopoint.par", &form->Button15}, asked{"nopoint.par", &form->Button7}}) {
        SCOPED_TRACE(a.par + (" " + a.button->caption()));
        // Button5 empties the slots before each load, so the earlier file leaves nothing behind.
        form->Button5.click();
        load(tmp.path() + a.par);
        save(*a.button, "out.dat");
        EXPECT_EQ(form->Edit4.text(), "--->Error nothing to save in this data set ");
        EXPECT_EQ(ui::testmode::pendinganswers(), 1) << "no dialog for nothing to save";
        ui::testmode::clearanswers();
        EXPECT_FALSE(tmp.exists("out.dat"));
    }
}

// A failed save tells why in the system's words. Done again once the fault
// is gone, the next file command's save writes its file whole and takes the
// failure back, while the status of a load stays after a save.
TEST_F(exportwindow, AWriteThatFailsTellsWhyAndTheNextThatWritesTakesItBack) {
    loadtemplate();
    const struct {
        ui::Button& button;
        const char* name;
    } commands[] = {{form->Button3, "out.par"},
                    {form->Button8, "data.dat"},
                    {form->Button7, "datafit.dat"},
                    {form->Button15, "fit.dat"},
                    {form->Button14, "prof.dat"}};
    const int n = std::size(commands);
    std::vector<std::string> whole;
    // A first pass with no fault writes each command's file whole under its own name; these bytes
    // are what a later good save must reproduce.
    for (const auto& c : commands) {
        whole.push_back(readbytes(save(c.button, std::string("whole-") + c.name)));
    }
    EXPECT_EQ(form->Edit4.text(), "--->OK");
    for (const writefault& fault : writefaults) {
        SCOPED_TRACE(fault.name);
        for (int i = 0; i < n; ++i) {
            const auto& failing = commands[i];
            const auto& good = commands[(i + 1) % n];
            SCOPED_TRACE(failing.name);
            // Each fault gets a separate folder per command, so no path is reused across rounds;
            // the file inside takes the good command's name.
            const std::string path =
                fault.place(tmp.path() + fault.name + std::to_string(i) + "/", good.name);
            ui::testmode::answerdialog(path);
            // Where the fault leaves a file in the way, the replace question is answered yes.
            if (fault.occupied) ui::testmode::answerreplace(true);
            fault.run([&] { failing.button.click(); });
            EXPECT_EQ(form->Edit4.text(), "--->Error write file " + path + because(fault.error));
            fault.mend(path);
            ui::testmode::answerdialog(path);
            // After fault.mend, the next command in the list saves to the same path. Its success
            // clears Edit4, and the file must equal that command's whole bytes.
            good.button.click();
            EXPECT_EQ(form->Edit4.text(), "");
            EXPECT_TRUE(readbytes(path) == whole[(i + 1) % n]) << "a whole file";
        }
    }
    // A failed save followed by a load: the load's "--->OK" is what a good save then leaves in
    // Edit4.
    save(form->Button8, "missing/again.dat");
    loadtemplate();
    save(form->Button8, "again.dat");
    EXPECT_EQ(form->Edit4.text(), "--->OK");
    EXPECT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();
}

// A save over a user's file asks first, naming it with the dialog's default
// extension; here the file holds the measured data that Save Fit would
// replace by the model curve.
TEST_F(exportwindow, ASaveAsksBeforeItReplacesAFile) {
    loadtemplate();
    const std::string measured = readbytes(programdir() + "template/template.dat");
    const savecommand commands[] = {
        {"Save Param", [&] { form->Button3.click(); }, "param", "param.par"},
        {"Save data", [&] { form->Button8.click(); }, "data", "data.dat"},
        {"Save data/fit", [&] { form->Button7.click(); }, "datafit", "datafit.dat"},
        {"Save Fit", [&] { form->Button15.click(); }, "fit", "fit.dat"},
        {"Save Profiles", [&] { form->Button14.click(); }, "profile", "profile.dat"},
    };
    // For each command, the helper checks that saving over an existing file asks first, under the
    // dialog's default name and extension.
    for (const savecommand& command : commands)
        expectaskedbeforereplacing(*form, command, tmp.path(), measured);
}

// The view follows the box whatever changes it: an assistive tool's toggle
// clicks nothing, and still "Save data/fit" writes what the box shows.
TEST_F(exportwindow, TheRfViewFollowsTheBoxWhateverTogglesIt) {
    loadtemplate();
    form->show();
    // The Qt check box under CheckBox1, toggled directly so that no click of the ui wrapper is
    // involved.
    auto& box = *static_cast<QAbstractButton*>(form->CheckBox1.widget());
    const data& d = datasets[0];
    const auto plain = [&](int j) { return formatstr("%f  %e  %e", d.x[j], d.I[j], d.Ical[j]); };
    const auto overrf = [&](int j) {
        return formatstr("%f  %e  %e", d.x[j], d.I[j] / d.IRF[j], d.Ical[j] / d.IRF[j]);
    };
    const struct {
        const char* name;
        std::function<void()> toggle;
    } ways[] = {
        {"accessibility toggle",
         [&] {
             // Qt's accessibility toggle action changes the box without any mouse event.
             QAccessible::queryAccessibleInterface(&box)->actionInterface()->doAction(
                 QAccessibleActionInterface::toggleAction());
         }},
        {"toggle", [&] { box.toggle(); }},
        {"mouse", [&] { QTest::mouseClick(&box, Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Each way is applied twice per round, checking and then unchecking the box, so every
        // round ends with the box unchecked.
        way.toggle();
        ASSERT_TRUE(form->CheckBox1.checked());
        EXPECT_TRUE(RFflag);
        const std::string rf = std::string(way.name) + " rf.dat";
        save(form->Button7, rf);
        EXPECT_EQ(tmp.read(rf), expected(d.npt, overrf));
        way.toggle();
        ASSERT_FALSE(form->CheckBox1.checked());
        EXPECT_FALSE(RFflag);
        const std::string plainname = std::string(way.name) + " plain.dat";
        save(form->Button7, plainname);
        EXPECT_EQ(tmp.read(plainname), expected(d.npt, plain));
    }
    EXPECT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();
}

TEST_F(exportwindow, PlotAllSetsTheWindowOfEachLoadedSlotOnly) {
    // Three loads of the template fill slots 0, 1 and 2.
    for (int k = 0; k < 3; k++)
        load(templatepar());
    form->Edit23.settext("0.2");
    form->Edit24.settext("4");
    // Button10 applies Edit23 and Edit24 to every loaded slot and plots each as series 2k and 2k +
    // 1 with equal point counts; series 6 to 11 stay empty.
    form->Button10.click();
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(datasets[k].xmin, 0.2) << k;
        EXPECT_EQ(datasets[k].xmax, 4) << k;
        EXPECT_EQ(form->Chart1.series(2 * k).count(), form->Chart1.series(2 * k + 1).count());
        EXPECT_GT(form->Chart1.series(2 * k).count(), 0) << k;
    }
    for (int k = 6; k < 12; k++)
        EXPECT_EQ(form->Chart1.series(k).count(), 0) << k;
    EXPECT_EQ(form->Edit23.text(), "0.2");
    EXPECT_EQ(form->Edit24.text(), "4");
    EXPECT_EQ(datasets[3].xmin, 0) << "an empty slot keeps its window";

    // Button6 replots only the current slot, slot 2, whose lower end stays 0.2.
    form->Button6.click();
    EXPECT_EQ(datasets[2].xmin, 0.2) << "the next Plot keeps the current slot's lower end";

    form->Button10.click();
    // Button11 then empties all twelve series.
    form->Button11.click();
    for (int k = 0; k < 12; k++)
        EXPECT_EQ(form->Chart1.series(k).count(), 0) << k;
}

TEST_F(exportwindow, PrintingGivesOneLandscapePageOrTells) {
    loadtemplate();
    for (ui::Button* b : {&form->Button13, &form->Button16}) {
        std::string pdf = tmp.path() + "page.pdf";
        // The print goes to a PDF at this path, whose bytes must show a single page.
        ui::testmode::setprinter(pdf);
        b->click();
        EXPECT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();
        QFile file(QString::fromStdString(pdf));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        EXPECT_EQ(bytes.count("/Type /Page\n"), 1);
        int box = bytes.indexOf("/MediaBox [0 0 ");
        ASSERT_GE(box, 0);
        // 15 is the length of "/MediaBox [0 0 ", so the split yields the width, then the height.
        QList<QByteArray> size = bytes.mid(box + 15, 40).split(']')[0].split(' ');
        ASSERT_GE(size.size(), 2);
        EXPECT_GT(size[0].toDouble(), size[1].toDouble()) << "landscape";

        // An empty printer name raises the no-printer error dialog. A path in a missing folder
        // instead makes the job fail with a message in Edit4.
        ui::testmode::setprinter("");
        b->click();
        EXPECT_EQ(ui::testmode::lasterror(), "There is no default printer installed");
        ui::testmode::clearerrors();

        ui::testmode::setprinter(tmp.path() + "nofolder/page.pdf");
        b->click();
        EXPECT_EQ(form->Edit4.text(), "--->Error print: The printer refused the print job");
        EXPECT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();
    }
}

TEST_F(exportwindow, SetTakesTheAmbientIndexAndShowsItInTheGeneralFormat) {
    EXPECT_EQ(nambient, Complex(1, 0));
    form->Edit21.settext("1e-5");
    form->Edit22.settext("2.5E-7");
    // Edit21 is subtracted from 1 for the real part, and Edit22 is the imaginary part; both are
    // shown back in the short form with capital E.
    form->Button23.click();
    EXPECT_EQ(nambient, Complex(1 - 1e-5, 2.5e-7));
    EXPECT_EQ(form->Edit21.text(), "1E-5");
    EXPECT_EQ(form->Edit22.text(), "2.5E-7");

    form->Edit21.settext("0,5");
    // A comma decimal is refused with an error dialog, and nambient stays as it was.
    form->Button23.click();
    EXPECT_EQ(ui::testmode::lasterror(), "'0,5' is not a valid floating point value");
    EXPECT_EQ(nambient, Complex(1 - 1e-5, 2.5e-7));

    form->Edit21.settext("0.");
    form->Edit22.settext("0.");
    // "0." in both gives (1, 0), and the edit shows it back as "0".
    form->Button23.click();
    EXPECT_EQ(nambient, Complex(1, 0));
    EXPECT_EQ(form->Edit21.text(), "0");
}

TEST_F(exportwindow, ResidualViewShowsEveryPointOnTheFirstSeries) {
    loadtemplate();
    form->Button17.click();
    const data& d = datasets[0];
    // Button17 puts the residual logI - logIcal of every point on series 0 and leaves series 1
    // empty; every 50th point is checked.
    const ui::LineSeries& res = form->Chart1.series(0);
    ASSERT_EQ(res.count(), d.npt);
    for (int j = 0; j < d.npt; j += 50) {
        EXPECT_EQ(res.x(j), d.x[j]);
        EXPECT_EQ(res.y(j), d.logI[j] - d.logIcal[j]);
    }
    EXPECT_EQ(form->Chart1.series(1).count(), 0);
}

} // namespace
