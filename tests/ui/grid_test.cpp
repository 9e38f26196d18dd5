// String grids addressed cell(column, row), with a fixed header row and label column.
#include "ui/button.h"
#include "ui/form.h"
#include "ui/grid.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QTableView* tableof(const ui::Grid& grid) {
    return static_cast<QTableView*>(grid.widget());
}

} // namespace

TEST(Grid, CellsAreAddressedColumnThenRow) {
    ui::Form form;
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
    ui::Grid grid(form, 2, 8, 1, 0);
    grid.setcell(0, 0, "simul/fit (0/1)");
    grid.setcell(1, 0, "1");
    const QAbstractItemModel* model = tableof(grid)->model();
    EXPECT_EQ(model->rowCount(), 8);
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), "1");
    EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), "simul/fit (0/1)");
    EXPECT_TRUE(tableof(grid)->horizontalHeader()->isHidden());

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
    EXPECT_THROW(ui::Grid(form, 3, 3, 2, 1), std::invalid_argument);
    EXPECT_THROW(ui::Grid(form, 3, 3, 1, -1), std::invalid_argument);
    EXPECT_THROW(ui::Grid(form, 0, 3, 1, 1), std::invalid_argument);
    EXPECT_THROW(ui::Grid(form, 3, 10001, 1, 1), std::invalid_argument);
}

TEST(Grid, ColumnWidthsAndRowHeight) {
    ui::Form form;
    ui::Grid grid(form, 3, 5);
    EXPECT_EQ(grid.colwidth(1), 64);
    grid.setcolwidth(0, 42);
    grid.setcolwidth(2, 21);
    grid.setrowheight(17);
    EXPECT_EQ(grid.colwidth(0), 42);
    EXPECT_EQ(grid.colwidth(2), 21);
    EXPECT_EQ(grid.colwidth(3), 0);
    EXPECT_EQ(grid.rowheight(), 17);
    EXPECT_EQ(tableof(grid)->rowHeight(0), 17);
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
    model->setData(model->index(1, 0), "1.5");
    EXPECT_EQ(grid.cell(1, 2), "1.5");

    view->setCurrentIndex(model->index(0, 1));
    QTest::keyClicks(view, "7");
    auto* editor = view->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "7");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid.cell(2, 1), "7");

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
    auto* corner = tableof(grid)->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    QApplication::processEvents();
    const QImage empty = corner->grab().toImage();
    grid.setcell(0, 0, "Layer");
    QApplication::processEvents();
    EXPECT_NE(corner->grab().toImage(), empty);
}
