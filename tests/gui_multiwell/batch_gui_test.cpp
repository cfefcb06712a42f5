// The batch unit correlation through the program's real windows: the field's well list read
// into the multi-well form, the middle well as the reference, and the batch from its button.
// The picture docs/batch_progress.png comes from here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "field/well_lists.h"
#include "gui_multiwell/sample_field_windows.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"

namespace {

using BatchOnTheSampleField = testsupport::SampleFieldWindows;

TEST_F(BatchOnTheSampleField, EveryListedTargetIsSavedAndShownInTheProgressColumn) {
    field::WriteWellLists(sample);
    Command(Form1->N24);  // 多井联动
    ASSERT_TRUE(Form6->Visible());
    dialogs.QueueOpen(rtl::HostPath(field::kWellListWorkbook));
    Press(Form6->Button5);  // Excel/.txt 选取井
    const std::vector<std::string> wells = field::WellListNames(sample);
    ASSERT_EQ(Form6->WellCount, static_cast<int>(wells.size()));
    Form6->ComboBox1->SetText("n8-3-23");
    Press(Form6->Button1);  // 确定
    ASSERT_EQ(Form6->TargetCount, Form6->WellCount - 1);
    // The entries stay in view: the old well's pane is not painted again once a target is loaded.
    int paintsAfterATarget = 0;
    const ui::TNotifyEvent paint = Form1->PaintBox2->OnPaint;
    Form1->PaintBox2->OnPaint = [paint, &paintsAfterATarget] {
        if (!Form1->NewLaFileName.empty()) ++paintsAfterATarget;
        paint();
    };
    Press(Form6->Button2);  // 多井联动处理
    EXPECT_EQ(paintsAfterATarget, 0);
    ASSERT_TRUE(dialogs.Errors().empty()) << dialogs.Errors()[0];
    EXPECT_TRUE(dialogs.MessageBoxes().empty());
    EXPECT_TRUE(Form1->Visible());
    for (const std::string& well : wells) {
        const bool saved = std::filesystem::exists(rtl::HostPath("D:\\Tessmark\\" + rtl::LowerCase(well) + ".dbf"));
        EXPECT_EQ(saved, well != "N8-3-23") << well;
    }
    Save(static_cast<gui::TForm1*>(Form1), "batch_progress.png");
}

}  // namespace
