// Plot: the x window, the grids read back value by value, the ties, the
// refusal of a stack that cannot be built, the curves and the profile.
#include "fit/fitglobals.h"
#include "model/profile.h"
#include "platform/convert.h"
#include "tolmowindow.h"
#include "ui/testmode.h"

using strings = std::vector<std::string>;

TEST_F(tolmowindow, TheWindowEditsFollowTheAsymmetricRule) {
    load(multilayer()); // window (0.1, 3)
    const struct {
        const char *lo, *hi;
        const char *shownlo, *shownhi;
    } steps[] = {{"4", "5", "0.1", "5"},
                 {"4", "5", "4", "5"},
                 {"6", "3", "4", "5"},
                 {"0.5", "2", "0.5", "2"}};
    for (const auto& s : steps) {
        form->Edit23.settext(s.lo);
        form->Edit24.settext(s.hi);
        form->Button6.click();
        EXPECT_EQ(s.shownlo, form->Edit23.text()) << s.lo << " " << s.hi;
        EXPECT_EQ(s.shownhi, form->Edit24.text()) << s.lo << " " << s.hi;
        EXPECT_EQ(strtofloat(s.shownlo), datasets[0].xmin);
        EXPECT_EQ(strtofloat(s.shownhi), datasets[0].xmax);
    }
}

TEST_F(tolmowindow, PlotDrawsTheWindowAndTheProfile) {
    load(multilayer());
    form->Edit23.settext("0.25");
    form->Edit24.settext("0.45");
    form->Button6.click();
    EXPECT_EQ("--->OK", form->Edit4.text());
    EXPECT_EQ((std::vector<double>{0.3, 0.4}), xs(form->Chart1.series(0)));
    EXPECT_EQ((std::vector<double>{0.3, 0.4}), xs(form->Chart1.series(1)));
    EXPECT_EQ(datasets[0].logIcal[3], form->Chart1.series(1).y(1));
    EXPECT_EQ(calcprof(0), form->Chart2.series(0).count());

    // Past the last point: the upper end is taken first, and the lower end,
    // shown back as 0.25, once it is typed again.
    form->Edit23.settext("0.65");
    form->Edit24.settext("0.9");
    form->Button6.click();
    EXPECT_EQ("0.25", form->Edit23.text());
    form->Edit23.settext("0.65");
    form->Button6.click();
    EXPECT_EQ("0.65", form->Edit23.text());
    EXPECT_EQ(0, form->Chart1.series(0).count());
    EXPECT_EQ(0, form->Chart1.series(1).count());
    EXPECT_GT(form->Chart2.series(0).count(), 0);
}

TEST_F(tolmowindow, ABadCellStopsPlotWithTheCellsBeforeItStored) {
    load(multilayer());
    const int points = form->Chart1.series(0).count();
    const std::string status = form->Edit4.text();
    type(form->StringGrid2, 1, 1, "0.002"); // x0sift: read first
    type(form->StringGrid1, 3, 1, "2.4");   // substrate dens
    type(form->StringGrid1, 3, 2, "19");    // entry 1 dens: before the bad cell
    type(form->StringGrid1, 7, 2, "2O");    // entry 1 thick: not a number
    type(form->StringGrid1, 8, 2, "11");    // entry 1 thick_min: after it
    type(form->StringGrid1, 3, 3, "3");     // entry 2 dens: after it
    form->Button6.click();
    EXPECT_EQ("'2O' is not a valid floating point value", ui::testmode::lasterror());
    EXPECT_EQ(0.002, datasets[0].x0sift);
    EXPECT_EQ(2.4, models[0].inlay[0].dens);
    EXPECT_EQ(19, models[0].inlay[1].dens);
    EXPECT_EQ(20, models[0].inlay[1].thick);
    EXPECT_EQ(10, models[0].inlay[1].thick_min);
    EXPECT_EQ(2.52, models[0].inlay[2].dens);
    EXPECT_EQ(status, form->Edit4.text());
    EXPECT_EQ(points, form->Chart1.series(0).count());
}

TEST_F(tolmowindow, ABadWindowEditStopsPlotBeforeAnyCellIsRead) {
    load(multilayer());
    type(form->StringGrid1, 3, 1, "2.4");
    form->Edit23.settext("");
    form->Edit24.settext("2");
    form->Button6.click();
    EXPECT_EQ("'' is not a valid floating point value", ui::testmode::lasterror());
    EXPECT_EQ(2.33, models[0].inlay[0].dens);
    EXPECT_EQ(0.1, datasets[0].xmin);
    EXPECT_EQ(3, datasets[0].xmax);
}

TEST_F(tolmowindow, PlotShowsTiedCellsWithTheirSourcesValues) {
    load(multilayer());
    // Entry 3 takes its dens from entry 0 and its thickness from entry 1.
    type(form->StringGrid1, 3, 4, "9");
    type(form->StringGrid1, 7, 4, "99");
    type(form->StringGrid1, 7, 2, "25");
    form->Button6.click();
    EXPECT_EQ("2.33", form->StringGrid1.cell(3, 4));
    EXPECT_EQ("25", form->StringGrid1.cell(7, 4));
    EXPECT_EQ(25, models[0].inlay[3].thick);
    // The mag flag cell takes a decimal, cut toward zero: -1.5 ties to entry 0.
    type(form->StringGrid1, 18, 4, "-1.5");
    type(form->StringGrid1, 15, 1, "0.25");
    form->Button6.click();
    EXPECT_EQ(-1, models[0].inlay[3].fitflag[3]);
    EXPECT_EQ("0.25", form->StringGrid1.cell(15, 4));
    type(form->StringGrid1, 14, 4, "1.5");
    form->Button6.click();
    EXPECT_EQ("'1.5' is not a valid integer value", ui::testmode::lasterror());
}

TEST_F(tolmowindow, TypingAndMaterialCellsHaveNoEffect) {
    load(multilayer());
    type(form->StringGrid1, 1, 2, "S");
    type(form->StringGrid1, 2, 2, "Fe");
    form->Button6.click();
    EXPECT_EQ("G1", models[0].inlay[1].typ);
    EXPECT_EQ("W.mf", models[0].inlay[1].materi);
    EXPECT_EQ(std::string::npos, saveparam("same.par").find("Fe"));
}

TEST_F(tolmowindow, PlotRefusesAStackWithMoreTiesThanItHolds) {
    // A substrate and 13 layers, each of whose four quantities the user ties
    // to the substrate: 52 ties.
    std::string par = readbytes(multilayer());
    par.resize(par.find("S  Si.mf"));
    const std::string entry = "S  Si.mf ; layer\r\n"
                              "2.33 0 2 2.5 ; rho\r\n"
                              "10 0 0 20 ; t\r\n"
                              "3 0 0 10 ; sig\r\n"
                              "0 0 0 0 ; mag\r\n";
    for (int k = 0; k < 14; ++k)
        par += entry;
    tmp.write("Si.mf", readbytes(std::string(TOLMO_FIXTURES) + "model/Si.mf"));
    tmp.write("multilayer.dat", readbytes(std::string(TOLMO_FIXTURES) + "model/multilayer.dat"));
    load(tmp.write("ties.par", par));
    ASSERT_EQ("14", form->Edit5.text());
    const int points = form->Chart1.series(0).count();
    for (int r = 2; r <= 14; ++r)
        for (int c : {6, 10, 14, 18})
            type(form->StringGrid1, c, r, "-1");
    form->Edit23.settext("0.25");
    form->Button6.click();
    EXPECT_EQ("--->Error 52 ties, MAX_PAR is 50", form->Edit4.text());
    EXPECT_EQ(points, form->Chart1.series(0).count());
    EXPECT_TRUE(ui::testmode::errors().empty());
}

TEST_F(tolmowindow, TheRfViewPlotsOverTheReferenceCurve) {
    load(multilayer());
    RFflag = true; // as the "R/Rf'" switch leaves it
    form->Button6.click();
    ASSERT_EQ(datasets[0].npt, form->Chart1.series(0).count());
    for (int i = 0; i < datasets[0].npt; ++i) {
        EXPECT_EQ(datasets[0].logI[i] - datasets[0].logIRF[i], form->Chart1.series(0).y(i));
        EXPECT_EQ(datasets[0].logIcal[i] - datasets[0].logIRF[i], form->Chart1.series(1).y(i));
    }
}
