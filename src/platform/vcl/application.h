#pragma once
// The application object: owns the QApplication (or uses the one a test started), creates the
// windows in order (the first is the main window), runs the loop until the main window closes,
// and installs the Qt dialog service.

#include <QApplication>

#include <memory>
#include <utility>
#include <vector>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/form.h"

namespace vcl {

class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    static TApplication* Instance();

    // Builds window F (its constructor makes the components), then runs its OnCreate.
    template <class F, class... A>
    F* CreateForm(A&&... args) {
        auto form = std::make_unique<F>(std::forward<A>(args)...);
        F* raw = form.get();
        raw->SetMainForm(forms_.empty());
        forms_.push_back(std::move(form));
        raw->RunCreate();
        return raw;
    }
    TFormWidget* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Shows the main window and runs the loop until it closes.
    int Run();
    // Ends the loop (at once when running, else Run returns straight away).
    void Terminate();
    bool Terminated() const { return terminated_; }

private:
    std::unique_ptr<QApplication> ownApp_;
    std::vector<std::unique_ptr<TFormWidget>> forms_;
    TQtDialogService dialogs_;
    bool terminated_ = false;
    bool running_ = false;
};

}  // namespace vcl
