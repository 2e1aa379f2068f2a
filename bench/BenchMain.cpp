// Runs the benchmarks under one offscreen Qt application.
#include "OffscreenMessages.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    qInstallMessageHandler(dropOffscreenNotes);
    // Qt reads these while the application object is constructed, so they must be set before it;
    // with scaling off, one logical pixel stays one device pixel.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("LC_ALL", "cs_CZ.UTF-8");
    QApplication application(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
