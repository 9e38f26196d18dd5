// A command that is about to block repaints its window once, at once: every
// control, grids and charts included, is painted before repaint returns.
#include "ui/chart.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/grid.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QChartView>
#include <QLineSeries>
#include <gtest/gtest.h>

namespace {

// Counts the Paint events reaching the watched object and returns false, so painting still
// happens.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// For a control whose widget is a QAbstractScrollArea, painting lands on its viewport, so the
// counter must watch that instead.
QWidget* surface(const ui::Control& c) {
    auto* area = qobject_cast<QAbstractScrollArea*>(c.widget());
    return area ? area->viewport() : c.widget();
}

} // namespace

TEST(Repaint, PaintsEveryControlBeforeReturning) {
    ui::Form form;
    ui::Edit status(form);
    status.setbounds(0, 0, 200, 22);
    ui::Grid grid(form, 3, 3);
    grid.setbounds(0, 30, 200, 80);
    ui::Chart chart(form);
    chart.setbounds(0, 120, 200, 150);
    ui::LineSeries& s = chart.addseries(ui::red);
    // Showing and processing events first lets the initial paints pass before the counters are
    // installed.
    form.show();
    QApplication::processEvents();

    PaintCounter edit, cells, curve;
    surface(status)->installEventFilter(&edit);
    surface(grid)->installEventFilter(&cells);
    surface(chart)->installEventFilter(&curve);
    status.settext("-->Fit started, wait for a while");
    s.add(1, 1);
    s.add(2, 3);
    // No events are processed after this, so every counted paint comes from repaint itself.
    form.repaint();

    EXPECT_GE(edit.paints, 1);
    EXPECT_GE(cells.paints, 1);
    EXPECT_GE(curve.paints, 1);
    auto* line = static_cast<QLineSeries*>(
        static_cast<QChartView*>(chart.widget())->chart()->series().at(0));
    EXPECT_EQ(line->count(), 2);
}
