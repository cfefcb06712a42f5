// Main of the benchmarks that draw on the Qt raster canvas: a QApplication on an offscreen
// screen of 1920 × 1080 without window frames.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const std::string config = "/tmp/stratcorr-bench-screen-" + std::to_string(getpid()) + ".json";
    std::ofstream(config) << R"({ "windowFrameMargins": false, "screens": [ { "name": "screen", "x": 0, "y": 0,)"
                          << R"( "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 0);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(config.c_str());
    return 0;
}
