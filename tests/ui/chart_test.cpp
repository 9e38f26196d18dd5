// Line charts: the series keep their points, the drawing gets the drawable
// ones, the axes follow the data unless fixed.
#include "finitelabel.h"
#include "ui/chart.h"
#include "ui/form.h"
#include "ui/testmode.h"
#include "windowtest.h"

#include <QApplication>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// The chart's widget is taken to be a QChartView; the casts here and below rely on the wrappers
// building these Qt types.
QChart* qtchart(const ui::Chart& chart) {
    return static_cast<QChartView*>(chart.widget())->chart();
}

// Series are indexed in the order addseries created them, which matches the QChart's own series
// list.
QLineSeries* qtline(const ui::Chart& chart, int i) {
    return static_cast<QLineSeries*>(qtchart(chart)->series().at(i));
}

QAbstractAxis* qtaxis(const ui::Chart& chart, Qt::Alignment side) {
    // Any side but the bottom maps to the vertical axes, and the first of these is taken.
    return qtchart(chart)->axes(side == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical).at(0);
}

// The tick labels of an axis that show whole on screen, from its low end up;
// the chart must be shown and have no titles.
std::vector<std::string> ticklabels(const ui::Chart& chart, bool bottom) {
    // Pending events run first so that a deferred refresh has placed the labels before they are
    // read.
    QApplication::processEvents();
    auto* view = static_cast<QChartView*>(chart.widget());
    const QRectF plot = view->chart()->plotArea();
    // The viewport mapped into scene coordinates is what the user sees; the contains test below
    // drops labels cut by its edge.
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    std::vector<std::pair<double, std::string>> found;
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty()) continue;
        const QRectF r = text->sceneBoundingRect();
        if (!shown.contains(r)) continue;
        // A bottom-axis label lies below the plot area and a left-axis label lies left of it. An
        // axis title would pass these tests too, hence the rule that the chart has no titles.
        if (bottom ? r.top() >= plot.bottom() : r.right() <= plot.left())
            found.emplace_back(bottom ? r.center().x() : -r.center().y(),
                               text->toPlainText().toStdString());
    }
    // Sorting on x, or on minus y for the left axis, orders the labels from the low end up, since
    // scene y grows downward.
    std::sort(found.begin(), found.end());
    std::vector<std::string> labels;
    for (const auto& f : found)
        labels.push_back(f.second);
    return labels;
}

using Charts = WindowTest;

} // namespace

// Titles given to the wrapper reach the Qt axes unchanged, non-ASCII characters included, and the
// chart starts with no legend on a white background.
TEST_F(Charts, TitlesLegendAndBackground) {
    ui::Chart chart(form, "Reflected Intensity");
    chart.bottomaxis().settitle("x (θ/2θ/q)");
    chart.leftaxis().settitle("Log10 ( I )");
    EXPECT_EQ(chart.title(), "Reflected Intensity");
    EXPECT_EQ(chart.bottomaxis().title(), "x (θ/2θ/q)");
    EXPECT_EQ(qtaxis(chart, Qt::AlignBottom)->titleText(), "x (θ/2θ/q)");
    EXPECT_EQ(qtaxis(chart, Qt::AlignLeft)->titleText(), "Log10 ( I )");
    EXPECT_FALSE(qtchart(chart)->legend()->isVisible());
    EXPECT_EQ(qtchart(chart)->backgroundBrush().color(), QColor(Qt::white));
}

TEST_F(Charts, SeriesKeepPointsInOrderAndTheirColour) {
    ui::Chart chart(form);
    const ui::Color colours[] = {{0, 0, 0}, {255, 0, 128}, {0, 64, 64}};
    for (const ui::Color& c : colours)
        chart.addseries(c);
    ASSERT_EQ(chart.seriescount(), 3);
    ui::LineSeries& s = chart.series(1);
    s.add(0.1, -2);
    s.add(0.2, -3);
    s.add(0.15, -1);
    EXPECT_EQ(s.count(), 3);
    EXPECT_EQ(s.x(2), 0.15);
    EXPECT_EQ(s.y(1), -3);
    // An index past the end reads as 0 here rather than being refused, unlike the chart's
    // series().
    EXPECT_EQ(s.x(3), 0);
    EXPECT_EQ(s.color(), (ui::Color{255, 0, 128}));
    // The points were added out of x order, and the Qt series keeps that order: x is not sorted on
    // the way.
    chart.refresh();
    EXPECT_EQ(qtline(chart, 1)->count(), 3);
    EXPECT_EQ(qtline(chart, 1)->at(2), QPointF(0.15, -1));
    EXPECT_EQ(qtline(chart, 1)->pen().color(), QColor(255, 0, 128));
    // Series 0 was never given points and stays empty after the refresh.
    EXPECT_EQ(qtline(chart, 0)->count(), 0);

    s.clear();
    chart.refresh();
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(qtline(chart, 1)->count(), 0);
    // The colour set on the series is read back through the Qt line's pen.
    s.setcolor({255, 128, 0});
    chart.refresh();
    EXPECT_EQ(qtline(chart, 1)->pen().color(), QColor(255, 128, 0));
}

TEST_F(Charts, SeriesIndexOutsideIsRefused) {
    ui::Chart chart(form);
    chart.addseries(ui::red);
    // With one series, index 1 is past the end, and the add is refused with exactly this message.
    EXPECT_EQ(abandonedby(form, [&] { chart.series(1).add(1, 1); }),
              "Chart series index 1 out of bounds");
}

TEST_F(Charts, DrawingFollowsOnceTheCommandHasEnded) {
    ui::Chart chart(form);
    ui::LineSeries& s = chart.addseries(ui::red);
    s.add(1, 2);
    // Adding a point does not draw it at once; the Qt series gains it only when the event loop
    // runs, after the command has ended.
    EXPECT_EQ(qtline(chart, 0)->count(), 0);
    QApplication::processEvents();
    EXPECT_EQ(qtline(chart, 0)->count(), 1);
}

TEST_F(Charts, AxesFollowTheDataOfAllSeries) {
    ui::Chart chart(form);
    chart.addseries(ui::red).add(0.05, -6.2);
    chart.addseries(ui::black).add(2.9, 0.4);
    chart.refresh();
    // The bottom axis covers 0.05..2.9 of both series together and rounds to 0..3. The left axis
    // covers -6.2..0.4 and rounds to -8..2, as with a step of 2.
    EXPECT_EQ(chart.bottomaxis().minimum(), 0);
    EXPECT_EQ(chart.bottomaxis().maximum(), 3);
    EXPECT_EQ(chart.leftaxis().minimum(), -8);
    EXPECT_EQ(chart.leftaxis().maximum(), 2);
    // The wrapper's minimum and maximum are the values pushed to the QValueAxis.
    auto* left = static_cast<QValueAxis*>(qtaxis(chart, Qt::AlignLeft));
    EXPECT_EQ(left->min(), -8);
    EXPECT_EQ(left->max(), 2);
}

TEST_F(Charts, FixedMinimumStaysWhileTheMaximumFollows) {
    ui::Chart chart(form);
    chart.leftaxis().setfixedminimum(0);
    ui::LineSeries& s = chart.addseries(ui::red);
    s.add(0, 12.5);
    s.add(1, 3.2);
    chart.refresh();
    // With the minimum fixed at 0, data up to 12.5 rounds up to 15; the later point at 40 becomes
    // the maximum as it stands.
    EXPECT_EQ(chart.leftaxis().minimum(), 0);
    EXPECT_EQ(chart.leftaxis().maximum(), 15);
    s.add(2, 40);
    chart.refresh();
    EXPECT_EQ(chart.leftaxis().minimum(), 0);
    EXPECT_EQ(chart.leftaxis().maximum(), 40);
    chart.leftaxis().setautomatic();
    chart.refresh();
    EXPECT_EQ(chart.leftaxis().minimum(), 0);
    // The automatic minimum over data from 3.2 up must not round below 0 to a negative step.
    EXPECT_GT(chart.leftaxis().minimum(), -1);
    s.clear();
    s.add(0, 30);
    s.add(1, 40);
    chart.refresh();
    // Once the data is 30..40, the automatic minimum follows it up to 30.
    EXPECT_EQ(chart.leftaxis().minimum(), 30);
}

TEST_F(Charts, LogarithmicAxisDrawsPositiveValuesOnly) {
    ui::Chart chart(form);
    chart.leftaxis().settitle("R");
    chart.leftaxis().setlogarithmic(true);
    EXPECT_TRUE(chart.leftaxis().logarithmic());
    ui::LineSeries& s = chart.addseries(ui::red);
    // Of these five values three are positive; 0 and -1 have no place on a log axis.
    for (double y : {0.5, 1e-6, 0.0, -1.0, 2e-3})
        s.add(s.count(), y);
    chart.refresh();
    EXPECT_EQ(s.count(), 5);
    // Only the three positive points reach the Qt series, while the wrapper keeps all five. Their
    // range 1e-6..0.5 widens to the whole decades 1e-6..1.
    EXPECT_EQ(qtline(chart, 0)->count(), 3);
    EXPECT_NE(qobject_cast<QLogValueAxis*>(qtaxis(chart, Qt::AlignLeft)), nullptr);
    EXPECT_EQ(qtaxis(chart, Qt::AlignLeft)->titleText(), "R");
    EXPECT_DOUBLE_EQ(chart.leftaxis().minimum(), 1e-6);
    EXPECT_DOUBLE_EQ(chart.leftaxis().maximum(), 1);

    // Switching back puts a QValueAxis in place. The series must be attached to it and to the
    // bottom axis, two in all, and all five points are drawn again.
    chart.leftaxis().setlogarithmic(false);
    chart.refresh();
    EXPECT_EQ(qtline(chart, 0)->count(), 5);
    EXPECT_NE(qobject_cast<QValueAxis*>(qtaxis(chart, Qt::AlignLeft)), nullptr);
    EXPECT_EQ(qtline(chart, 0)->attachedAxes().size(), 2);
}

TEST_F(Charts, PointsThatAreNotFiniteAreKeptButNotDrawn) {
    ui::Chart chart(form);
    ui::LineSeries& s = chart.addseries(ui::red);
    // Infinite and NaN coordinates stay in the series and read back as given, but they are not
    // drawn and not counted in the range. Only (1,1) and (4,4) are drawn, so the maximum is 4.
    const double inf = std::numeric_limits<double>::infinity();
    s.add(1, 1);
    s.add(2, -inf);
    s.add(std::nan(""), 3);
    s.add(4, 4);
    chart.refresh();
    EXPECT_EQ(s.count(), 4);
    EXPECT_EQ(s.y(1), -inf);
    EXPECT_EQ(qtline(chart, 0)->count(), 2);
    EXPECT_EQ(chart.leftaxis().maximum(), 4);
}

// How fast they draw is the benchmark's business (a ratio in one run); here
// only that a full chart of twelve curves reaches the screen whole.
TEST_F(Charts, TwelveSeriesOfTwoThousandPointsAreAllDrawn) {
    ui::Chart chart(form, "Reflected Intensity");
    // Twelve series of 2000 points fill this chart with 24000 points in all.
    chart.setbounds(0, 0, 817, 425);
    for (int k = 0; k < 12; ++k)
        chart.addseries({20 * k, 0, 0});
    // The form is shown and laid out before any point is added, so the points arrive at a chart
    // already on screen.
    form.show();
    QApplication::processEvents();
    for (int k = 0; k < 12; ++k)
        for (int i = 0; i < 2000; ++i)
            chart.series(k).add(i * 1e-3, std::sin(i * 0.01) - k);
    // After an immediate repaint, every series must hold all its 2000 points.
    form.repaint();
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(qtline(chart, k)->count(), 2000);
}

// Each case puts both points on the diagonal, so both axes cover the same range and must show the
// same labels. For -3..3 the labels run -4..4 in twos, and 1e6..1e6+4 shows every integer in full
// rather than in exponent form.
TEST_F(Charts, TickLabelsShowTheirValueRoundedToTheStep) {
    struct Case {
        double low, high;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {-0.2, 0.6, {"-0.2", "0", "0.2", "0.4", "0.6"}},
        {-0.4, 0.6, {"-0.4", "-0.2", "0", "0.2", "0.4", "0.6"}},
        {-0.7, 0.2, {"-0.8", "-0.6", "-0.4", "-0.2", "0", "0.2"}},
        {-0.2, 0.4, {"-0.2", "0", "0.2", "0.4"}},
        {-0.6, 0.4, {"-0.6", "-0.4", "-0.2", "0", "0.2", "0.4"}},
        {-2e-5, 3e-5, {"-2e-05", "-1e-05", "0", "1e-05", "2e-05", "3e-05"}},
        {-1e-5, 3e-5, {"-1e-05", "0", "1e-05", "2e-05", "3e-05"}},
        {-3, 3, {"-4", "-2", "0", "2", "4"}},
        {-1, 1, {"-1", "-0.5", "0", "0.5", "1"}},
        {1e6, 3e6, {"1e+06", "1.5e+06", "2e+06", "2.5e+06", "3e+06"}},
        {1e6, 1e6 + 4, {"1000000", "1000001", "1000002", "1000003", "1000004"}},
    };
    ui::Chart chart(form);
    chart.setbounds(0, 0, 700, 500);
    // The form is made larger than the chart so that no label is cut by the window's edge.
    form.setbounds(-1, -1, 720, 520);
    ui::LineSeries& s = chart.addseries(ui::red);
    form.show();
    for (const Case& c : cases) {
        // One series is refilled for each case rather than new series being added.
        s.clear();
        s.add(c.low, c.low);
        s.add(c.high, c.high);
        chart.refresh();
        EXPECT_EQ(ticklabels(chart, true), c.labels) << c.low << " .. " << c.high;
        EXPECT_EQ(ticklabels(chart, false), c.labels) << c.low << " .. " << c.high;
    }
}

TEST_F(Charts, TickLabelsOffTheStepAndOnDecadesShowTheirValue) {
    ui::Chart chart(form);
    chart.setbounds(0, 0, 700, 500);
    form.setbounds(-1, -1, 720, 520);
    // A logarithmic bottom axis over 2e-7..0.9 gets one label per decade, from 1e-07 to 1. The
    // left axis, fixed at 12.5, labels steps of 10 from there, off the round multiples, and stops
    // at 42.5 below its maximum of 50.
    chart.bottomaxis().setlogarithmic(true);
    chart.leftaxis().setfixedminimum(12.5);
    ui::LineSeries& s = chart.addseries(ui::red);
    s.add(2e-7, 10);
    s.add(0.9, 50);
    form.show();
    chart.refresh();
    EXPECT_EQ(ticklabels(chart, true),
              (std::vector<std::string>{"1e-07", "1e-06", "1e-05", "0.0001", "0.001", "0.01", "0.1",
                                        "1"}));
    EXPECT_EQ(ticklabels(chart, false), (std::vector<std::string>{"12.5", "22.5", "32.5", "42.5"}));
}

// Data at the edge of the double range, or too narrow for distinct labels,
// shows finite labels that differ, or none: never "nan" or "inf".
TEST_F(Charts, TickLabelsAtTheEdgeOfTheDoublesAreFiniteAndDistinct) {
    const double max = std::numeric_limits<double>::max();
    // These are extreme pairs: the top of the double range, the whole range, its bottom, and the
    // smallest subnormal. ticklabels reads only labels that are actually drawn.
    const std::vector<std::pair<double, double>> cases = {
        {1.7e308, 1.7e308}, {-max, max}, {-max, -max}, {5e-324, 5e-324}};
    ui::Chart chart(form);
    chart.setbounds(0, 0, 700, 500);
    form.setbounds(-1, -1, 720, 520);
    ui::LineSeries& s = chart.addseries(ui::red);
    form.show();
    for (const auto& [low, high] : cases) {
        SCOPED_TRACE(testing::Message() << low << " .. " << high);
        s.clear();
        s.add(low, low);
        s.add(high, high);
        chart.refresh();
        for (const bool bottom : {true, false}) {
            const std::vector<std::string> labels = ticklabels(chart, bottom);
            for (const std::string& label : labels) {
                EXPECT_TRUE(finitelabel(label)) << label;
                // Counting each label across the list catches two ticks that print the same.
                EXPECT_EQ(std::count(labels.begin(), labels.end(), label), 1) << label;
            }
        }
    }
}
