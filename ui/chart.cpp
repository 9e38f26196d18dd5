/*
 * Series and axes hold no drawing state of their own: each setter stores into the series, or into
 * the ChartCanvas record of its axis, and calls changed(). The canvas reads the points when it
 * syncs, and refresh forces that sync at once. Chart owns the canvas as its widget and each series
 * behind a unique_ptr, so references returned by addseries survive later additions.
 */
#include "ui/chart.h"

#include "ui/chartcanvas.h"

#include <stdexcept>

namespace ui {

LineSeries::LineSeries(ChartCanvas& canvas, Color color) : canvas_(canvas), color_(color) {}

void LineSeries::clear() {
    xs_.clear();
    ys_.clear();
    canvas_.changed();
}

void LineSeries::add(double x, double y) {
    xs_.push_back(x);
    ys_.push_back(y);
    canvas_.changed();
}

int LineSeries::count() const {
    return static_cast<int>(xs_.size());
}

// An index outside the series yields 0 rather than throwing, unlike Chart::series.
double LineSeries::x(int i) const {
    return i >= 0 && i < count() ? xs_[i] : 0;
}
double LineSeries::y(int i) const {
    return i >= 0 && i < count() ? ys_[i] : 0;
}

void LineSeries::setcolor(Color color) {
    color_ = color;
    canvas_.changed();
}

Color LineSeries::color() const {
    return color_;
}

Axis::Axis(ChartCanvas& canvas, bool bottom) : canvas_(canvas), bottom_(bottom) {}

void Axis::settitle(const std::string& title) {
    canvas_.settitle(bottom_, title);
}
std::string Axis::title() const {
    return canvas_.axis(bottom_).title;
}

void Axis::setlogarithmic(bool logarithmic) {
    canvas_.setlogarithmic(bottom_, logarithmic);
}
bool Axis::logarithmic() const {
    return canvas_.axis(bottom_).logarithmic;
}

// Writes the canvas's axis record directly and relies on changed() to redraw with the new lower
// end.
void Axis::setfixedminimum(double minimum) {
    canvas_.axis(bottom_).fixedminimum = minimum;
    canvas_.changed();
}

void Axis::setautomatic() {
    canvas_.axis(bottom_).fixedminimum.reset();
    canvas_.changed();
}

double Axis::minimum() const {
    return canvas_.axis(bottom_).minimum;
}
double Axis::maximum() const {
    return canvas_.axis(bottom_).maximum;
}

// canvas_ is cast from the widget the Control base already holds; it is declared before bottom_
// and left_, so both axes bind to an initialized canvas.
Chart::Chart(Container& parent, const std::string& title)
    : Control(new ChartCanvas(parent.area())), canvas_(static_cast<ChartCanvas*>(widget())),
      bottom_(*canvas_, true), left_(*canvas_, false) {
    settitle(title);
}

Chart::~Chart() = default;

void Chart::settitle(const std::string& title) {
    canvas_->chart()->setTitle(QString::fromStdString(title));
}

std::string Chart::title() const {
    return canvas_->chart()->title().toStdString();
}

LineSeries& Chart::addseries(Color color) {
    // The private LineSeries constructor is reachable only through Chart's friendship, hence new
    // rather than make_unique.
    series_.push_back(std::unique_ptr<LineSeries>(new LineSeries(*canvas_, color)));
    canvas_->attach(*series_.back());
    return *series_.back();
}

int Chart::seriescount() const {
    return static_cast<int>(series_.size());
}

LineSeries& Chart::series(int index) {
    if (index < 0 || index >= seriescount())
        throw std::out_of_range("Chart series index " + std::to_string(index) + " out of bounds");
    return *series_[index];
}

Axis& Chart::bottomaxis() {
    return bottom_;
}
Axis& Chart::leftaxis() {
    return left_;
}

void Chart::refresh() {
    canvas_->sync();
}

} // namespace ui
