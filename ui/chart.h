// Line charts: a title, a bottom and a left axis with titles, and fast line
// series drawn in their own colour. White background and no legend. Axis
// ranges follow the data unless an axis minimum is fixed. Points are kept in
// the series and handed to the drawing once per repaint, so thousands of
// points per series stay smooth.
#pragma once

#include "ui/color.h"
#include "ui/container.h"
#include "ui/control.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QPrinter;

namespace ui {

// The printing error: no printer, or a printer that refuses the job.
struct EPrinterError : std::runtime_error {
    explicit EPrinterError(const std::string& what) : std::runtime_error(what) {}
};

// A printer that is there but refuses the job, such as a file printer whose
// file cannot be created.
struct EPrintRefused : EPrinterError {
    explicit EPrintRefused(const std::string& what) : EPrinterError(what) {}
};

class ChartCanvas;

class LineSeries {
  public:
    void clear();
    // A point whose x or y is not finite (or, on a logarithmic axis, not
    // above 0) is kept in the series but not drawn.
    void add(double x, double y);

    int count() const;
    // Point i (from 0); 0 outside 0 .. count() - 1.
    double x(int i) const;
    double y(int i) const;

    void setcolor(Color color);
    Color color() const;

  private:
    friend class Chart;
    friend class ChartCanvas;
    explicit LineSeries(ChartCanvas& canvas, Color color);
    ChartCanvas& canvas_;
    Color color_;
    std::vector<double> xs_, ys_;
};

class Axis {
  public:
    void settitle(const std::string& title);
    std::string title() const;

    // Logarithmic scale (base 10).
    void setlogarithmic(bool logarithmic);
    bool logarithmic() const;

    // Fixes the lower end at minimum; the upper end keeps following the data.
    void setfixedminimum(double minimum);
    // Both ends follow the data again (the state at start).
    void setautomatic();

    // The range as drawn at the last repaint or print.
    double minimum() const;
    double maximum() const;

  private:
    friend class Chart;
    friend class ChartCanvas;
    Axis(ChartCanvas& canvas, bool bottom);
    ChartCanvas& canvas_;
    bool bottom_;
};

class Chart : public Control {
  public:
    explicit Chart(Container& parent, const std::string& title = "");
    ~Chart() override;

    void settitle(const std::string& title);
    std::string title() const;

    // Adds a series at index seriescount(); references stay valid for the chart's life.
    LineSeries& addseries(Color color);
    int seriescount() const;
    // Series index; std::out_of_range outside 0 .. seriescount() - 1.
    LineSeries& series(int index);

    Axis& bottomaxis();
    Axis& leftaxis();

    // Hands the current points and ranges to the drawing now (a repaint or a
    // print does it by itself).
    void refresh();

    // Prints the chart on one page of the default printer in landscape
    // orientation. With no printer, throws EPrinterError.
    void printlandscape();
    // The same on a given printer (such as a PDF file): its orientation is set
    // to landscape for this page and restored afterwards. A refused job
    // throws EPrintRefused.
    void printlandscape(QPrinter& printer);

  private:
    ChartCanvas* canvas_;
    std::vector<std::unique_ptr<LineSeries>> series_;
    Axis bottom_, left_;
};

} // namespace ui
