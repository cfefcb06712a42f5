#pragma once
// The program's six windows: each is a Qt window that is also its data class. A window builds
// its components through its factory and sets its global pointer, which it clears again when
// it goes; the application runs its OnCreate.

#include "app/form1_data.h"
#include "app/form4_data.h"
#include "multiwell/fault_view/form3_data.h"
#include "multiwell/faults/form8_data.h"
#include "multiwell/lists_and_map/form5_data.h"
#include "multiwell/lists_and_map/form6_data.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"

namespace gui {

template <class D>
class TWindow : public vcl::TFormOn<D> {
public:
    explicit TWindow(D*& global) : global_(global) {
        this->BuildComponents(this->Factory());
        global_ = this;
    }
    ~TWindow() override {
        if (global_ == this) global_ = nullptr;
    }

private:
    D*& global_;
};

class TForm1 : public TWindow<TForm1Data> {
public:
    TForm1();
};

using TForm3 = TWindow<TForm3Data>;
using TForm4 = TWindow<TForm4Data>;
using TForm5 = TWindow<TForm5Data>;
using TForm6 = TWindow<TForm6Data>;
using TForm8 = TWindow<TForm8Data>;

// Creates the windows in the program's order: TForm1 (the main window), TForm3, TForm4,
// TForm5, TForm6, TForm8.
void CreateWindows(vcl::TApplication& application);

// The program's run: creates the windows with `create` and runs the message loop. Returns the
// loop's exit code, or 1 after a start that failed (its error shown in the standard error box).
int RunProgram(vcl::TApplication& application, void (*create)(vcl::TApplication&) = CreateWindows);

}  // namespace gui
