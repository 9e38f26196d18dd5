#include "ui/chartcanvas.h"

#include "ui/axisrange.h"
#include "ui/chart.h"

#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Qt writes a value axis' labels with printf from ticks it spreads or steps
// itself, which miss 0 by a rounding error ("2.77556e-17"); a category axis
// shows our own labels instead, each on the boundary at its tick.
void setticks(QCategoryAxis& axis, const std::vector<AxisTick>& ticks) {
    for (const QString& label : axis.categoriesLabels())
        axis.remove(label);
    if (ticks.empty()) return;
    // The first category ends where it starts, so that the first tick has its label too.
    axis.setStartValue(ticks.front().value);
    for (const AxisTick& tick : ticks)
        axis.append(QString::fromStdString(tick.label), tick.value);
}

const QMargins chartmargins(4, 4, 4, 4);

// Half the larger of the end labels across the axis (width) or along it
// (height), measured as Qt measures its labels: text items whose document
// margin is half a pixel.
int halfendlabel(QCategoryAxis& axis, bool width) {
    const QStringList labels = axis.categoriesLabels();
    if (labels.isEmpty()) return 0;
    qreal half = 0;
    for (const QString& label : {labels.front(), labels.back()}) {
        QGraphicsTextItem item;
        item.document()->setDocumentMargin(0.5);
        item.setFont(axis.labelsFont());
        item.setHtml(label);
        const QSizeF size = item.boundingRect().size();
        half = std::max(half, (width ? size.width() : size.height()) / 2);
    }
    return static_cast<int>(std::ceil(half));
}

} // namespace

ChartCanvas::ChartCanvas(QWidget* parent) : QChartView(parent) {
    QChart* c = chart();
    c->legend()->hide();
    c->setBackgroundBrush(Qt::white);
    c->setBackgroundRoundness(0);
    c->setPlotAreaBackgroundVisible(false);
    c->setMargins(chartmargins);
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->setAnimationOptions(QChart::NoAnimation);
    setBackgroundBrush(Qt::white);
    setFrameShape(QFrame::NoFrame);
    replaceaxis(true);
    replaceaxis(false);
    sync();
}

void ChartCanvas::attach(LineSeries& series) {
    auto* line = new QLineSeries(chart());
    chart()->addSeries(line);
    line->attachAxis(bottom_.axis);
    line->attachAxis(left_.axis);
    series_.push_back(&series);
    lines_.push_back(line);
    changed();
}

void ChartCanvas::changed() {
    if (dirty_) return;
    dirty_ = true;
    // Once the command that made the change has ended; the view guards the call.
    QTimer::singleShot(0, this, [this] {
        if (dirty_) sync();
    });
}

void ChartCanvas::paintEvent(QPaintEvent* event) {
    if (dirty_) sync();
    QChartView::paintEvent(event);
}

void ChartCanvas::settitle(bool bottom, const std::string& title) {
    AxisState& a = axis(bottom);
    a.title = title;
    a.axis->setTitleText(QString::fromStdString(title));
}

void ChartCanvas::setlogarithmic(bool bottom, bool logarithmic) {
    if (axis(bottom).logarithmic == logarithmic) return;
    axis(bottom).logarithmic = logarithmic;
    replaceaxis(bottom);
    changed();
}

void ChartCanvas::replaceaxis(bool bottom) {
    AxisState& a = axis(bottom);
    if (a.axis) {
        chart()->removeAxis(a.axis);
        delete a.axis;
    }
    if (a.logarithmic) {
        auto* log = new QLogValueAxis;
        log->setBase(10);
        log->setLabelFormat("%g");
        log->setMinorTickCount(-1);
        a.axis = log;
    } else {
        auto* linear = new QCategoryAxis;
        linear->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        a.axis = linear;
    }
    a.axis->setTitleText(QString::fromStdString(a.title));
    a.axis->setGridLineVisible(true);
    chart()->addAxis(a.axis, bottom ? Qt::AlignBottom : Qt::AlignLeft);
    for (QLineSeries* line : lines_)
        line->attachAxis(a.axis);
}

void ChartCanvas::applyrange(bool bottom, double low, double high, bool any) {
    AxisState& a = axis(bottom);
    const AxisRange r = a.logarithmic ? logrange(low, high, any, a.fixedminimum)
                                      : linearrange(low, high, any, a.fixedminimum);
    a.minimum = r.minimum;
    a.maximum = r.maximum;
    if (auto* linear = qobject_cast<QCategoryAxis*>(a.axis)) setticks(*linear, linearticks(r));
    // After the ticks: Qt lays the labels out for the ticks it has when the range changes.
    a.axis->setRange(r.minimum, r.maximum);
}

void ChartCanvas::sync() {
    dirty_ = false;
    const bool logx = bottom_.logarithmic, logy = left_.logarithmic;
    double xlow = 0, xhigh = 0, ylow = 0, yhigh = 0;
    bool any = false;
    for (std::size_t s = 0; s < series_.size(); ++s) {
        const LineSeries& series = *series_[s];
        QList<QPointF> points;
        points.reserve(series.count());
        for (int i = 0; i < series.count(); ++i) {
            const double x = series.x(i), y = series.y(i);
            if (!std::isfinite(x) || !std::isfinite(y) || (logx && x <= 0) || (logy && y <= 0))
                continue;
            if (!any) {
                xlow = xhigh = x;
                ylow = yhigh = y;
                any = true;
            }
            xlow = std::min(xlow, x);
            xhigh = std::max(xhigh, x);
            ylow = std::min(ylow, y);
            yhigh = std::max(yhigh, y);
            points.append(QPointF(x, y));
        }
        QLineSeries* line = lines_[s];
        const Color c = series.color();
        QPen pen(QColor(c.r, c.g, c.b));
        pen.setWidth(1);
        pen.setCosmetic(true);
        line->setPen(pen);
        line->replace(points);
    }
    applyrange(true, xlow, xhigh, any);
    applyrange(false, ylow, yhigh, any);
    // The last label of the bottom axis and the top one of the left axis reach
    // past the plot's corner by half their size. A value axis keeps room for
    // them, a category axis does not: the chart's margins keep it instead.
    QMargins margins = chartmargins;
    if (auto* x = qobject_cast<QCategoryAxis*>(bottom_.axis))
        margins.setRight(margins.right() + halfendlabel(*x, true));
    if (auto* y = qobject_cast<QCategoryAxis*>(left_.axis))
        margins.setTop(margins.top() + halfendlabel(*y, false));
    chart()->setMargins(margins);
}

void ChartCanvas::render(QPainter& painter, const QRectF& target, const QSizeF& layout) {
    sync();
    QChart* c = chart();
    const QSizeF onscreen = c->size();
    c->resize(layout);
    c->layout()->activate();
    scene()->render(&painter, target, QRectF(c->pos(), layout), Qt::KeepAspectRatio);
    c->resize(onscreen);
    c->layout()->activate();
}

} // namespace ui
