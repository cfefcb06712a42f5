#pragma once
// For GUI tests: the main window on the Qt canvas, built as the program builds it, and a way to
// let the event loop deliver what is pending.

#include <QCoreApplication>

#include <memory>

#include "app/form1_data.h"
#include "platform/vcl/form.h"

namespace testsupport {

inline void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

using QtMainWindow = vcl::TFormOn<TForm1Data>;

// Components and events as the program makes them, OnCreate run, then shown at the given size.
inline std::unique_ptr<QtMainWindow> ShowQtMainWindow(int width, int height) {
    auto w = std::make_unique<QtMainWindow>();
    w->BuildComponents(w->Factory());
    w->BindEvents();
    w->RunCreate();
    w->SetBounds(0, 0, width, height);
    w->show();
    Settle();
    return w;
}

}  // namespace testsupport
