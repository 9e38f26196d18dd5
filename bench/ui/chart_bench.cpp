// Filling and drawing a chart of 12 series of 2000 points (the reflectivity
// chart with all six slots plotted): through the chart's series, which hand
// their points to the drawing once, against appending each point to the
// drawing's own series, as a layer without its point lists would.
#include "ui/chart.h"
#include "ui/form.h"

#include "bench/ui/qtbenchmain.h"
#include <QChartView>
#include <QImage>
#include <QLineSeries>
#include <QValueAxis>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int nseries = 12;
constexpr int npoints = 2000;

double curve(int k, int i) {
    return std::sin(i * 0.01) - k;
}

void FillAndDraw(benchmark::State& state) {
    ui::Form form;
    ui::Chart chart(form, "Reflected Intensity");
    chart.setbounds(0, 0, 817, 425);
    for (int k = 0; k < nseries; ++k)
        chart.addseries({20 * k, 0, 0});
    QImage image(817, 425, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int k = 0; k < nseries; ++k) {
            ui::LineSeries& s = chart.series(k);
            s.clear();
            for (int i = 0; i < npoints; ++i)
                s.add(i * 1e-3, curve(k, i));
        }
        chart.widget()->render(&image);
    }
}

void AppendEachPoint(benchmark::State& state) {
    QChartView view;
    view.resize(817, 425);
    QChart* chart = view.chart();
    chart->legend()->hide();
    auto *x = new QValueAxis, *y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    x->setRange(0, 2);
    y->setRange(-12, 1);
    std::vector<QLineSeries*> lines;
    for (int k = 0; k < nseries; ++k) {
        auto* line = new QLineSeries;
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
        lines.push_back(line);
    }
    QImage image(817, 425, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int k = 0; k < nseries; ++k) {
            lines[k]->clear();
            for (int i = 0; i < npoints; ++i)
                lines[k]->append(i * 1e-3, curve(k, i));
        }
        static_cast<QWidget&>(view).render(&image);
    }
}

BENCHMARK(FillAndDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(AppendEachPoint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runqtbenchmarks(argc, argv);
}
