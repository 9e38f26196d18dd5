// String grids addressed cell(column, row), with a fixed header row and label column.
#include "cuttexts.h"
#include "ui/button.h"
#include "ui/chart.h"
#include "ui/checkbox.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/pagecontrol.h"
#include "ui/radiobutton.h"
#include "ui/radiogroup.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The grid's widget is its QTableView; tests reach the view, its headers and its model through
// this cast.
QTableView* tableof(const ui::Grid& grid) {
    return static_cast<QTableView*>(grid.widget());
}

// Counts the wheel events that reach a widget.
class WheelCount : public QObject {
  public:
    // The filter is installed on construction and returns false, so counting never stops the
    // widget from handling the wheel.
    explicit WheelCount(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Wheel) ++count;
        return false;
    }
    int count = 0;
};

} // namespace

TEST(Grid, CellsAreAddressedColumnThenRow) {
    ui::Form form;
    // 19 columns and 201 rows, with one fixed column and one fixed row by default. The first
    // argument of cell is the column, so (3, 2) and (2, 3) are different cells, and an unset cell
    // reads empty.
    ui::Grid grid(form, 19, 201);
    EXPECT_EQ(grid.colcount(), 19);
    EXPECT_EQ(grid.rowcount(), 201);
    EXPECT_EQ(grid.fixedcols(), 1);
    EXPECT_EQ(grid.fixedrows(), 1);
    grid.setcell(7, 0, "thick[A]");
    grid.setcell(0, 1, "1 Base");
    grid.setcell(3, 2, "2.33");
    grid.setcell(18, 200, "last");
    EXPECT_EQ(grid.cell(7, 0), "thick[A]");
    EXPECT_EQ(grid.cell(0, 1), "1 Base");
    EXPECT_EQ(grid.cell(3, 2), "2.33");
    EXPECT_EQ(grid.cell(2, 3), "");
    EXPECT_EQ(grid.cell(18, 200), "last");
}

TEST(Grid, FixedRowAndColumnAreTheHeadersOfTheView) {
    ui::Form form;
    ui::Grid grid(form, 3, 4);
    grid.setcell(0, 0, "Data");
    grid.setcell(1, 0, "x0sift");
    grid.setcell(0, 2, "File 2");
    grid.setcell(2, 3, "0.5");
    // The fixed row and column are not model cells: a 3 by 4 grid gives a model of 2 columns and 3
    // rows. "x0sift" at (1, 0) labels header section 0 and "File 2" at (0, 2) labels row section
    // 1. Cell (2, 3) is model row 2, column 1.
    const QAbstractItemModel* model = tableof(grid)->model();
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "x0sift");
    EXPECT_EQ(model->headerData(1, Qt::Vertical).toString(), "File 2");
    EXPECT_EQ(model->data(model->index(2, 1)).toString(), "0.5");
    EXPECT_FALSE(tableof(grid)->horizontalHeader()->isHidden());
    EXPECT_FALSE(tableof(grid)->verticalHeader()->isHidden());
}

TEST(Grid, WithoutFixedRowEveryRowIsACell) {
    ui::Form form;
    // The last two arguments are the fixed columns and rows. With no fixed row every grid row is a
    // model row, so cell (1, 0) is model row 0, column 0, and the horizontal header is hidden.
    ui::Grid grid(form, 2, 8, 1, 0);
    grid.setcell(0, 0, "simul/fit (0/1)");
    grid.setcell(1, 0, "1");
    const QAbstractItemModel* model = tableof(grid)->model();
    EXPECT_EQ(model->rowCount(), 8);
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), "1");
    EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), "simul/fit (0/1)");
    EXPECT_TRUE(tableof(grid)->horizontalHeader()->isHidden());

    // The reverse case has no fixed column, so the vertical header is hidden and row 0 labels the
    // columns.
    ui::Grid plain(form, 13, 9, 0, 1);
    plain.setcell(0, 0, "Element");
    plain.setcell(0, 1, "Si");
    EXPECT_EQ(tableof(plain)->model()->headerData(0, Qt::Horizontal).toString(), "Element");
    EXPECT_EQ(tableof(plain)->model()->data(tableof(plain)->model()->index(0, 0)), "Si");
    EXPECT_TRUE(tableof(plain)->verticalHeader()->isHidden());
}

TEST(Grid, CellsOutsideReadEmptyAndIgnoreWrites) {
    ui::Form form;
    ui::Grid grid(form, 21, 201);
    // Rows up to 400 are written though the last row is 200; writes beyond the grid must be
    // dropped without an error.
    for (int row = 1; row <= 400; ++row)
        for (int col = 1; col <= 20; ++col)
            grid.setcell(col, row, "");
    grid.setcell(21, 1, "x");
    grid.setcell(1, 201, "x");
    grid.setcell(-1, 0, "x");
    grid.setcell(0, -1, "x");
    EXPECT_EQ(grid.cell(21, 1), "");
    EXPECT_EQ(grid.cell(1, 201), "");
    EXPECT_EQ(grid.cell(-1, 0), "");
    EXPECT_EQ(grid.cell(0, -1), "");
}

TEST(Grid, SizesOutsideTheLimitsAreRefused) {
    ui::Form form;
    // Refused in turn: two fixed columns, a negative count of fixed rows, no columns and 10001
    // rows.
    EXPECT_THROW(ui::Grid(form, 3, 3, 2, 1), std::invalid_argument);
    EXPECT_THROW(ui::Grid(form, 3, 3, 1, -1), std::invalid_argument);
    EXPECT_THROW(ui::Grid(form, 0, 3, 1, 1), std::invalid_argument);
    EXPECT_THROW(ui::Grid(form, 3, 10001, 1, 1), std::invalid_argument);
}

TEST(Grid, ColumnWidthsAndRowHeight) {
    ui::Form form;
    ui::Grid grid(form, 3, 5);
    // A new column is 64 wide, and a column outside the grid reads width 0.
    EXPECT_EQ(grid.colwidth(1), 64);
    grid.setcolwidth(0, 42);
    grid.setcolwidth(2, 21);
    grid.setrowheight(17);
    EXPECT_EQ(grid.colwidth(0), 42);
    EXPECT_EQ(grid.colwidth(2), 21);
    EXPECT_EQ(grid.colwidth(3), 0);
    EXPECT_EQ(grid.rowheight(), 17);
    EXPECT_EQ(tableof(grid)->rowHeight(0), 17);
    // Grid column 2 is view column 1, because column 0 is the vertical header.
    EXPECT_EQ(tableof(grid)->columnWidth(1), 21);
}

TEST(Grid, TypingReachesTheCellOnlyWhenEditable) {
    ui::Form form;
    ui::Grid grid(form, 3, 3);
    grid.setbounds(0, 0, 300, 100);
    form.show();
    QTableView* view = tableof(grid);
    QAbstractItemModel* model = view->model();
    EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    // Model row 1, column 0 is grid cell (1, 2): one is added to the row and to the column for the
    // fixed ones.
    model->setData(model->index(1, 0), "1.5");
    EXPECT_EQ(grid.cell(1, 2), "1.5");

    view->setCurrentIndex(model->index(0, 1));
    // A key on the current cell opens a line editor holding that key; Return commits it to grid
    // cell (2, 1).
    QTest::keyClicks(view, "7");
    auto* editor = view->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "7");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid.cell(2, 1), "7");

    // Once the grid is not editable the flag is gone, setData refuses and typing on a cell changes
    // nothing.
    grid.seteditable(false);
    EXPECT_FALSE(grid.editable());
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->setData(model->index(0, 0), "9"));
    view->setCurrentIndex(model->index(0, 0));
    QTest::keyClicks(view, "9");
    EXPECT_EQ(grid.cell(1, 1), "");
}

TEST(Grid, AClickStoresTheTextBeingTypedBeforeTheCommandReadsIt) {
    ui::Form form;
    ui::Grid grid(form, 3, 3);
    grid.setbounds(0, 0, 300, 100);
    ui::Button button(form, "Read");
    std::string seen;
    button.onclick([&] { seen = grid.cell(2, 1); });
    form.show();
    QTableView* view = tableof(grid);
    view->setCurrentIndex(view->model()->index(0, 1));
    QTest::keyClicks(view, "4");
    auto* editor = view->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "2");
    // The click commits the open editor before the handler runs, so the handler reads "42" and not
    // the empty text.
    button.click();
    EXPECT_EQ(seen, "42");
    // The editor is closed: a later redraw of the cell is not overwritten by it.
    grid.setcell(2, 1, "7");
    QApplication::processEvents();
    EXPECT_EQ(grid.cell(2, 1), "7");
    EXPECT_EQ(view->indexWidget(view->currentIndex()), nullptr);
}

TEST(Grid, DisabledGridStillShowsWhatCodeWrites) {
    ui::Form form;
    ui::Grid grid(form, 2, 8, 1, 0);
    // Disabling and greying the grid does not stop code from writing and reading cells.
    grid.setenabled(false);
    grid.setcolor(ui::grey);
    grid.setcell(1, 3, "1.54");
    EXPECT_FALSE(grid.enabled());
    EXPECT_EQ(grid.cell(1, 3), "1.54");
}

TEST(Grid, CornerCellIsDrawnWithItsText) {
    ui::Form form;
    ui::Grid grid(form, 3, 3);
    grid.setbounds(0, 0, 200, 80);
    grid.setrowheight(17);
    form.show();
    // The corner is found as a QAbstractButton child of the view; its picture must change once
    // cell (0, 0) has text.
    auto* corner = tableof(grid)->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    QApplication::processEvents();
    const QImage empty = corner->grab().toImage();
    grid.setcell(0, 0, "Layer");
    QApplication::processEvents();
    EXPECT_NE(corner->grab().toImage(), empty);
}

namespace {

// The pixels of one cell, header section or row label as painted at the
// column's present width, its right-hand border (a header's has a shade) left out.
QImage drawn(const ui::Grid& grid, int col, int row) {
    QTableView* view = tableof(grid);
    QApplication::processEvents();
    // A cell in a fixed column or row is painted as a header section, whose border has a shade, so
    // two pixels are cut from its width instead of one; a 64 wide header gives 62.
    const bool header = col < grid.fixedcols() || row < grid.fixedrows();
    const int w = grid.colwidth(col) - (header ? 2 : 1);
    // Fixed-column cells are row labels of the vertical header, at the row less the fixed rows,
    // grabbed one pixel less than the row height.
    if (col < grid.fixedcols()) {
        QHeaderView* labels = view->verticalHeader();
        const int r = row - grid.fixedrows();
        return labels->grab(QRect(0, labels->sectionViewportPosition(r), w, grid.rowheight() - 1))
            .toImage();
    }
    const int c = col - grid.fixedcols();
    // Fixed-row cells are sections of the horizontal header, at the column less the fixed columns.
    if (row < grid.fixedrows()) {
        QHeaderView* header = view->horizontalHeader();
        return header->grab(QRect(header->sectionViewportPosition(c), 0, w, grid.rowheight() - 1))
            .toImage();
    }
    // Body cells are taken from the viewport at the rectangle the view gives for their model
    // index.
    QRect cell = view->visualRect(view->model()->index(row - grid.fixedrows(), c));
    cell.setWidth(w);
    return view->viewport()->grab(cell).toImage();
}

// A column narrowed as the user's drag does, past what its texts need.
void dragwidth(const ui::Grid& grid, int col, int width) {
    // The header section is resized directly, as a drag does, so the grid's own setcolwidth is not
    // involved. The grid column becomes a section by subtracting the fixed columns.
    tableof(grid)->horizontalHeader()->resizeSection(col - grid.fixedcols(), width);
}

// Whether the text at (col, row) is painted as it is in a column with room to spare.
bool drawnwhole(ui::Grid& grid, int col, int row) {
    const int width = grid.colwidth(col);
    // The cell is grabbed at its width, then at 400 cropped to the same size. The width is put
    // back so later checks see it, and equal pictures mean nothing was elided.
    const QImage at = drawn(grid, col, row);
    dragwidth(grid, col, 400);
    const QImage wide = drawn(grid, col, row).copy(0, 0, at.width(), at.height());
    dragwidth(grid, col, width);
    return at == wide;
}

} // namespace

// Texts as files and fits bring them: seven-digit values of either sign with
// and without an exponent, a written-back "%-10.4f" value, a long material
// name, a value typed with fifteen digits.
TEST(Grid, EveryColumnFitsItsTextsWheneverTheyChange) {
    ui::Form form;
    ui::Grid grid(form, 4, 4);
    grid.setbounds(0, 0, 900, 100);
    grid.setrowheight(17);
    // Every column starts at 12, narrower than any text, so only the grid's own fitting can make
    // the texts whole.
    for (int c = 0; c < 4; ++c)
        grid.setcolwidth(c, 12);
    form.show();
    const struct {
        int col, row;
        std::string text;
    } cases[] = {{0, 0, "Data"},           {0, 1, "nonmag/+/-(0/1/-1)"},
                 {1, 0, "dens[g]"},        {1, 1, "-1.234567E-5"},
                 {1, 2, "3.521987E-6"},    {2, 1, "1516.7812 "},
                 {2, 2, "-999.9999 "},     {3, 0, "materi"},
                 {3, 1, "Ta2O5_sputtered"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        grid.setcell(c.col, c.row, c.text);
        EXPECT_EQ(cuttexts(grid, "grid"), std::vector<std::string>{});
    }
    // A committed edit counts as a change too.
    QAbstractItemModel* model = tableof(grid)->model();
    // Model row 2, column 0 is grid cell (1, 3); the value goes in through the model as an editor
    // commit would.
    model->setData(model->index(2, 0), "-1.23456789012345E-300");
    EXPECT_EQ(grid.cell(1, 3), "-1.23456789012345E-300");
    EXPECT_EQ(cuttexts(grid, "grid"), std::vector<std::string>{});

    // Without its widest text a column narrows to the next, and never below
    // the width it was given.
    const int wide = grid.colwidth(1);
    // Removing the widest text narrows the column. Clearing the whole column takes it back to the
    // 12 it was given, and setcolwidth(80) then becomes the least width, which a short text keeps.
    grid.setcell(1, 3, "");
    EXPECT_LT(grid.colwidth(1), wide);
    EXPECT_EQ(cuttexts(grid, "grid"), std::vector<std::string>{});
    for (int row = 0; row < 4; ++row)
        grid.setcell(1, row, "");
    EXPECT_EQ(grid.colwidth(1), 12);
    grid.setcolwidth(1, 80);
    EXPECT_EQ(grid.colwidth(1), 80);
    grid.setcell(1, 1, "1");
    EXPECT_EQ(grid.colwidth(1), 80);

    // The widest text is written back for the pixel check that follows.
    grid.setcell(1, 3, "-1.23456789012345E-300");
    // What the measure calls whole is what Qt paints whole; a pixel less is
    // cut by the measure and elided in the painting too.
    for (auto [col, row] : {std::pair{1, 3}, {3, 1}}) {
        SCOPED_TRACE(grid.cell(col, row));
        EXPECT_TRUE(drawnwhole(grid, col, row));
        const int width = grid.colwidth(col);
        // One pixel below the fitted width must both be reported as cut and paint differently from
        // the wide picture. The width is then restored for the next case.
        dragwidth(grid, col, width - 1);
        EXPECT_FALSE(cuttexts(grid, "grid").empty());
        EXPECT_FALSE(drawnwhole(grid, col, row));
        dragwidth(grid, col, width);
    }
}

TEST(Grid, ANewFontRefitsEveryColumnAndADraggedWidthIsKept) {
    ui::Form form;
    ui::Grid grid(form, 3, 3);
    grid.setbounds(0, 0, 400, 100);
    grid.setcell(0, 1, "File 6");
    grid.setcell(1, 0, "x0sift");
    grid.setcell(1, 1, "-0.001234567");
    grid.setcell(2, 1, "3.521987E-6");
    form.show();
    const int plain = grid.colwidth(1);
    // The bold font widens column 1 without any text changing and still leaves no text cut.
    form.setboldfont(true);
    EXPECT_GT(grid.colwidth(1), plain);
    EXPECT_EQ(cuttexts(grid, "grid"), std::vector<std::string>{});

    dragwidth(grid, 2, 300);
    grid.setcell(2, 2, "1");
    EXPECT_EQ(grid.colwidth(2), 300) << "a text change keeps the width the user gave";
}

// A grid placed to show its columns shows no scroll bar; a text that outgrows
// the place makes it scroll sideways, and every row stays within reach.
TEST(Grid, AColumnThatOutgrowsItsPlaceScrolls) {
    ui::Form form;
    ui::Grid grid(form, 4, 3);
    grid.setrowheight(17);
    for (int c = 0; c < 4; ++c)
        grid.setcolwidth(c, 40);
    // Three rows of 17 plus 4 fit in the height, and fullwidth gives the width that shows every
    // column at that height, so no bar is needed.
    grid.setbounds(0, 0, grid.fullwidth(3 * 17 + 4), 3 * 17 + 4);
    form.show();
    QApplication::processEvents();
    QTableView* view = tableof(grid);
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    const int width = grid.width();
    grid.setcell(3, 2, "-1.23456789012345E-300");
    // The wider value widens column 3 past the place, and the bar shows only after later events,
    // hence the wait. The grid keeps its width. With the bar taking height the rows no longer all
    // show, so the vertical bar gets a range to reach them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->horizontalScrollBar()->isVisible(); }));
    EXPECT_EQ(grid.width(), width);
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
}

TEST(Grid, TrailingBlanksAreKeptButNeverMakeATextElide) {
    ui::Form form;
    ui::Grid grid(form, 3, 3);
    grid.setbounds(0, 0, 400, 100);
    grid.setcell(1, 2, "26.3012");
    grid.setcell(2, 2, "26.3012   ");
    grid.setcell(1, 0, "time ");
    // Both columns are set to 1 so each takes the width its text needs; the trailing blanks must
    // add nothing to column 2.
    for (int c = 1; c < 3; ++c)
        grid.setcolwidth(c, 1);
    form.show();
    EXPECT_EQ(grid.colwidth(2), grid.colwidth(1));
    EXPECT_EQ(grid.cell(2, 2), "26.3012   ");
    const QAbstractItemModel* model = tableof(grid)->model();
    // The display role shows the text without trailing blanks while the edit role keeps them, and
    // the header drops them too.
    EXPECT_EQ(model->data(model->index(1, 1)).toString(), "26.3012");
    EXPECT_EQ(model->data(model->index(1, 1), Qt::EditRole).toString(), "26.3012   ");
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "time");
    EXPECT_TRUE(drawnwhole(grid, 2, 2));
    // The two cells paint the same pixels, blanks or not.
    EXPECT_EQ(drawn(grid, 2, 2), drawn(grid, 1, 2));
}

TEST(Grid, FullWidthShowsEveryColumnWithTheScrollBarTheRowsNeed) {
    ui::Form form;
    ui::Grid grid(form, 6, 201);
    grid.setrowheight(17);
    for (int c = 0; c < 6; ++c)
        grid.setcolwidth(c, 40 + c);
    // 201 rows in a height of 201 need the vertical bar; fullwidth leaves room for it, so there is
    // no sideways range at all.
    grid.setbounds(0, 0, grid.fullwidth(201), 201);
    form.show();
    QApplication::processEvents();
    QTableView* view = tableof(grid);
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());

    ui::Grid shortgrid(form, 6, 3);
    for (int c = 0; c < 6; ++c)
        shortgrid.setcolwidth(c, 40);
    shortgrid.setbounds(0, 220, shortgrid.fullwidth(3 * 24 + 4), 3 * 24 + 4);
    QApplication::processEvents();
    // At this height fullwidth comes to the column widths plus the frame on both sides, 6 times 40
    // plus two frames, with no room taken for a vertical bar.
    EXPECT_EQ(shortgrid.fullwidth(3 * 24 + 4), 6 * 40 + 2 * tableof(shortgrid)->frameWidth());
    EXPECT_EQ(tableof(shortgrid)->horizontalScrollBar()->maximum(), 0);
}

TEST(Grid, ADisabledGridDrawsItsTextsAsDarkAsAnEnabledOne) {
    ui::Form form;
    ui::Grid enabled(form, 2, 3, 1, 0), disabled(form, 2, 3, 1, 0);
    for (ui::Grid* g : {&enabled, &disabled}) {
        // Both grids get the same white background and texts, so being disabled is the only
        // difference.
        g->setcolor(ui::white);
        g->setcell(0, 1, "λ [A]");
        g->setcell(1, 1, "1.54");
    }
    enabled.setbounds(0, 0, 140, 80);
    disabled.setbounds(0, 100, 140, 80);
    disabled.setenabled(false);
    form.show();
    // Row 0 holds the enabled grid's current cell, drawn with its focus frame.
    EXPECT_EQ(drawn(disabled, 1, 1), drawn(enabled, 1, 1));
    EXPECT_EQ(drawn(disabled, 0, 1), drawn(enabled, 0, 1));
}

// The programs declare their window before its controls, so the window goes
// last; a control must still let go safely when its widget went first with
// the window (on the form itself or on a sheet of it).
TEST(Grid, AControlOutlivesTheWindowThatHeldItsWidget) {
    using Make = std::function<std::unique_ptr<ui::Control>(ui::Container&)>;
    // Each maker builds one kind of control on the container it is given, some with content to
    // paint.
    const std::vector<std::pair<const char*, Make>> controls = {
        {"grid", [](ui::Container& c) { return std::make_unique<ui::Grid>(c, 3, 4); }},
        {"grid without fixed cells",
         [](ui::Container& c) {
             auto grid = std::make_unique<ui::Grid>(c, 2, 8, 0, 0);
             grid->setcell(1, 7, "0.5");
             return grid;
         }},
        {"chart with a point to draw",
         [](ui::Container& c) {
             auto chart = std::make_unique<ui::Chart>(c, "Fringe");
             chart->addseries(ui::red).add(0.1, 2);
             return chart;
         }},
        {"radio group",
         [](ui::Container& c) {
             return std::make_unique<ui::RadioGroup>(c, "Method",
                                                     std::vector<std::string>{"LM", "GA"});
         }},
        {"edit", [](ui::Container& c) { return std::make_unique<ui::Edit>(c, "15"); }},
        {"memo", [](ui::Container& c) { return std::make_unique<ui::Memo>(c); }},
        {"label", [](ui::Container& c) { return std::make_unique<ui::Label>(c, "SLAY"); }},
        {"button", [](ui::Container& c) { return std::make_unique<ui::Button>(c, "Fit"); }},
        {"check box", [](ui::Container& c) { return std::make_unique<ui::CheckBox>(c, "R/Rf'"); }},
        {"radio button",
         [](ui::Container& c) { return std::make_unique<ui::RadioButton>(c, "F1"); }},
        {"page control", [](ui::Container& c) { return std::make_unique<ui::PageControl>(c); }},
    };
    for (const auto& [name, make] : controls) {
        for (bool onsheet : {false, true}) {
            auto form = std::make_unique<ui::Form>();
            auto pages = std::make_unique<ui::PageControl>(*form);
            auto sheet = std::make_unique<ui::TabSheet>(*pages, "Fourier");
            // The cast gives both branches one type, so the control is built either on the sheet
            // or on the form.
            std::unique_ptr<ui::Control> control =
                make(onsheet ? static_cast<ui::Container&>(*sheet) : *form);
            // Deleting the form takes every widget on it, those on the sheet too. The control must
            // then report no widget, and destroying it, then the sheet and the page control, must
            // go through.
            form.reset();
            EXPECT_EQ(control->widget(), nullptr) << name;
            control.reset();
            sheet.reset();
            pages.reset();
            QApplication::processEvents();
        }
    }
}

// A disabled grid is a display: it takes no typing and no selection, yet the
// mouse wheel and its scroll bar move it, pixel by pixel, so that a value
// wider than its one scrollable column comes into view.
TEST(Grid, ADisabledGridTakesNoInputYetScrollsToAWideValue) {
    ui::Form form;
    ui::Grid grid(form, 2, 3, 1, 0);
    grid.setrowheight(17);
    for (int c = 0; c < 2; ++c)
        grid.setcolwidth(c, 110);
    // The height holds three rows of 17 and the horizontal bar's extent, so a bar can appear
    // without hiding a row.
    const int height = 3 * 17 + 4 + grid.scrollbarextent();
    grid.setbounds(0, 0, grid.fullwidth(height), height);
    grid.setcell(0, 1, "⊿θ[FWHM x-unit]");
    grid.setenabled(false);
    form.show();
    EXPECT_FALSE(grid.enabled());
    QTableView* view = tableof(grid);
    QScrollBar* bar = view->horizontalScrollBar();
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible()) << "every value fits";

    grid.setcell(1, 1, "0.00349065850398866");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }));
    EXPECT_TRUE(bar->isEnabled());
    // The column scrolls by pixels: its range is the column's width less the viewport's. The bar
    // stays enabled though the grid is not.
    EXPECT_EQ(bar->maximum(), grid.colwidth(1) - view->viewport()->width());
    const QPoint middle = view->viewport()->rect().center();
    // A wheel turned down, with no rows to scroll, must move the view sideways.
    QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_GT(bar->value(), 0) << "the wheel";
    bar->setValue(0);
    // A click near the right end of the bar moves it as well.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
    EXPECT_GT(bar->value(), 0) << "the bar";
    QAbstractItemModel* model = view->model();
    const QModelIndex value = model->index(1, 0);
    bar->setValue(bar->maximum());
    // At the bar's maximum the end of the value column meets the viewport's right edge.
    EXPECT_EQ(view->columnViewportPosition(0) + view->columnWidth(0), view->viewport()->width())
        << "its end in view";
    // The value cell takes neither editing nor selection, whether through the model or by mouse
    // and keys, and keeps its text.
    EXPECT_FALSE(model->flags(value) & (Qt::ItemIsEditable | Qt::ItemIsSelectable));
    EXPECT_FALSE(model->setData(value, "1.54"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(value).center());
    QTest::keyClicks(view, "7");
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(grid.cell(1, 1), "0.00349065850398866");
    EXPECT_TRUE(view->selectionModel()->selectedIndexes().isEmpty());

    grid.setenabled(true);
    EXPECT_TRUE(grid.enabled());
    // Once enabled again, the focus policy matches a freshly made grid and setData works once
    // more.
    EXPECT_EQ(view->focusPolicy(), ui::Grid(form, 2, 2).widget()->focusPolicy());
    EXPECT_TRUE(model->setData(value, "1.54"));
    EXPECT_EQ(grid.cell(1, 1), "1.54");
}

// A wheel turned over a grid goes where the mouse is, as the window system
// sends it: to the grid, and on to the controls around it when the grid did
// not use it.
TEST(Grid, AWheelThatMovesNothingGoesOnToTheParent) {
    struct Case {
        const char* what;
        int rows;
        const char* value;
        bool moves;
    };
    // Each case says whether the grid has anything to scroll: a value too wide for its column, or
    // more rows than the height shows.
    const Case cases[] = {
        {"every row shows and every value fits", 3, "1.54", false},
        {"a value wider than its column", 3, "0.00349065850398866", true},
        {"more rows than show", 30, "1.54", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Form form;
        ui::Grid grid(form, 2, c.rows, 1, 0);
        grid.setrowheight(17);
        for (int col = 0; col < 2; ++col)
            grid.setcolwidth(col, 110);
        const int height = 3 * 17 + 4 + grid.scrollbarextent();
        grid.setbounds(0, 0, grid.fullwidth(height), height);
        grid.setcell(1, 1, c.value);
        form.show();
        QTableView* view = tableof(grid);
        QApplication::processEvents();
        // The parent's wheel events are counted to see whether the wheel was passed on.
        WheelCount parent(view->parentWidget());
        const int sideways = view->horizontalScrollBar()->value();
        const int down = view->verticalScrollBar()->value();
        const QPoint middle = view->viewport()->rect().center();
        QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Marked spontaneous and handed to notify, the wheel is delivered as the window system
        // would deliver it, so a wheel the grid does not use goes on to its parent.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(view->viewport(), &wheel);
        const bool moved = view->horizontalScrollBar()->value() != sideways ||
                           view->verticalScrollBar()->value() != down;
        EXPECT_EQ(moved, c.moves);
        // Exactly one wheel reaches the parent when nothing moved, and none when the grid
        // scrolled.
        EXPECT_EQ(parent.count, c.moves ? 0 : 1);
    }
}
