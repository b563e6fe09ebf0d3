// Benchmarks that compose sheets draw text, and the results and main windows are
// widgets: both need a QApplication; offscreen is enough. The windows those
// benchmarks made (ventanas.h) go before it.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "VentanasPrograma.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestruirVentanas();  // while the application lives: a widget outliving it crashes at exit
    return 0;
}
