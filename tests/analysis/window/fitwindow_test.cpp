// Fit, Multi Fit and Recov on the template, clicked as a user clicks them.
#include "fitwindowfixture.h"

#include "fit/fitdrivers.h"
#include "fit/fitmsg.h"
#include "fit/gafit.h"
#include "model/fresnel.h"
#include "model/materi.h"
#include "platform/textutil.h"
#include "tests/ui/cuttexts.h"
#include "tests/ui/darktext.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace {

// fitmsg's text of a status, with the pinned date.
std::string statustext(int status) {
    // The buffer is sized by FITMSG_SIZE, so fitmsg's text for any status fits here and is
    // returned as a std::string for direct comparison with Edit4.
    char text[FITMSG_SIZE];
    fitmsg(status, text);
    return text;
}

// Matches the grids' write-back format: four decimals, left-justified and padded to ten
// characters, so 26 gives "26.0000" followed by three spaces.
std::string cell4(double v) {
    return formatstr("%-10.4f", v);
}

// The template's free quantities: Log(I0) and BG of its data set, the
// thicknesses of the two group members and of the top layer, and the top
// layer's roughness.
constexpr int TEMPLATE_NP = 6;

TEST_F(fitwindow, LmFitReportsWritesBackAndPlotsTheWindow) {
    loadtemplate();
    form->RGM.setitemindex(0);
    // The counter wraps at 2^32, so the first tick sits 1296 ms before the wrap; 1296 + 1500 =
    // 2796 ms, which the report shows as 2 whole seconds.
    ticks = {4294966000u, 1500}; // 2796 ms across the wrap of the counter
    form->Button4.click();
    ASSERT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();

    bool success = false;
    // The LM driver may end with any of the statuses 1 through 8, so the test accepts any of their
    // texts rather than one.
    for (int status = 1; status <= 8; status++)
        success = success || form->Edit4.text() == statustext(status);
    EXPECT_TRUE(success) << form->Edit4.text();

    ASSERT_EQ(NP, TEMPLATE_NP);
    // The report opens with a header, the elapsed time and the chi2 line, so the five counter
    // lines pushed below land at indexes 3 to 7.
    std::vector<std::string> want = {
        formatstr("---> LM Fit end chi2 = %-10.4f(%d DOF)", LMres.chi2, LMres.npts - LMres.nfree),
        "Elapsed time(sec) = 2 ",
    };
    // calcchi2 is evaluated after the fit, so the chi2 line must match the model as written back,
    // not a value kept by the driver.
    float L1 = 0, chi2 = calcchi2(&L1);
    want.push_back(formatstr("chi2: %f   L1_norm: %f ", double(chi2), double(L1)));
    for (const char* name : {"NPAR", "NFREE", "NPEGGED", "NITER", "NFEV"})
        want.push_back(std::string(name) + " = ");
    want[3] += formatstr("%d", LMres.npar);
    want[4] += formatstr("%d", LMres.nfree);
    want[5] += formatstr("%d", LMres.npegged);
    want[6] += formatstr("%d", LMres.niter);
    want[7] += formatstr("%d", LMres.nfev);
    for (int i = 0; i < NP; i++)
        want.push_back(formatstr("P[%d] = %f +/- %f", i, fitpar[i], fiterr[i]));
    EXPECT_EQ(memolines(), want);
    // Edit8 shows the count of fitted quantities, the template's six.
    EXPECT_EQ(form->Edit8.text(), "6");

    // Data-set values first, then the layers by entry.
    const data& d = datasets[0];
    const model& m = models[0];
    // Row 1 of StringGrid2 is the first data set; columns 5 and 9 hold Log(I0) and BG.
    EXPECT_EQ(form->StringGrid2.cell(5, 1), cell4(d.logI0));
    EXPECT_EQ(form->StringGrid2.cell(9, 1), cell4(d.BG));
    // StringGrid1 rows are entry index plus one: entries 2, 3 and 4 are rows 3, 4 and 5, with
    // column 7 for thickness and 11 for roughness.
    EXPECT_EQ(form->StringGrid1.cell(7, 3), cell4(m.inlay[2].thick));
    EXPECT_EQ(form->StringGrid1.cell(7, 4), cell4(m.inlay[3].thick));
    EXPECT_EQ(form->StringGrid1.cell(7, 5), cell4(m.inlay[4].thick));
    EXPECT_EQ(form->StringGrid1.cell(11, 5), cell4(m.inlay[4].sig));
    // Exact equality: fitpar[2] is the first layer thickness, after the data set's two quantities,
    // and it is written back unrounded.
    EXPECT_EQ(fitpar[2], m.inlay[2].thick);
    EXPECT_EQ(form->StringGrid1.cell(3, 4), "2.329") << "tied to the substrate's density";
    EXPECT_EQ(form->StringGrid1.cell(7, 2), "12") << "a fixed value keeps its text";

    // The measured and calculated curves are drawn over the fitted points only, fitnum[0] of them.
    EXPECT_EQ(form->Chart1.series(0).count(), fitnum[0]);
    EXPECT_EQ(form->Chart1.series(1).count(), fitnum[0]);
    EXPECT_GT(form->Chart2.series(0).count(), 0);
    // Chart6 holds search progress, so an LM fit leaves it empty.
    EXPECT_EQ(form->Chart6.series(0).count(), 0);
}

TEST_F(fitwindow, SearchRunReportsItsGenerationsAndTheirFallingCost) {
    loadtemplate();
    form->Edit20.settext("37");
    // Elapsed time is 1100 - 100 = 1000 ms, reported as 1 second.
    ticks = {100, 200, 1100}; // start, the search's seed, end
    form->Button4.click();
    ASSERT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();
    EXPECT_EQ(form->Edit4.text(), statustext(GA_FIT_END));

    std::vector<std::string> lines = memolines();
    // A search report has a header, a population and generation line, the chi2 line and one line
    // per parameter without error bars.
    ASSERT_EQ(lines.size(), 3u + TEMPLATE_NP);
    EXPECT_EQ(lines[0], "---> GA Fit end    2026/12/15 21:04:05 ");
    EXPECT_EQ(lines[1], "popul 15, gene 37, Elapsed time(sec)= 1");
    float L1 = 0, chi2 = calcchi2(&L1);
    EXPECT_EQ(lines[2], formatstr("chi2: %f   L1_norm: %f ", double(chi2), double(L1)));
    for (int i = 0; i < TEMPLATE_NP; i++)
        EXPECT_EQ(lines[3 + i], formatstr("P[%d] = %f ", i, fitpar[i]));
    EXPECT_EQ(form->StringGrid1.cell(7, 3), cell4(models[0].inlay[2].thick));

    const ui::LineSeries& progress = form->Chart6.series(0);
    // One progress point per generation: x is the generation index and y never rises from one
    // generation to the next.
    ASSERT_EQ(progress.count(), 37);
    for (int k = 0; k < 37; k++) {
        EXPECT_EQ(progress.x(k), k);
        if (k > 0) {
            EXPECT_LE(progress.y(k), progress.y(k - 1)) << "generation " << k;
        }
    }

    // The report grows with the next fit.
    form->RGM.setitemindex(0);
    form->Button4.click();
    // The new LM report starts right after the nine search lines; rfind at position 0 tests the
    // prefix.
    EXPECT_EQ(form->Memo1.line(3 + TEMPLATE_NP).rfind("---> LM Fit end chi2 = ", 0), 0u);
    EXPECT_EQ(form->Chart6.series(0).count(), 37) << "an LM fit leaves the search's progress";
}

// Whether the memo's sheet is shown while a fit writes its report or only
// afterwards, the memo shows the end of the newest report once the reports
// outgrow it; the status with its date can be read whole.
TEST_F(fitwindow, TheReportMemoFollowsTheNewestReport) {
    loadtemplate();
    form->RGM.setitemindex(0);
    form->show();
    // The widget is unwrapped to read Qt's scroll bar, viewport and cursor rectangle directly.
    auto* memo = static_cast<QPlainTextEdit*>(form->Memo1.widget());
    const auto atend = [&](const char* when) {
        SCOPED_TRACE(when);
        const QScrollBar* bar = memo->verticalScrollBar();
        // A positive maximum shows the reports really overflow the memo, so the following checks
        // test scrolling rather than a short text.
        EXPECT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), bar->maximum());
        const QTextBlock last = memo->document()->lastBlock();
        EXPECT_EQ(last.text().toStdString(),
                  formatstr("P[%d] = %f +/- %f", NP - 1, fitpar[NP - 1], fiterr[NP - 1]));
        // The last block must lie inside the viewport, not merely exist in the document.
        EXPECT_TRUE(memo->viewport()->rect().contains(memo->cursorRect(QTextCursor(last))));
    };
    form->PageControl3.setactivepage(1);
    // Two reports are needed before the memo outgrows its view.
    form->Button4.click();
    form->Button4.click();
    atend("second report, memo in sight");
    form->PageControl3.setactivepage(0);
    form->Button4.click();
    // Each LM report is 8 header and counter lines plus one line per parameter, and there are
    // three reports.
    ASSERT_EQ(form->Memo1.linecount(), 3 * (8 + TEMPLATE_NP));
    form->PageControl3.setactivepage(1);
    atend("third report, written out of sight");
    EXPECT_NE(form->Edit4.text().find("2026/12/15 21:04:05"), std::string::npos)
        << form->Edit4.text();
    expectreadablewhole(form->Edit4);
}

TEST_F(fitwindow, RefusedFitsShowTheirTextAndKeepReportAndCount) {
    struct {
        int method;
        const char* popul;
        const char* gene;
        int status;
    } cases[] = {
        {1, "0", "200", GA_BADPOPUL},
        {1, "1501", "200", GA_BADPOPUL},
        {1, "15", "1001", GA_BADGENE},
    };
    loadtemplate();
    form->Edit8.settext("before");
    for (const auto& c : cases) {
        form->RGM.setitemindex(c.method);
        form->Edit19.settext(c.popul);
        form->Edit20.settext(c.gene);
        // The grid says 27 while the model says 26, so a model at 27 proves the grids were read
        // before the refusal.
        form->StringGrid1.setcell(7, 3, "27");
        models[0].inlay[2].thick = 26;
        form->Button4.click();
        EXPECT_EQ(form->Edit4.text(), statustext(c.status)) << c.popul << " " << c.gene;
        // A refused search writes no report and leaves the count in Edit8 untouched.
        EXPECT_EQ(form->Memo1.linecount(), 0);
        EXPECT_EQ(form->Edit8.text(), "before");
        EXPECT_EQ(models[0].inlay[2].thick, 27) << "the grids are read before the refusal";
    }

    // The last case's method is kept; a text that fails integer conversion raises an error box
    // instead of a status text.
    form->Edit19.settext("1,5");
    form->Button4.click();
    EXPECT_EQ(ui::testmode::lasterror(), "'1,5' is not a valid integer value");
    EXPECT_EQ(form->Memo1.linecount(), 0);
}

TEST_F(fitwindow, NothingFreeIsRefusedByEitherMethod) {
    loadtemplate();
    // Row 1 columns 4, 8 and 12 are the data set's fit flags; only layer cells reading "1" are
    // cleared, so other flag values stay as loaded.
    for (int c : {4, 8, 12})
        form->StringGrid2.setcell(c, 1, "0");
    for (int r = 1; r <= models[0].nlay; r++)
        for (int c : {6, 10, 14, 18})
            if (form->StringGrid1.cell(c, r) == "1") form->StringGrid1.setcell(c, r, "0");
    form->Edit8.settext("before");
    struct {
        int method;
        const char* text;
    } cases[] = {{0, "--->Error LM Fit NP==0"}, {1, "--->Error GA Fit NP==0"}};
    for (const auto& c : cases) {
        form->RGM.setitemindex(c.method);
        form->Button4.click();
        EXPECT_EQ(form->Edit4.text(), c.text);
        EXPECT_EQ(form->Memo1.linecount(), 0);
        EXPECT_EQ(form->Edit8.text(), "before");
        // One of entry 2's flags reads 0 in the model, so the cleared grid reached the model
        // before either refusal.
        EXPECT_EQ(models[0].inlay[2].fitflag[1], 0);
    }
}

TEST_F(fitwindow, MultiFitOfTwoTemplateSlotsSharesTheLayersAndFillsEachRow) {
    load(templatepar());
    load(templatepar());
    ASSERT_EQ(ndata, 2);
    ASSERT_EQ(curdata, 1);
    // Model and grid are changed together so the fit reads 5.9 for the first set.
    datasets[0].logI0 = 5.9; // the two sets start apart
    form->StringGrid2.setcell(5, 1, "5.9");
    form->RGM.setitemindex(0);
    ticks = {0, 999};
    form->Button12.click();
    ASSERT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();
    EXPECT_EQ(multifit, 1);
    // Each slot contributes Log(I0) and BG; the two group thicknesses, top thickness and roughness
    // are counted once.
    EXPECT_EQ(NP, 2 + 2 + 4) << "two data-set quantities per slot, the layers once";

    std::vector<std::string> lines = memolines();
    ASSERT_EQ(lines.size(), 8u + NP);
    EXPECT_EQ(lines[1], "Elapsed time(sec) = 0 ");
    float L1 = 0, chi2 = calcchi2(&L1);
    // A multi fit report labels its second number "dif" instead of "L1_norm".
    EXPECT_EQ(lines[2], formatstr("chi2: %f   dif: %f ", double(chi2), double(L1)));
    EXPECT_EQ(LMres.npts, 2 * fitnum[0]) << "both sets' points";

    for (int s = 0; s < 2; s++) {
        EXPECT_EQ(form->StringGrid2.cell(5, s + 1), cell4(datasets[s].logI0)) << s;
        EXPECT_EQ(form->StringGrid2.cell(9, s + 1), cell4(datasets[s].BG)) << s;
    }
    EXPECT_EQ(models[0].inlay[2].thick, models[1].inlay[2].thick);
    EXPECT_EQ(form->StringGrid1.cell(7, 3), cell4(models[1].inlay[2].thick));
    // The chart follows the current slot, 1, so series 0 holds fitnum[1] points and series 2
    // through 11 stay empty.
    EXPECT_EQ(form->Chart1.series(0).count(), fitnum[1]);
    for (int k = 2; k < 12; k++)
        EXPECT_EQ(form->Chart1.series(k).count(), 0) << k;
}

TEST_F(fitwindow, MultiFitRefusesOneSlotAndAnUncountedCurrentSlot) {
    load(templatepar());
    form->Button12.click();
    EXPECT_EQ(form->Edit4.text(), "Error->Mfit needs multi data ");

    load(templatepar());
    // A failed load advances curdata to 2 without counting the slot, so ndata stays at 2.
    load(testing::TempDir() + "missing.par"); // the third slot stays uncounted
    ASSERT_EQ(curdata, 2);
    ASSERT_EQ(ndata, 2);
    double thick = models[0].inlay[2].thick;
    form->Button12.click();
    EXPECT_EQ(form->Edit4.text(), "Error->Mfit current data not loaded ");
    // The refusal comes before any model change: thickness, layer count and memo stay as they
    // were.
    EXPECT_EQ(models[0].inlay[2].thick, thick);
    EXPECT_EQ(models[0].nlay, 5);
    EXPECT_EQ(form->Memo1.linecount(), 0);
    EXPECT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();
}

TEST_F(fitwindow, AStackThatCannotBeBuiltIsNeverFitted) {
    load(templatepar());
    load(templatepar());
    form->RGM.setitemindex(0);
    form->Button4.click(); // slot 1 alone
    ASSERT_GT(npar0, 0);
    int lines = form->Memo1.linecount();
    double thick0 = models[0].inlay[2].thick;

    // With no molar mass for entry 1, the stack cannot be built, and both fit buttons stop with
    // the INDEX_NOAW text.
    models[0].inlay[1].aw = 0; // a material file without its molar mass
    form->Button12.click();
    EXPECT_EQ(form->Edit4.text(), indexmsg(INDEX_NOAW, 1));
    EXPECT_EQ(form->Memo1.linecount(), lines);
    // multifit keeps the 0 of the single fit that ran; the refused multi fit does not set it.
    EXPECT_EQ(multifit, 0) << "the mode of the fit that ran";
    form->Button9.click();
    // Recov puts slot 1's entry 2 back to its start thickness of 26.
    EXPECT_EQ(models[1].inlay[2].thick, 26);
    EXPECT_EQ(models[0].inlay[2].thick, thick0) << "Recov restores the current model only";

    form->RGF.click(0);
    form->Button4.click();
    EXPECT_EQ(form->Edit4.text(), indexmsg(INDEX_NOAW, 1));
    EXPECT_EQ(form->Memo1.linecount(), lines);
    // npar0 was positive before and reads 0 after this click, although no driver ran.
    EXPECT_EQ(npar0, 0) << "no driver ran";
}

TEST_F(fitwindow, RecovPutsBackTheStartValuesAndChangesNothingTheSecondTime) {
    loadtemplate();
    std::vector<std::string> loaded = gridtexts();
    // Right after a load, the start values equal the grids, so Recov changes no text.
    form->Button9.click();
    EXPECT_EQ(gridtexts(), loaded) << "nothing to recover after a load";

    form->CheckBox1.click();
    form->RGM.setitemindex(0);
    form->Button4.click();
    ASSERT_GT(npar0, 0);
    std::vector<std::string> report = memolines();
    std::string status = form->Edit4.text(), count = form->Edit8.text();

    form->Button9.click();
    // The template's start values: 26 and 20 for entries 2 and 4, and 6 for Log(I0).
    EXPECT_EQ(form->StringGrid1.cell(7, 3), cell4(26));
    EXPECT_EQ(form->StringGrid1.cell(7, 5), cell4(20));
    EXPECT_EQ(form->StringGrid2.cell(5, 1), cell4(6));
    EXPECT_EQ(models[0].inlay[2].thick, 26);
    // After Recov every data point is drawn, where a fit draws only its fitted points.
    EXPECT_EQ(form->Chart1.series(0).count(), datasets[0].npt) << "every point";
    std::vector<double> rf(datasets[0].logIRF, datasets[0].logIRF + datasets[0].npt);
    char msg[MSG_LEN];
    // Recomputing the reference leaves logIRF unchanged, so Recov has already recomputed it for
    // the restored model.
    calcRF(0, msg);
    EXPECT_EQ(rf, std::vector<double>(datasets[0].logIRF, datasets[0].logIRF + datasets[0].npt))
        << "the reference follows the restored model";

    std::vector<std::string> first = gridtexts();
    // A second Recov must leave grids, report, status and count exactly as the first left them.
    form->Button9.click();
    EXPECT_EQ(gridtexts(), first);
    EXPECT_EQ(memolines(), report);
    EXPECT_EQ(form->Edit4.text(), status);
    EXPECT_EQ(form->Edit8.text(), count);
}

} // namespace

TEST_F(fitwindow, EveryFittedValueAndHeaderIsReadableWholeOnAScreen) {
    loadtemplate();
    form->RGM.setitemindex(0);
    form->Button4.click();
    ASSERT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();
    ASSERT_EQ(form->StringGrid1.cell(7, 3), cell4(models[0].inlay[2].thick));
    // Beside what this fit wrote, the widest value a write-back can bring.
    for (int col : {3, 7, 11, 15})
        type(form->StringGrid1, col, 1, cell4(-999.9999));
    for (int col : {1, 5, 9})
        type(form->StringGrid2, col, 6, cell4(-999.9999));
    for (auto [grid, name] : {std::pair{&form->StringGrid1, "StringGrid1"},
                              {&form->StringGrid2, "StringGrid2"},
                              {&form->StringGrid3, "StringGrid3"}})
        EXPECT_EQ(cuttexts(*grid, name), std::vector<std::string>{});

    // The data-set grid shows all its columns; the window fits the screen.
    EXPECT_GE(form->StringGrid2.width(), form->StringGrid2.fullwidth(form->StringGrid2.height()));
    EXPECT_LE(form->StringGrid2.left() + form->StringGrid2.width(), form->PageControl3.width());
    EXPECT_LE(form->widget()->width(), 1600);
    EXPECT_LE(form->widget()->height(), 1000);

    // The header grid takes no input, yet its values read dark.
    form->show();
    ui::Grid& header = form->StringGrid3;
    const int labels = header.colwidth(0);
    // Dark pixels are counted to the right of the label column only, so the labels cannot account
    // for the count above 100.
    EXPECT_GT(
        darkpixels(*header.widget(), QRect(labels, 0, header.width() - labels, header.height())),
        100);
}
