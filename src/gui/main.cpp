// The program: takes no arguments, creates the windows, runs until the main window closes.
#include <exception>

#include "gui/windows.h"
#include "platform/core/ui/dialogs.h"

int main(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
    try {
        gui::CreateWindows(application);
        application.Run();
    } catch (const std::exception& e) {
        ui::Dialogs().ShowError(e.what());
    } catch (...) {
        ui::Dialogs().ShowError("");
    }
    return 0;
}
