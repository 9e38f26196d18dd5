// The window as it opens: captions, defaults, grids, charts, dialogs, and the
// start values the constructor gives the program's globals.
#include "tolmowindow.h"

#include "fit/fitglobals.h"
#include "fourier/ftdata.h"
#include "tests/ui/layout.h"
#include "ui/testmode.h"

using strings = std::vector<std::string>;

// The window's caption, the captions of its sheets, the first page of each page control, and the
// default texts of the edits as the window opens.
TEST_F(tolmowindow, OpensWithItsCaptionSheetsAndDefaultTexts) {
    EXPECT_EQ("Tolmo v.4     2018", form->caption());
    EXPECT_EQ("Model Fit", form->TabSheet2.caption());
    EXPECT_EQ("Fourier", form->TabSheet7.caption());
    EXPECT_EQ("Model Fit", form->TabSheet3.caption());
    EXPECT_EQ("Fit info and utilities", form->TabSheet1.caption());
    EXPECT_EQ(0, form->Plot.activepage());
    EXPECT_EQ(0, form->PageControl3.activepage());

    // Edits that open with a default text; the pairs hold the expected text for each.
    const std::pair<ui::Edit*, const char*> defaults[] = {
        {&form->Edit10, "1.54"}, {&form->Edit15, "1000"}, {&form->Edit16, "200"},
        {&form->Edit19, "15"},   {&form->Edit20, "200"},  {&form->Edit21, "0."},
        {&form->Edit22, "0."}};
    for (auto [edit, text] : defaults)
        EXPECT_EQ(text, edit->text());
    // Every other listed edit opens empty, the status lines among them.
    for (ui::Edit* e :
         {&form->Edit1, &form->Edit2, &form->Edit3, &form->Edit4, &form->Edit5, &form->Edit6,
          &form->Edit7, &form->Edit8, &form->Edit9, &form->Edit11, &form->Edit12, &form->Edit13,
          &form->Edit14, &form->Edit17, &form->Edit18, &form->Edit23, &form->Edit24})
        EXPECT_EQ("", e->text());
    EXPECT_TRUE(form->Memo1.text().empty());
    // Building the window raises no error box.
    EXPECT_TRUE(ui::testmode::errors().empty());
}

// Each pair holds a control and the caption it must show; buttons and the check box share
// ui::ButtonControl, so one loop checks them all.
TEST_F(tolmowindow, EveryControlCarriesItsCaption) {
    const std::pair<ui::ButtonControl*, const char*> buttons[] = {
        {&form->Button1, "Load Param"},
        {&form->Button2, "Template"},
        {&form->Button3, "Save Param"},
        {&form->Button4, "Fit"},
        {&form->Button5, "All Clear"},
        {&form->Button6, "Plot"},
        {&form->Button7, "Save data/fit"},
        {&form->Button8, "Save data"},
        {&form->Button9, "Recov"},
        {&form->Button10, "Plot All"},
        {&form->Button11, "Clear Plot"},
        {&form->Button12, "Multi Fit"},
        {&form->Button13, "Print Graph"},
        {&form->Button14, "Save Profiles"},
        {&form->Button15, "Save Fit"},
        {&form->Button16, "Print Profiles"},
        {&form->Button17, "Rdata/Fit"},
        {&form->Button18, "Reserve"},
        {&form->Button19, "Template data"},
        {&form->Button20, "Load data"},
        {&form->Button21, "FT"},
        {&form->Button22, "Save FT"},
        {&form->Button23, "Set"},
        {&form->CheckBox1, "R/Rf'"}};
    for (auto [b, caption] : buttons)
        EXPECT_EQ(caption, b->caption());
    // The labels include Greek letters and Å, so these captions must match byte for byte as UTF-8.
    const std::pair<ui::Label*, const char*> labels[] = {{&form->Label1, "q_critical"},
                                                         {&form->Label2, "SLAY"},
                                                         {&form->Label3, "GLAY"},
                                                         {&form->Label4, "LayAll"},
                                                         {&form->Label5, "Params"},
                                                         {&form->Label6, "λ(Å)"},
                                                         {&form->Label7, "q_min(1/Å)"},
                                                         {&form->Label8, "q_max(1/Å)"},
                                                         {&form->Label9, "d_max (A)"},
                                                         {&form->Label10, "Bin_No"},
                                                         {&form->Label11, "dens (g)"},
                                                         {&form->Label12, "roughness (A)"},
                                                         {&form->Label13, "GA popul <100"},
                                                         {&form->Label14, "max_gene"},
                                                         {&form->Label15, "Ambient"},
                                                         {&form->Label16, "δ"},
                                                         {&form->Label17, "β"},
                                                         {&form->Label18, "xmin           xmax"}};
    for (auto [l, caption] : labels)
        EXPECT_EQ(caption, l->caption());
}

TEST_F(tolmowindow, RadioGroupsShowTheirItemsAndTheStartOptions) {
    // Each entry holds a group, its caption, the items in order, and the index selected at start.
    const struct {
        ui::RadioGroup* group;
        const char* caption;
        strings items;
        int selected;
    } groups[] = {
        {&form->RGF, "Data File", {"F1", "F2", "F3", "F4", "F5", "F6"}, 0},
        {&form->RGM, "Method", {"LM", "GA"}, 1},
        {&form->RG0, "Data_Y", {"Linear", "Log"}, 0},
        {&form->RG1, "Data_X_axis", {"θ", "2θ", "q"}, 1},
        {&form->RG2, "Transform", {"DFT", "Wavelet MH"}, 0},
        {&form->RG3, " q_area", {"Auto", "Manual"}, 0},
        {&form->RG4, " q_critical", {"Fit", "Manual"}, 1},
        {&form->RG5, "Fringe", {"R*Q^4", "(R-RF)*Q^4"}, 1},
    };
    for (const auto& g : groups) {
        EXPECT_EQ(g.caption, g.group->caption());
        strings items;
        for (int i = 0; i < g.group->count(); ++i)
            items.push_back(g.group->item(i));
        // The items are read one by one through count and item, so a missing, extra or reordered
        // item fails with the group's caption shown.
        EXPECT_EQ(g.items, items) << g.caption;
        EXPECT_EQ(g.selected, g.group->itemindex()) << g.caption;
    }
    // The R/Rf' box starts unchecked, matching RFflag false.
    EXPECT_FALSE(form->CheckBox1.checked());
    EXPECT_FALSE(RFflag);
    EXPECT_EQ("", ftset.fname);
    // The Fourier settings start equal to the groups' selections: RG0 0, RG1 1, RG2 0, RG3 0, RG4
    // 1, RG5 1, read in order as linlog, xaxis, transform, qarea, qcmode, fringetype.
    EXPECT_EQ(0, ftset.linlog);
    EXPECT_EQ(1, ftset.xaxis);
    EXPECT_EQ(0, ftset.transform);
    EXPECT_EQ(0, ftset.qarea);
    EXPECT_EQ(1, ftset.qcmode);
    EXPECT_EQ(1, ftset.fringetype);
}

TEST_F(tolmowindow, TheConstructorSetsTheProgramsGlobals) {
    EXPECT_EQ(Complex(1, 0), nambient);
    // Exact comparison: the constructor must give the doubles nearest pi/180 and 180/pi.
    EXPECT_EQ(0.017453292519943295, deg2rad);
    EXPECT_EQ(57.29577951308232, rad2deg);
    // No slot is counted or current, and no start values are set.
    EXPECT_EQ(0, ndata);
    EXPECT_EQ(0, curdata);
    EXPECT_EQ(0, npar0);
}

TEST_F(tolmowindow, GridsStartWithTheirHeadersAndNothingElse) {
    EXPECT_EQ(19, form->StringGrid1.colcount());
    // One header row and 200 layer rows.
    EXPECT_EQ(201, form->StringGrid1.rowcount());
    EXPECT_EQ((strings{"Layer", "typ", "materi", "dens[g]", "min", "max", "fit", "thick[A]", "min",
                       "max", "fit", "sig[A]", "min", "max", "fit", "mag", "min", "max", "fit"}),
              row(form->StringGrid1, 0));
    EXPECT_EQ(13, form->StringGrid2.colcount());
    // One header row and one row for each of the six data files.
    EXPECT_EQ(7, form->StringGrid2.rowcount());
    EXPECT_EQ((strings{"Data", "x0sift", "min", "max", "fit", "Log(I0)", "min", "max", "fit",
                       "BG(cnt)", "min", "max", "fit"}),
              row(form->StringGrid2, 0));
    EXPECT_EQ(2, form->StringGrid3.colcount());
    EXPECT_EQ(8, form->StringGrid3.rowcount());
    // StringGrid3 has no header row; its labels sit in column 0.
    EXPECT_EQ(0, form->StringGrid3.fixedrows());
    EXPECT_EQ((strings{"simul/fit (0/1)", "Xray/Neutrn (0/1)", "θ/2θ/q (0/1/2)", "λ [A]",
                       "non_mag/mag_pol", "⊿θ[FWHM x-unit]", "x-min", "x-max"}),
              column(form->StringGrid3, 0));
    EXPECT_FALSE(form->StringGrid3.editable());
    // StringGrid3 can be neither edited nor used, unlike the two grids below it.
    EXPECT_FALSE(form->StringGrid3.enabled());
    EXPECT_TRUE(form->StringGrid1.editable());
    EXPECT_TRUE(form->StringGrid2.editable());
    for (const ui::Grid* g : {&form->StringGrid1, &form->StringGrid2}) {
        const strings all = cells(*g);
        // The first colcount cells are the header row; every cell after it is blank.
        EXPECT_EQ(strings(all.size() - g->colcount(), ""),
                  strings(all.begin() + g->colcount(), all.end()));
        // Both editable grids use the same row height.
        EXPECT_EQ(17, g->rowheight());
    }
    EXPECT_EQ(strings(8, ""), column(form->StringGrid3, 1));
}

TEST_F(tolmowindow, ChartsCarryTheirSeriesColoursAndAxes) {
    const struct {
        ui::Chart* chart;
        const char* title;
        const char* bottom;
        const char* left;
        std::vector<ui::Color> colours;
    } charts[] = {
        {&form->Chart1,
         "Reflected Intensity",
         "x (θ/2θ/q)",
         "Log10 ( I )",
         {{0, 0, 0},
          {255, 0, 128},
          {0, 64, 64},
          {0, 255, 255},
          {0, 0, 0},
          {0, 255, 128},
          {64, 0, 0},
          {255, 128, 0},
          {0, 0, 0},
          {0, 255, 255},
          {0, 0, 0},
          {255, 128, 128}}},
        {&form->Chart2, "", "Z (Å)", "Profile (g/cm3)", {{255, 0, 0}}},
        {&form->Chart6, "", "Generation", "L1_norm", {{255, 0, 0}}},
        {&form->Chart3, "Reflection", "q (1/Å)", "", {{255, 0, 0}, {0, 128, 0}}},
        {&form->Chart4, "Fringe", "q (1/Å)", "", {{255, 0, 0}}},
        {&form->Chart5,
         "Thickness",
         "d (Å)",
         "",
         {{0, 0, 0}, {128, 0, 255}, {0, 255, 0}, {255, 128, 0}, {255, 0, 0}}},
    };
    for (const auto& c : charts) {
        EXPECT_EQ(c.title, c.chart->title());
        EXPECT_EQ(c.bottom, c.chart->bottomaxis().title());
        EXPECT_EQ(c.left, c.chart->leftaxis().title());
        // An ASSERT ends the test on a count mismatch, so the index into colours below stays in
        // range.
        ASSERT_EQ(static_cast<int>(c.colours.size()), c.chart->seriescount()) << c.title;
        for (int i = 0; i < c.chart->seriescount(); ++i) {
            EXPECT_EQ(c.colours[i], c.chart->series(i).color()) << c.title << " " << i;
            // Every series starts with no points.
            EXPECT_EQ(0, c.chart->series(i).count());
        }
        // Only Chart3 has a logarithmic left axis.
        EXPECT_EQ(c.chart == &form->Chart3, c.chart->leftaxis().logarithmic()) << c.title;
    }
    // The search's progress keeps its floor at 0 however high its costs start.
    form->Chart6.series(0).add(1, 50);
    form->Chart6.series(0).add(2, 40);
    form->Chart6.refresh();
    // After two points with costs of 50 and 40 and a refresh, the left axis still starts at 0.
    EXPECT_EQ(0, form->Chart6.leftaxis().minimum());
}

TEST_F(tolmowindow, DialogsCarryTheirFiltersAndExtensions) {
    const struct {
        ui::FileDialog* dialog;
        const char* filter;
        const char* ext;
    } dialogs[] = {
        {&form->OpenDialog1, "", ""},
        {&form->SaveDialog1, "*.par|*.par", "*.par"},
        {&form->SaveDialog2, "*.dat|*.dat", "*.dat"},
        {&form->SaveDialog3, "*.dat|*.dat", "*.dat"},
        {&form->OpenDialog2, "all|*.*", ""},
        {&form->SaveDialog4, "*.FT|*.FT", "*.FT"},
    };
    for (const auto& d : dialogs) {
        EXPECT_EQ(d.filter, d.dialog->filter());
        // The open dialogs have no default extension; each save dialog adds the one matching its
        // filter.
        EXPECT_EQ(d.ext, d.dialog->defaultext());
    }
}

TEST_F(tolmowindow, NoControlCoversAnotherOrLeavesItsPlace) {
    // Destroys the fixture's window before expectclearlayout builds its own from the factory.
    form.reset();
    expectclearlayout([] { return std::make_unique<TForm1>(); });
}

TEST_F(tolmowindow, TheStatusLinesAreGreyAndTheFourierOneTakesNoInput) {
    for (ui::Edit* e : {&form->Edit4, &form->Edit5, &form->Edit6, &form->Edit7, &form->Edit8,
                        &form->Edit14, &form->Edit17, &form->Edit18})
        EXPECT_EQ(ui::grey, e->color());
    // Edit14 is a status line and takes no input, and Edit4 is read-only as well.
    EXPECT_TRUE(form->Edit14.statusline());
    EXPECT_TRUE(form->Edit14.readonly());
    EXPECT_TRUE(form->Edit4.readonly());
}

TEST_F(tolmowindow, TheFourierGroupsKeepTheirOptionsEqualToTheirItems) {
    const struct {
        ui::RadioGroup* group;
        // A pointer to the FTdata field each group sets, read through ftset below.
        int FTdata::*field;
    } groups[] = {{&form->RG0, &FTdata::linlog},    {&form->RG1, &FTdata::xaxis},
                  {&form->RG2, &FTdata::transform}, {&form->RG3, &FTdata::qarea},
                  {&form->RG4, &FTdata::qcmode},    {&form->RG5, &FTdata::fringetype}};
    for (const auto& g : groups) {
        // The clicks run from the last item down to item 0, so each group ends on its first item
        // and its field is checked after every click.
        for (int i = g.group->count() - 1; i >= 0; --i) {
            g.group->click(i);
            // After each click the field equals the item index, e.g. clicking item 2 of RG1 sets
            // xaxis to 2.
            EXPECT_EQ(i, ftset.*g.field) << g.group->caption();
        }
    }
    EXPECT_EQ("", form->Edit14.text());
    // Clicking through the groups writes no Fourier status and raises no error box.
    EXPECT_TRUE(ui::testmode::errors().empty());
}
