#pragma once
// The program's windows as headless forms, built and created in the program's order with their
// global pointers set, for the multi-well tests.

#include <gtest/gtest.h>

#include <memory>

#include "app/form1_data.h"
#include "multiwell/fault_view/form3_data.h"
#include "multiwell/faults/form8_data.h"
#include "multiwell/lists_and_map/form5_data.h"
#include "multiwell/lists_and_map/form6_data.h"
#include "multiwell/window_commands.h"
#include "platform/core/ui/headless.h"

namespace testsupport {

class MultiwellWindows : public ::testing::Test {
protected:
    void SetUp() override {
        form1->Screen = {0, 0, 880, 609};
        form1->BuildComponents(f1);
        form1->BindEvents();
        BindMultiwellCommands(*form1);
        form3->BuildComponents(f3);
        form5->BuildComponents(f5);
        form6->BuildComponents(f6);
        form8->BuildComponents(f8);
        // All five pointers are set before the first Create, so a create handler can already reach
        // any other window.
        Form1 = form1.get();
        Form3 = form3.get();
        Form5 = form5.get();
        Form6 = form6.get();
        Form8 = form8.get();
        form1->Create();
        form3->Create();
        form5->Create();
        form6->Create();
        form8->Create();
    }
    // Runs before the fixture's members are destroyed, so no global pointer outlives its form.
    void TearDown() override {
        Form1 = nullptr;
        Form3 = nullptr;
        Form5 = nullptr;
        Form6 = nullptr;
        Form8 = nullptr;
    }

    template <class D>
    using Form = std::unique_ptr<ui::headless::HeadlessForm<D>>;
    template <class D>
    static Form<D> New() { return std::make_unique<ui::headless::HeadlessForm<D>>(); }

    // Declared before the forms and therefore destroyed after them.
    ui::headless::HeadlessFactory f1, f3, f5, f6, f8;
    Form<TForm1Data> form1 = New<TForm1Data>();
    Form<TForm3Data> form3 = New<TForm3Data>();
    Form<TForm5Data> form5 = New<TForm5Data>();
    Form<TForm6Data> form6 = New<TForm6Data>();
    Form<TForm8Data> form8 = New<TForm8Data>();
};

}  // namespace testsupport
