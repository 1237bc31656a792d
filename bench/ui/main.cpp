// The ui benchmarks' main: Google Benchmark's own, inside a Qt application
// that lives exactly as long as the benchmarks run.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "offscreen_app.hpp"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const std::unique_ptr<QApplication> app = quenlo::bench::make_offscreen_app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
