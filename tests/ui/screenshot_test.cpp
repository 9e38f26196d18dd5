// A small window rendered offscreen as the user would see it: the text of the
// grid and the chart must be drawn with real glyphs, the curve in its colour.
#include "ui/chart.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/label.h"
#include "windowtest.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QImage shot(QWidget* w) {
    QApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int countcolor(const QImage& image, QRgb color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (color & 0xffffff)) ++n;
    return n;
}

// Pixels clearly darker than a light background: the strokes of text.
int countdark(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 110) ++n;
    return n;
}

} // namespace

TEST(Screenshot, GridAndChartDrawTextAndCurve) {
    ui::Form form;
    form.setbounds(-1, -1, 700, 360);
    ui::Grid grid(form, 4, 6, 1, 1);
    grid.setbounds(8, 8, 300, 140);
    grid.setrowheight(17);
    grid.setcell(0, 0, "Layer");
    grid.setcell(1, 0, "θ");
    grid.setcell(2, 0, "λ [A]");
    grid.setcell(0, 1, "1 Base");
    grid.setcell(1, 1, "δ β σ μ Å");
    ui::Chart chart(form, "Reflected Intensity");
    chart.setbounds(320, 8, 370, 340);
    fillchart(chart);
    // Two glyphs side by side on their own: a missing font draws both as the same box.
    ui::Label theta(form, "θ"), lambda(form, "λ");
    theta.setbounds(8, 200, 20, 20);
    lambda.setbounds(40, 200, 20, 20);
    form.show();

    const QImage window = shot(form.widget());
    window.save(QString::fromStdString(testing::TempDir() + "ui-screenshot.png"));

    const QImage chartpart = window.copy(chart.left(), chart.top(), chart.width(), chart.height());
    EXPECT_GT(countcolor(chartpart, qRgb(255, 0, 128)), 300);
    EXPECT_EQ(countcolor(window.copy(grid.left(), grid.top(), grid.width(), grid.height()),
                         qRgb(255, 0, 128)),
              0);
    const QImage title = chartpart.copy(0, 0, chart.width(), 30);
    EXPECT_GT(countdark(title), 40);
    const QImage gridtext = window.copy(grid.left(), grid.top(), grid.width(), 40);
    EXPECT_GT(countdark(gridtext), 60);

    const QImage t = shot(theta.widget()), l = shot(lambda.widget());
    EXPECT_GT(countdark(t), 5);
    EXPECT_GT(countdark(l), 5);
    EXPECT_NE(t, l);
}
