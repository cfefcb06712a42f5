#pragma once
// A small window for the GUI tests: a data class with a pane and two paint boxes, shown on
// the headless screen.

#include <QCoreApplication>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ui/controls.h"
#include "platform/vcl/form.h"
#include "platform/vcl/panes.h"

namespace vcltest {

struct PaneData : ui::TCustomForm {
    ui::TScrollBox* Box = nullptr;
    ui::TPaintBox* Lower = nullptr;
    ui::TPaintBox* Upper = nullptr;
    std::vector<std::string> Painted;  // the paint handlers in the order they ran
};

using PaneForm = vcl::TFormOn<PaneData>;

inline void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Pane Box (10, 10, 200, 150) with Lower filling it and Upper at (20, 20, 30, 30) on top.
inline std::unique_ptr<PaneForm> MakePaneForm() {
    auto form = std::make_unique<PaneForm>();
    form->SetBounds(0, 0, 400, 300);
    ui::TComponentFactory& f = form->Factory();
    form->Box = f.NewScrollBox("Box");
    form->Box->SetBounds(10, 10, 200, 150);
    form->Lower = f.NewPaintBox("Lower", form->Box);
    form->Lower->SetBounds(0, 0, 200, 150);
    form->Upper = f.NewPaintBox("Upper", form->Box);
    form->Upper->SetBounds(20, 20, 30, 30);
    form->Show();
    Settle();
    return form;
}

inline vcl::TQtScrollBox& Pane(ui::TScrollBox* box) { return dynamic_cast<vcl::TQtScrollBox&>(*box); }

}  // namespace vcltest
