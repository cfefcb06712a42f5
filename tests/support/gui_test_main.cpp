// Test main of the GUI test binaries: a QApplication on a headless screen.
#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "support/run_folder.h"

namespace {

// The offscreen platform with a full-HD screen and no fake window frames (its default is
// 800 × 600 with 2-px frames).
std::filesystem::path WriteScreenConfig() {
    const auto path = std::filesystem::temp_directory_path() /
                      ("stratcorr-offscreen-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({ "windowFrameMargins": false, "synchronousWindowSystemEvents": true,)"
                        << R"( "screens": [ { "name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                        << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })";
    return path;
}

QtMessageHandler previousHandler = nullptr;

// The offscreen platform's notes about what it cannot do (raise, grab) are noise here.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    testing::InitGoogleTest(&argc, argv);
    if (listing) return RUN_ALL_TESTS();  // test discovery at build time: no display needed

    std::filesystem::path config;
    if (!std::getenv("QT_QPA_PLATFORM")) {
        config = WriteScreenConfig();
        ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
    }
    const testsupport::RunFolder runtime("XDG_RUNTIME_DIR", "stratcorr-runtime", true);
    const testsupport::RunFolder settings("XDG_CONFIG_HOME", "stratcorr-settings", false);
    previousHandler = qInstallMessageHandler(QuietHandler);
    int rc;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        std::setlocale(LC_NUMERIC, "C");
        rc = RUN_ALL_TESTS();
    }
    std::error_code ec;
    if (!config.empty()) std::filesystem::remove(config, ec);
    return rc;
}
