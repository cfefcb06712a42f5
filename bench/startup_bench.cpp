// Start-up of the program's windows on the offscreen platform: the six windows created in
// order, the main window shown and its first paint done.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include "gui/windows.h"

namespace {

void BM_CreateAndShowWindows(benchmark::State& state) {
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    for (auto _ : state) {
        vcl::TApplication application(argc, argv);
        gui::CreateWindows(application);
        static_cast<gui::TForm1*>(Form1)->show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_CreateAndShowWindows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
