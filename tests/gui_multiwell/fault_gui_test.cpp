// Fault identification on the sample field through the program's real windows: the fault batch
// from the multi-well form's menu, and the automatic run through the neighbour-selection
// dialog's buttons. The picture docs/neighbour_dialog.png comes from here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "field/faults.h"
#include "field/output.h"
#include "multiwell/faults/fault_layer_names.h"
#include "platform/core/rtl/gbk.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"
#include "gui_multiwell/sample_field_windows.h"

namespace {

using testsupport::Settle;

std::string Printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

class FaultsOnTheSampleField : public testsupport::SampleFieldWindows {
protected:
    FaultsOnTheSampleField() { field::WriteFaultWorkbooks(); }

    // A unit's top as the unit table holds it: picked on the 0.05 m samples, read as a float.
    float TableTop(const std::string& well, int unit) const {
        return static_cast<float>(std::round(sample.wells.at(sample.FindWell(well)).tops[unit] * 20.0) / 20.0);
    }
    // The report of `well` (whose fault cut out units first..last) against `other`, from the
    // field's tops by the report's rules.
    std::string ExpectedReport(const field::FaultCut& cut, const std::string& other) const {
        const int first = sample.FindUnit(cut.firstUnit), last = first + cut.units - 1;
        float depth = (TableTop(other, first) - TableTop(other, first - 1)) + TableTop(cut.well, first - 1);
        const float next = TableTop(cut.well, last + 1);  // the unit below the cut
        if (cut.units == 1 && depth > next) depth = (next + TableTop(cut.well, first - 1)) * 0.5f;
        const float top = TableTop(other, first);
        const float bottom = TableTop(other, cut.units == 1 ? first + 1 : last);
        const std::string firstLabel = sample.units[first].Label(), lastLabel = sample.units[last].Label();
        return "1\n" + Printed("%6.1f\n", depth - 1.0f) + Printed("%6.1f\n", depth) + Printed("%6.1f米\n", depth) +
               multiwell::PrettifyWellName(rtl::LowerCase(other)) + "井\n" + Printed("%6.1f - ", top) +
               Printed("%6.1f米\n", bottom) +
               (cut.units == 1 ? multiwell::LayerCodeToRange(firstLabel)
                               : multiwell::LayerCodeToName(firstLabel) + " - " + multiwell::LayerCodeToName(lastLabel)) +
               "\n" + Printed("%4.1f米\n", bottom - top);
    }
    std::string Report(const std::string& well) const {
        const std::filesystem::path path =
            drives.Root() / "d" / "Quarlow" / "断层识别" / (rtl::LowerCase(well) + ".txt");
        if (!std::filesystem::exists(path)) return "(no report " + path.string() + ")";
        return rtl::StringReplace(rtl::GbkToUtf8(testsupport::ReadBytes(path)), "\r\n", "\n", rtl::rfReplaceAll);
    }
};

// Each faulted well is paired with its eastern neighbour.
TEST_F(FaultsOnTheSampleField, TheFaultBatchReportsTheCutUnits) {
    Command(Form1->N24);  // 多井联动
    ASSERT_TRUE(Form6->Visible());
    dialogs.QueueOpen(rtl::HostPath(field::kFaultPairWorkbook));
    dialogs.QueueOpen(rtl::HostPath(std::string(field::kBatchCurveFolder) + field::kUnitTableName));
    Command(Form6->N6);  // 断层识别(批量)
    ASSERT_TRUE(dialogs.Errors().empty()) << dialogs.Errors()[0];
    ASSERT_EQ(dialogs.Pending(), 0u);
    EXPECT_EQ(Report("N8-4-22"), ExpectedReport(field::kFaultCuts[0], "N8-4-23"));
    EXPECT_EQ(Report("N8-4-24"), ExpectedReport(field::kFaultCuts[1], "N8-4-25"));
    EXPECT_NE(Report("N8-4-22").find("葡Ⅰ3顶 - 葡Ⅰ3底"), std::string::npos);
    EXPECT_NE(Report("N8-4-24").find("高Ⅰ3顶 - 高Ⅰ5顶"), std::string::npos);
    EXPECT_EQ(Form6->PairGroupCount, 2);
}

// The neighbour with the most dated units among those the name makes neighbours; N8-1-22 has one
// more than the others (its shallow marker), and of equal scores the first in the table wins.
TEST_F(FaultsOnTheSampleField, TheAutomaticRunReportsAgainstChosenNeighbours) {
    Command(Form1->N24);
    Command(Form6->N7);  // 断层识别(自动选井)
    ASSERT_TRUE(Form8->Visible());
    dialogs.QueueOpen(rtl::HostPath(field::kFaultWellWorkbook));
    Press(Form8->BitBtn1);  // 井号文件
    dialogs.QueueOpen(rtl::HostPath(std::string(field::kBatchCurveFolder) + field::kUnitTableName));
    Press(Form8->BitBtn2);  // 新井数据库
    dialogs.QueueOpen(rtl::HostPath(std::string(field::kNeighbourCurveFolder) + field::kUnitTableName));
    Press(Form8->BitBtn3);  // 老井数据库
    ASSERT_TRUE(Form8->BitBtn4->Enabled());
    Save(static_cast<gui::TForm8*>(Form8), "neighbour_dialog.png");

    Press(Form8->BitBtn4);  // 运行
    EXPECT_FALSE(Form8->Visible());
    ASSERT_TRUE(dialogs.Errors().empty()) << dialogs.Errors()[0];
    EXPECT_TRUE(dialogs.MessageBoxes().empty());
    EXPECT_EQ(Report("N8-4-22"), ExpectedReport(field::kFaultCuts[0], "N8-1-22"));
    EXPECT_EQ(Report("N8-4-24"), ExpectedReport(field::kFaultCuts[1], "N8-1-24"));
    EXPECT_EQ(Form6->WellCount, 2);
}

}  // namespace
