// The insert-unit dialog's design.
#include <gtest/gtest.h>

#include <memory>

#include "app/form4_data.h"
#include "platform/core/ui/headless.h"

namespace {

// Only BuildComponents runs, without binding events or creating the form, so the captions, places
// and sizes are those of the design and the dialog is still hidden.
TEST(Form4Design, DialogHoldsItsLabelsEditsAndButton) {
    ui::headless::HeadlessFactory factory;
    auto form = std::make_unique<ui::headless::HeadlessForm<TForm4Data>>();
    form->BuildComponents(factory);

    EXPECT_EQ(form->Caption(), "插入沉积单元");
    EXPECT_EQ(form->Width(), 1088);
    EXPECT_EQ(form->Height(), 563);
    EXPECT_FALSE(form->Visible());

    struct Label {
        ui::TLabel* control;
        const char* caption;
        int left, top;
    };
    // The rows copy the form's control pointers, so this list can only be built after
    // BuildComponents has filled those fields.
    for (const Label& l : {Label{form->Label1, "油层组名称", 48, 16}, Label{form->Label2, "单元名称", 152, 16},
                           Label{form->Label3, "单元深度", 248, 16}}) {
        SCOPED_TRACE(l.caption);
        EXPECT_EQ(l.control->Caption(), l.caption);
        EXPECT_EQ(l.control->Left(), l.left);
        EXPECT_EQ(l.control->Top(), l.top);
    }
    struct Edit {
        ui::TEdit* control;
        const char* text;
        int left, top, width;
    };
    // Each edit starts with its own component name as its text, which therefore also serves as the
    // trace label when a check fails.
    for (const Edit& e : {Edit{form->Edit1, "Edit1", 48, 40, 73}, Edit{form->Edit2, "Edit2", 144, 40, 57},
                          Edit{form->Edit3, "Edit3", 240, 40, 65}}) {
        SCOPED_TRACE(e.text);
        EXPECT_EQ(e.control->Text(), e.text);
        EXPECT_EQ(e.control->Left(), e.left);
        EXPECT_EQ(e.control->Top(), e.top);
        EXPECT_EQ(e.control->Width(), e.width);
    }
    EXPECT_EQ(form->Button1->Caption(), "插入");
    EXPECT_EQ(form->Button1->Left(), 104);
    EXPECT_EQ(form->Button1->Top(), 80);
    EXPECT_EQ(form->Button1->Width(), 73);
    EXPECT_EQ(form->Button1->Height(), 25);
    // The field on the form and the factory's lookup by name must give the same control.
    EXPECT_EQ(form->Edit3, factory.Edit("Edit3"));
}

}  // namespace
