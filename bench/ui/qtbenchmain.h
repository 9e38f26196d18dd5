// The main of a benchmark that needs an application object: offscreen, so
// that it runs on a machine without a display.
#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

inline int runqtbenchmarks(int argc, char** argv) {
    // Before the application object exists, or Qt picks the desktop's platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
