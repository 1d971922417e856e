// The main of the benchmarks that render widgets: one QApplication on the offscreen platform for
// the whole run, destroyed when main returns. A function's static one would outlive statics the
// widget libraries destroy first, and its post routines would run on them at exit.
#include <benchmark/benchmark.h>

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
