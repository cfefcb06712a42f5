#pragma once
// A headless main window as the program builds it: components through the factory, events
// bound, then OnCreate, on a screen of the main window's design size.

#include <memory>

#include "app/form1_data.h"
#include "platform/core/ui/headless.h"

namespace testapp {

using HeadlessMainWindow = ui::headless::HeadlessForm<TForm1Data>;

// The module objects as at start-up for as long as it lives, and again after.
struct ModuleObjectsReset {
    ModuleObjectsReset() { ResetMainWindowModuleObjects(); }
    ~ModuleObjectsReset() { ResetMainWindowModuleObjects(); }
    ModuleObjectsReset(const ModuleObjectsReset&) = delete;
    ModuleObjectsReset& operator=(const ModuleObjectsReset&) = delete;
};

// Each test's main window starts from clean module objects and leaves them clean.
struct MainWindow {
    ModuleObjectsReset moduleObjects;
    ui::headless::HeadlessFactory factory;
    std::unique_ptr<HeadlessMainWindow> form = std::make_unique<HeadlessMainWindow>();

    explicit MainWindow(int screenWidth = 880, int screenHeight = 609, bool create = true) {
        form->Screen = {0, 0, screenWidth, screenHeight};
        form->BuildComponents(factory);
        form->BindEvents();
        if (create) form->Create();
    }
    ui::headless::HeadlessPaintBox& PaintBox(const char* name) { return *factory.PaintBox(name); }
};

}  // namespace testapp
