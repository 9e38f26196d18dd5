/*
 * Implements the fixture's steps. openwindow resets the globals, the Fourier record, the fit
 * globals and the test-mode error and answer queues before building a new TForm1. closewindow
 * destroys the form, checks the answer queue, then clears it and the globals. Each dialog step
 * queues its path with answerdialog before clicking the button that opens the dialog, so the
 * answer is already waiting when the dialog asks. The grid and series readers copy cell texts and
 * x values into vectors so tests can compare them whole.
 */
#include "tolmowindow.h"

#include <fstream>
#include <sstream>

#include "fit/fitglobals.h"
#include "fourier/ftdata.h"
#include "model/slots.h"
#include "platform/paths.h"
#include "ui/testmode.h"

void tolmowindow::openwindow() {
    // The program's start: the unit's globals, the Fourier record, the window.
    initglobals();
    resetftdata();
    resetfitglobals();
    ui::testmode::clearerrors();
    ui::testmode::clearanswers();
    form = std::make_unique<TForm1>();
}

void tolmowindow::closewindow() {
    form.reset();
    // A nonzero count means a step queued a path for a dialog that never opened; this fails the
    // test during TearDown.
    EXPECT_EQ(0, ui::testmode::pendinganswers()) << "a queued dialog answer was not used";
    ui::testmode::clearanswers();
    initglobals();
}

std::string tolmowindow::multilayer() {
    return std::string(TOLMO_FIXTURES) + "model/multilayer.par";
}

std::string tolmowindow::simulation() {
    return std::string(TOLMO_FIXTURES) + "model/simulation.par";
}

std::string tolmowindow::templatepar() {
    return programdir() + "template/template.par";
}

void tolmowindow::load(const std::string& path) {
    ui::testmode::answerdialog(path);
    form->Button1.click();
}

std::string tolmowindow::saveparam(const std::string& name) {
    // The dialog gets the full path inside the test's folder, while tmp.read takes only the name.
    ui::testmode::answerdialog(tmp.path() + name);
    form->Button3.click();
    return tmp.read(name);
}

std::vector<std::string> tolmowindow::row(const ui::Grid& grid, int r) {
    std::vector<std::string> v;
    for (int c = 0; c < grid.colcount(); ++c)
        v.push_back(grid.cell(c, r));
    return v;
}

std::vector<std::string> tolmowindow::column(const ui::Grid& grid, int c) {
    std::vector<std::string> v;
    for (int r = 0; r < grid.rowcount(); ++r)
        v.push_back(grid.cell(c, r));
    return v;
}

std::vector<std::string> tolmowindow::cells(const ui::Grid& grid) {
    std::vector<std::string> v;
    // Rows are appended in order, so for a 3-column grid cell (c, r) lands at index r * 3 + c.
    for (int r = 0; r < grid.rowcount(); ++r)
        for (const std::string& t : row(grid, r))
            v.push_back(t);
    return v;
}

std::vector<double> tolmowindow::xs(ui::LineSeries& s) {
    std::vector<double> v;
    for (int i = 0; i < s.count(); ++i)
        v.push_back(s.x(i));
    return v;
}

std::string readbytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
