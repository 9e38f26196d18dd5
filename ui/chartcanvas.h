// The drawing side of a Chart: a Qt chart view whose series and axes are
// refilled from the Chart's own point lists at most once per repaint.
#pragma once

#include "ui/color.h"

#include <QChartView>
#include <optional>
#include <string>
#include <vector>

class QAbstractAxis;
class QLineSeries;
class QPainter;

namespace ui {

class LineSeries;

class ChartCanvas : public QChartView {
  public:
    explicit ChartCanvas(QWidget* parent);

    // Draws series from now on; it must outlive the canvas's use of it.
    void attach(LineSeries& series);
    // Something shown changed: the drawing is refreshed before the next paint.
    void changed();
    // Refreshes the drawing now.
    void sync();

    struct AxisState {
        std::string title;
        bool logarithmic = false;
        std::optional<double> fixedminimum;
        double minimum = 0, maximum = 1;
        QAbstractAxis* axis = nullptr;
    };
    AxisState& axis(bool bottom) { return bottom ? bottom_ : left_; }
    void settitle(bool bottom, const std::string& title);
    void setlogarithmic(bool bottom, bool logarithmic);

    // Draws the whole chart into target, laid out for a canvas of the given
    // size in pixels (so that fonts keep their proportion on paper).
    void render(QPainter& painter, const QRectF& target, const QSizeF& layout);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void replaceaxis(bool bottom);
    void applyrange(bool bottom, double low, double high, bool any);

    std::vector<LineSeries*> series_;
    std::vector<QLineSeries*> lines_;
    AxisState bottom_, left_;
    bool dirty_ = false;
};

} // namespace ui
