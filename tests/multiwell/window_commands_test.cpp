// The main window's commands that show the multi-well windows, and those windows' designs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/form1_data.h"
#include "multiwell/fault_view/form3_data.h"
#include "multiwell/lists_and_map/form5_data.h"
#include "multiwell/lists_and_map/form6_data.h"
#include "multiwell/faults/form8_data.h"
#include "multiwell/window_commands.h"
#include "platform/core/ui/headless.h"
#include "multiwell/windows_fixture.h"

namespace {

using ui::headless::HeadlessFactory;
using ui::headless::HeadlessForm;

using Windows = testsupport::MultiwellWindows;

TEST_F(Windows, OnlyTheMainWindowsCommandsShowTheOthers) {
    EXPECT_FALSE(form3->Visible());
    EXPECT_FALSE(form5->Visible());
    EXPECT_FALSE(form6->Visible());
    EXPECT_FALSE(form8->Visible());

    Form1->N18Click();
    EXPECT_TRUE(form3->Visible());
    EXPECT_FALSE(form5->Visible());
    EXPECT_FALSE(form6->Visible());

    // This goes through the menu item's click, so it also checks that the command is bound, where
    // N18Click above is called directly.
    Form1->N24->Click();  // the menu item 多井联动
    EXPECT_TRUE(form6->Visible());
    EXPECT_FALSE(form5->Visible());
    EXPECT_FALSE(form8->Visible());
}

// Only the counts are cleared. The old indices and names stay in their slots, out of reach for
// code that stops at the count. MapPickMode is kept too, so a request made earlier by the
// multi-well form still decides what the confirm command does.
TEST_F(Windows, N20ZeroesBothPickCountsAndLeavesThePicksAndTheMapRequest) {
    form5->PickCount = 3;
    form5->ExtraPickCount = 2;
    form5->PickIndex[0] = 17;
    form5->PickIndex[4] = 9;
    form5->PickedNames[17] = "n7-12";
    form5->PickedNames[9] = "n8-3";
    form6->MapPickMode = 1;

    Form1->N20Click();

    EXPECT_TRUE(form5->Visible());
    EXPECT_EQ(form5->PickCount, 0);
    EXPECT_EQ(form5->ExtraPickCount, 0);
    EXPECT_EQ(form5->PickIndex[0], 17);
    EXPECT_EQ(form5->PickIndex[4], 9);
    EXPECT_EQ(form5->PickedNames[17], "n7-12");
    EXPECT_EQ(form5->PickedNames[9], "n8-3");
    EXPECT_EQ(form6->MapPickMode, 1);
}

TEST(OtherDesigns, MapHasItsPickingSurfaceOnTopOfTheMap) {
    // The factory is declared before the form, so it is still alive when the form is destroyed.
    HeadlessFactory f;
    auto form5 = std::make_unique<HeadlessForm<TForm5Data>>();
    form5->BuildComponents(f);
    const auto& boxes = f.ScrollBox("ScrollBox1")->Children();
    // The order of the children is the stacking order: PaintBox2 comes later and lies over
    // PaintBox1.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->Name, "PaintBox1");
    EXPECT_EQ(boxes[1]->Name, "PaintBox2");
    EXPECT_EQ(f.MenuItem("N4")->Caption(), "确定井位");
}

// The two groups of the multi-well form: a choice in one leaves the other as it was.
TEST(OtherDesigns, MultiWellFormsRadioGroupsChooseApart) {
    HeadlessFactory f;
    auto form6 = std::make_unique<HeadlessForm<TForm6Data>>();
    form6->BuildComponents(f);
    EXPECT_TRUE(form6->RadioButton1->Checked());
    EXPECT_TRUE(form6->RadioButton4->Checked());

    form6->RadioButton2->UserClicked();
    EXPECT_FALSE(form6->RadioButton1->Checked());
    EXPECT_TRUE(form6->RadioButton4->Checked());

    form6->RadioButton5->UserClicked();
    EXPECT_FALSE(form6->RadioButton4->Checked());
    EXPECT_TRUE(form6->RadioButton2->Checked());
    // A choice clears only the buttons with the same parent, so RadioButton5 must stay in
    // GroupBox2, apart from RadioButton2.
    EXPECT_EQ(f.ParentOf("RadioButton5"), form6->GroupBox2);
}

}  // namespace
