/*
 * Builds the program's windows and hands control to the message loop. Creation goes through a
 * function the caller can replace, and an exception there ends the run before the loop starts. The
 * main window also takes command bindings from four other modules.
 */
#include "gui/windows.h"

#include <exception>

#include "layercorr/layer_commands.h"
#include "layermatch/match_commands.h"
#include "multiwell/window_commands.h"
#include "platform/core/ui/dialogs.h"
#include "unitcorr/chain_commands.h"

namespace gui {

TForm1::TForm1() : TWindow<TForm1Data>(Form1) {
    // The base constructor has already built the components, so the bindings find them in place.
    BindEvents();
    BindMultiwellCommands(*this);
    BindUnitCorrelationCommands(*this);
    BindMatchingCommands(*this);
    BindLayerCorrelationCommands(*this);
}

void CreateWindows(vcl::TApplication& application) {
    application.CreateForm<TForm1>();
    application.CreateForm<TForm3>(Form3);
    application.CreateForm<TForm4>(Form4);
    application.CreateForm<TForm5>(Form5);
    application.CreateForm<TForm6>(Form6);
    application.CreateForm<TForm8>(Form8);
}

int RunProgram(vcl::TApplication& application, void (*create)(vcl::TApplication&)) {
    try {
        create(application);
    } catch (const std::exception& e) {
        ui::Dialogs().ShowError(e.what());
        return 1;
    } catch (...) {
        ui::Dialogs().ShowError("");
        return 1;
    }
    // Outside the try, so exceptions leaving the loop aren't reported here.
    return application.Run();
}

}  // namespace gui
