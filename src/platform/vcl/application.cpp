#include "platform/vcl/application.h"

#include <clocale>

namespace vcl {

namespace {
TApplication* instance = nullptr;
}

TApplication::TApplication(int& argc, char** argv) {
    if (!QApplication::instance()) ownApp_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt sets the locale from the environment; numbers stay C ("%6.1f", scanf).
    std::setlocale(LC_NUMERIC, "C");
    ui::SetDialogs(&dialogs_);
    instance = this;
}

TApplication::~TApplication() {
    while (!forms_.empty()) forms_.pop_back();  // the last made first
    ui::SetDialogs(nullptr);
    if (instance == this) instance = nullptr;
    ownApp_.reset();
}

TApplication* TApplication::Instance() { return instance; }

int TApplication::Run() {
    if (terminated_ || forms_.empty()) return 0;
    forms_.front()->show();
    running_ = true;
    const int rc = QApplication::exec();
    running_ = false;
    std::setlocale(LC_NUMERIC, "C");
    return rc;
}

void TApplication::Terminate() {
    terminated_ = true;
    // Only a running loop is told; outside one, exit() would end every later dialog's loop.
    if (running_) QCoreApplication::exit(0);
}

}  // namespace vcl
