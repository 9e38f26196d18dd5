// The grids after each command that changes their texts, with the values a
// user's own file and a fit of it bring: every text stays readable whole.
#include "fitwindowfixture.h"

#include "tests/ui/cuttexts.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>

#include <clocale>
#include <filesystem>
#include <fstream>

namespace {

// A film of about 1500 A of a sputtered oxide on silicon, under a cap whose
// material file has a long name; x0_shift -1.234567e-03, BG 3.521987e-06,
// magnetic limits of +-1.234567e-05.
std::string userfilm() {
    return std::string(TOLMO_FIXTURES) + "userfilm/film.par";
}

// A cell typed and committed as the user's edit commits it.
void commit(ui::Grid& grid, int col, int row, const std::string& text) {
    QAbstractItemModel* model = static_cast<QTableView*>(grid.widget())->model();
    model->setData(model->index(row - grid.fixedrows(), col - grid.fixedcols()),
                   QString::fromStdString(text));
}

// The pixels a line edit shows of its text at once: its contents less its
// text margins and the two pixels the line keeps clear on either side.
int viewportwidth(const QLineEdit& line) {
    QStyleOptionFrame frame;
    frame.initFrom(&line);
    frame.lineWidth = line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &line);
    const QRect contents = line.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &line);
    return contents.marginsRemoved(line.textMargins()).width() - 2 * 2;
}

// The desktop of the C locale while it lives.
struct cdesktop {
    const std::string desktop = std::setlocale(LC_ALL, nullptr);
    cdesktop() { std::setlocale(LC_ALL, "C"); }
    ~cdesktop() { std::setlocale(LC_ALL, desktop.c_str()); }
};

} // namespace

// The x-window edits show a file's x limits whole at once, as the header
// grid beside them does, each under its word of their label: the film as a
// script printed it, and a copy whose limits are the widest texts of the
// fixed and the exponent form.
TEST_F(fitwindow, TheXWindowEditsShowAFilesLimitsWholeAtOnce) {
    const cdesktop c;
    const std::string printed = std::string(TOLMO_FIXTURES) + "userfilm/printed.par";
    std::filesystem::copy(std::filesystem::path(printed).parent_path(), tmp.path() + "film");
    const std::string widest = tmp.path() + "film/widest.par";
    {
        std::ifstream in(printed);
        std::ofstream out(widest);
        for (std::string line; std::getline(in, line);)
            out << (line.find("; x min max range") == std::string::npos
                        ? line
                        : "-0.000123456789012345 -1.2345678901234567e-05 ; x min max range\r")
                << "\n";
    }
    const struct {
        std::string file, xmin, xmax;
    } cases[] = {{printed, "0.0123456789012346", "7.12345678901235"},
                 {widest, "-0.000123456789012345", "-1.23456789012346E-5"}};
    // The desktop's own font, in which the edits come out half a point below
    // the window's own font at the most, and one half as large again, too
    // large for the column, in which they come out smaller than the window's.
    const QFont desktop = QApplication::font();
    QFont large = desktop;
    large.setPointSizeF(desktop.pointSizeF() * 1.5);
    const struct {
        QFont font;
        bool toolarge;
    } desktops[] = {{desktop, false}, {large, true}};
    for (const auto& [font, toolarge] : desktops) {
        SCOPED_TRACE(font.pointSizeF());
        form.reset();
        QApplication::setFont(font);
        tolmowindow::SetUp();
        const double windowpoints = form->widget()->font().pointSizeF();
        const int windowwidth = form->widget()->width();
        const int windowheight = form->widget()->height();
        form->widget()->show();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.file);
            load(c.file);
            ASSERT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();
            const struct {
                ui::Edit* edit;
                int headerrow;
                const std::string& text;
            } edits[] = {{&form->Edit23, 6, c.xmin}, {&form->Edit24, 7, c.xmax}};
            for (const auto& [edit, headerrow, text] : edits) {
                ASSERT_EQ(edit->text(), text);
                EXPECT_EQ(form->StringGrid3.cell(1, headerrow), text);
                const auto& line = *static_cast<QLineEdit*>(edit->widget());
                EXPECT_LE(line.fontMetrics().horizontalAdvance(line.text()), viewportwidth(line))
                    << text;
                const double points = line.font().pointSizeF();
                if (toolarge)
                    EXPECT_LT(points, windowpoints);
                else
                    EXPECT_GE(points, windowpoints - 0.5);
            }
        }
        // Each edit stands under its word of the one label.
        const QWidget& label = *form->Label18.widget();
        EXPECT_EQ(form->Label18.caption(), "xmin           xmax");
        EXPECT_EQ(form->Label18.left(), form->Edit23.left());
        EXPECT_NEAR(form->Label18.left() +
                        QFontMetricsF(label.font()).horizontalAdvance("xmin           "),
                    form->Edit24.left(), 1);
        EXPECT_EQ(form->widget()->width(), windowwidth);
        EXPECT_EQ(form->widget()->height(), windowheight);
    }
    form.reset();
    QApplication::setFont(desktop);
}

TEST_F(fitwindow, EveryGridTextOfAUsersFileIsReadableWholeAfterEveryCommand) {
    const auto readable = [this](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();
        EXPECT_EQ(cuttexts({{&form->StringGrid1, "StringGrid1"},
                            {&form->StringGrid2, "StringGrid2"},
                            {&form->StringGrid3, "StringGrid3"}}),
                  std::vector<std::string>{});
    };
    const int windowwidth = form->widget()->width(), windowheight = form->widget()->height();
    const int layerplace = form->StringGrid1.width(), dataplace = form->StringGrid2.width();
    const int thickgiven = form->StringGrid1.colwidth(7);

    load(userfilm());
    ASSERT_EQ(form->StringGrid2.cell(1, 1), "-0.001234567");
    ASSERT_EQ(form->StringGrid2.cell(9, 1), "3.521987E-6");
    ASSERT_EQ(form->StringGrid1.cell(2, 2), "Ta2O5_sputtered");
    ASSERT_EQ(form->StringGrid1.cell(16, 1), "-1.234567E-5");
    ASSERT_EQ(
        form->StringGrid1.cell(2, 3),
        "Ta2O5_sputtered_cap_of_target_B_run_2018_11_annealed_at_450C_in_oxygen_for_two_hours");
    readable("Load Param");

    form->RGM.setitemindex(0);
    form->Button4.click();
    ASSERT_EQ(form->StringGrid1.cell(7, 2).substr(0, 2), "15") << form->StringGrid1.cell(7, 2);
    ASSERT_EQ(form->StringGrid1.cell(7, 2).size(), 10u) << "a \"%-10.4f\" write-back";
    readable("Fit");
    EXPECT_GT(form->StringGrid1.colwidth(7), thickgiven);

    form->Button9.click();
    readable("Recov");

    commit(form->StringGrid1, 11, 2, "4.56789123456789");
    commit(form->StringGrid2, 5, 1, "6.12345678901234");
    readable("typed cells");
    form->Button6.click();
    readable("Plot");

    load(userfilm());
    form->RGF.setitemindex(0);
    readable("Data File");

    form->Button5.click();
    readable("All Clear");
    EXPECT_EQ(form->StringGrid1.colwidth(7), thickgiven) << "the column narrows with its texts";

    form->Button2.click();
    readable("Template");

    // The window and the grids' places keep their size; the grids scroll.
    EXPECT_EQ(form->widget()->width(), windowwidth);
    EXPECT_EQ(form->widget()->height(), windowheight);
    EXPECT_EQ(form->StringGrid1.width(), layerplace);
    EXPECT_EQ(form->StringGrid2.width(), dataplace);
}

// The grids that show every row at start, with the user's film whose header
// values are a plain print of a double (17 digits) loaded into all six slots
// and a value of fifteen digits typed into the sixth slot's row, longer than
// the data-set grid's place. Each value reads whole, once scrolled to as the
// user scrolls, no row goes under the sideways scroll bar, and the window
// keeps its size.
TEST_F(fitwindow, AUsersLongValuesReadWholeAndNoRowGoesUnderTheScrollBar) {
    const int windowwidth = form->widget()->width(), windowheight = form->widget()->height();
    const std::string printed = std::string(TOLMO_FIXTURES) + "userfilm/printed.par";
    for (int k = 0; k < MAX_FILE; ++k)
        load(printed);
    ASSERT_EQ(ndata, MAX_FILE);
    ASSERT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();
    commit(form->StringGrid2, 9, MAX_FILE, "-1.23456789012345E-5");
    const struct {
        ui::Grid* grid;
        const char* name;
        int col, row;
        std::string value;
        bool outgrows;
    } cases[] = {
        {&form->StringGrid3, "StringGrid3", 1, 5, "0.00349065850398866", false},
        {&form->StringGrid3, "StringGrid3", 1, 6, "0.0123456789012346", false},
        {&form->StringGrid3, "StringGrid3", 1, 7, "7.12345678901235", false},
        {&form->StringGrid2, "StringGrid2", 9, MAX_FILE, "-1.23456789012345E-5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.grid->cell(c.col, c.row), c.value);
        EXPECT_EQ(c.grid->fullwidth(c.grid->height()) > c.grid->width(), c.outgrows);
        EXPECT_EQ(cuttexts(*c.grid, c.name), std::vector<std::string>{});
        EXPECT_TRUE(everyrowinview(*c.grid));
    }
    // A value wider than the header grid's room brings its sideways bar,
    // which covers no row, and the grid scrolls to the value's end.
    form->StringGrid3.setcell(1, 7, "-1.23456789012346E-100");
    EXPECT_GT(form->StringGrid3.fullwidth(form->StringGrid3.height()), form->StringGrid3.width());
    EXPECT_TRUE(everyrowinview(form->StringGrid3));
    EXPECT_TRUE(endinview(form->StringGrid3, 1, 7));

    // The header grid grows into the chart, clear of it and of the counts.
    EXPECT_LT(form->Chart1.left() + form->Chart1.width(), form->StringGrid3.left());
    EXPECT_LT(form->StringGrid3.left() + form->StringGrid3.width(), form->Label2.left());
    EXPECT_LE(form->Edit5.left() + form->Edit5.width(), form->Plot.width());
    EXPECT_EQ(form->widget()->width(), windowwidth);
    EXPECT_EQ(form->widget()->height(), windowheight);
}
