// The batch unit correlation through the multi-well form on the sample field: the reference
// well's units correlated into each listed target, one table per target read back by dbfread,
// the progress entries on the old well's track pane, and the targets and references it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "field/model.h"
#include "field/logs.h"
#include "field/output.h"
#include "la/la_writer.h"
#include "multiwell/batch/batch_progress.h"
#include "multiwell/windows_fixture.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"
#include "support/python.h"
#include "support/temp_drives.h"

namespace {

using ui::headless::TCallKind;

TEST(BatchProgressPlace, ColumnsAndRows) {
    struct Case {
        int k, nameX, numberX, y;
    };
    const Case cases[] = {
        {0, 120, 70, 15},     {39, 120, 70, 600},   {40, 250, 230, 15},   {41, 250, 230, 30},
        {80, 250, 230, 615},  {81, 370, 350, 30},   {120, 370, 350, 615}, {121, 490, 470, 30},
        {160, 490, 470, 615}, {161, 610, 590, 30},  {200, 610, 590, 615}, {201, 730, 710, 30},
        {240, 730, 710, 615}, {241, 850, 830, 30},  {299, 850, 830, 900},
    };
    for (const Case& c : cases) {
        const multiwell::TBatchProgressPlace place = multiwell::BatchProgressPlace(c.k);
        EXPECT_EQ(place.NameX, c.nameX) << c.k;
        EXPECT_EQ(place.NumberX, c.numberX) << c.k;
        EXPECT_EQ(place.Y, c.y) << c.k;
    }
}

class BatchUnitCorrelation : public testsupport::MultiwellWindows {
protected:
    void SetUp() override {
        MultiwellWindows::SetUp();
        field::WriteField(sample);
    }
    // The listed wells (lower case, as the form lists them), the reference chosen, the targets
    // taken and the batch started from its button.
    void RunBatch(const std::string& reference, const std::vector<std::string>& wells) {
        for (std::size_t i = 0; i < wells.size(); ++i) Form6->WellList[i] = rtl::LowerCase(wells[i]);
        Form6->WellCount = static_cast<int>(wells.size());
        Form6->ComboBox1->SetText(rtl::LowerCase(reference));
        Form6->Button1Click();
        ASSERT_TRUE(ui::RunHandler([] { Form6->Button2->OnClick(); }));
        EXPECT_TRUE(dialogs.Errors().empty()) << dialogs.Errors().front();
    }
    std::string SavedPath(const std::string& well) const {
        return rtl::HostPath("D:\\Tessmark\\" + rtl::LowerCase(well) + ".dbf");
    }
    std::string LaPath(const std::string& well) const {
        return rtl::HostPath(std::string(field::kBatchCurveFolder) + well + ".la");
    }
    const field::Well& Well(const std::string& name) const {
        return sample.wells[static_cast<std::size_t>(sample.FindWell(name))];
    }
    // The progress entries drawn on the old well's track pane: (x, y, text).
    std::vector<ui::headless::TCanvasCall> Progress() const {
        return f1.PaintBox("PaintBox2")->Recording().CallsOf(TCallKind::Text);
    }
    static bool Drawn(const std::vector<ui::headless::TCanvasCall>& calls, int x, int y, const std::string& text) {
        for (const auto& c : calls)
            if (c.X1 == x && c.Y1 == y && c.Text == text) return true;
        return false;
    }

    const field::Field sample = field::BuildField(2018);
    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
};

// A reference in the middle of the field and its six nearest wells; a listed well without an LA
// file is skipped and marked, the list count stays the list's.
TEST_F(BatchUnitCorrelation, SixTargetsSavedAgainstTheModelsTops) {
    const std::string reference = "N8-3-23";
    const std::vector<std::string> targets = {"N8-3-22", "N8-3-24", "N8-2-23", "N8-4-23", "N8-2-22", "N8-4-24"};
    std::vector<std::string> wells = {reference};
    wells.insert(wells.end(), targets.begin(), targets.end());
    wells.insert(wells.begin() + 3, "n8-9-99");  // no such well: target 2
    ASSERT_NO_FATAL_FAILURE(RunBatch(reference, wells));
    EXPECT_TRUE(dialogs.MessageBoxes().empty());
    EXPECT_EQ(Form6->WellCount, 8);
    EXPECT_EQ(Form6->BatchTargetCount, 7);
    EXPECT_EQ(Form1->OldLaFileName, "n8-3-23.la");
    EXPECT_EQ(Form1->NewLaFileName, "n8-4-24.la");
    EXPECT_EQ(Form1->BatchLaPath, std::string(field::kBatchCurveFolder) + "n8-4-24.la");
    EXPECT_FALSE(std::filesystem::exists(SavedPath("n8-9-99")));

    const auto progress = Progress();
    EXPECT_TRUE(Drawn(progress, 120, 15, "n8-3-22"));
    EXPECT_TRUE(Drawn(progress, 70, 15, "0"));
    EXPECT_TRUE(Drawn(progress, 120, 45, "n8-9-99 跳过"));
    EXPECT_TRUE(Drawn(progress, 70, 45, "2"));
    EXPECT_TRUE(Drawn(progress, 120, 105, "n8-4-24"));
    EXPECT_TRUE(Drawn(progress, 70, 105, "6"));

    const int n = Form1->OldLayerCount;
    ASSERT_EQ(n, static_cast<int>(sample.units.size()));
    double allSum = 0;
    int allFound = 0;
    for (const std::string& target : targets) {
        const auto table = testsupport::DumpWithDbfread(SavedPath(target));
        ASSERT_EQ(table.rows.size(), 196u) << table.output;
        const field::Well& truth = Well(target);
        double sum = 0;
        int found = 0;
        for (int i = 0; i < n; ++i) {
            const auto& row = table.rows[static_cast<std::size_t>(i)];
            EXPECT_EQ(row[1], target);
            const int u = sample.FindUnit(row[2] + row[3]);
            ASSERT_GE(u, 0) << row[2] + row[3];
            const double top = std::stod(row[4]);
            if (row[5] == "F") continue;
            ++found;
            sum += std::fabs(top - truth.tops[static_cast<std::size_t>(u)]);
        }
        std::printf("%s -> %s: %d of %d units found, mean absolute top error %.3f m\n", reference.c_str(),
                    target.c_str(), found, n, found ? sum / found : 0.0);
        RecordProperty("mean_error_m_" + target, std::to_string(found ? sum / found : 0.0));
        EXPECT_GT(found, n * 8 / 10) << target;
        allSum += sum;
        allFound += found;
    }
    EXPECT_LT(allSum / std::max(allFound, 1), 1.0);
}

// Target 40 opens the second progress column; the forty before it have no LA file.
TEST_F(BatchUnitCorrelation, TheFortyFirstTargetStartsTheSecondColumn) {
    std::vector<std::string> wells = {"N8-3-23"};
    for (int k = 0; k < 40; ++k) wells.push_back("x" + std::to_string(k));
    wells.push_back("N8-3-22");
    ASSERT_NO_FATAL_FAILURE(RunBatch("N8-3-23", wells));
    const auto progress = Progress();
    EXPECT_TRUE(Drawn(progress, 120, 600, "x39 跳过"));
    EXPECT_TRUE(Drawn(progress, 250, 15, "n8-3-22"));
    EXPECT_TRUE(Drawn(progress, 230, 15, "40"));
    EXPECT_EQ(testsupport::DumpWithDbfread(SavedPath("N8-3-22")).rows.size(), 196u);
}

// The second target's log holds no samples above the middle of the well, so the correlation
// does not reach some units the first target had: they are saved as not found, never with the
// first target's tops.
TEST_F(BatchUnitCorrelation, AUnitNotReachedIsSavedAsNotFound) {
    const int well = sample.FindWell("N8-3-24");
    field::WellLog log = field::SynthesizeLog(sample, well);
    for (std::vector<float>& curve : log.curves) std::fill_n(curve.begin(), log.count / 2, 0.0f);
    lawriter::WriteLaFile(LaPath("N8-3-24"), field::LaContent(sample, well, log));
    ASSERT_NO_FATAL_FAILURE(RunBatch("N8-3-23", {"N8-3-23", "N8-3-22", "N8-3-24"}));
    const auto first = testsupport::DumpWithDbfread(SavedPath("N8-3-22"));
    const auto second = testsupport::DumpWithDbfread(SavedPath("N8-3-24"));
    ASSERT_EQ(first.rows.size(), 196u) << first.output;
    ASSERT_EQ(second.rows.size(), 196u) << second.output;
    int notReached = 0;
    for (int i = 0; i < Form1->OldLayerCount; ++i) {
        const auto& row = second.rows[static_cast<std::size_t>(i)];
        const auto& before = first.rows[static_cast<std::size_t>(i)];
        if (row[5] != "F" || before[5] == "F") continue;
        ++notReached;
        EXPECT_EQ(row[4], "-1.0") << row[2] + row[3] << " (first target: " << before[4] << ")";
    }
    EXPECT_GT(notReached, 0);
}

// The reference is read as the file holds it, a target as the new-well reader reads one; the
// target's load leaves the name of the dialog save alone.
TEST_F(BatchUnitCorrelation, TheReferenceIsReadUnclampedAndUntrimmed) {
    const int well = sample.FindWell("N8-3-23");
    field::WellLog log = field::SynthesizeLog(sample, well);
    for (std::vector<float>& curve : log.curves) std::fill_n(curve.begin(), 20, 0.0f);
    log.curves[0][100] = 1500.0f;
    lawriter::WriteLaFile(LaPath("N8-3-23"), field::LaContent(sample, well, log));
    NewWellName = "N8-1-21";
    // The new well's load repaints its pane, so what the message pane held is seen as it goes.
    ui::headless::HeadlessPaintBox* messagePane = f1.PaintBox("PaintBox5");
    std::vector<ui::headless::TCanvasCall> message;
    messagePane->OnPaint = [&] {
        const auto& erased = messagePane->ErasedCalls();
        message.insert(message.end(), erased.begin(), erased.end());
    };
    Form6->ComboBox1->SetText("n8-3-23");
    Form6->TargetList[0] = "n8-3-23";
    Form6->TargetCount = 1;
    ASSERT_TRUE(ui::RunHandler([] { Form6->Button2->OnClick(); }));
    EXPECT_EQ(Form1->OldStartDepth, log.start);
    EXPECT_EQ(Form1->OldSampleCount, log.count);
    EXPECT_EQ(Form1->OldLogTable[100][1], 1500.0f);
    EXPECT_GT(Form1->NewStartDepth, log.start + 10 * log.step);
    const long row = std::lround((log.start + 100 * log.step - Form1->NewStartDepth) / Form1->NewDepthStep);
    EXPECT_EQ(Form1->NewLogTable[static_cast<int>(row)][1], 999.0f);
    EXPECT_EQ(NewWellName, "N8-1-21");
    EXPECT_EQ(Form1->NewLaFileName, "n8-3-23.la");
    // The new well's file name framed on the message pane before its load.
    bool framed = false;
    for (std::size_t i = 0; i + 2 < message.size(); ++i) {
        const auto &blank = message[i], &frame = message[i + 1], &name = message[i + 2];
        framed = framed || (blank.Kind == TCallKind::Text && blank.X1 == 80 && blank.Y1 == 700 &&
                            blank.Text == std::string(42, ' ') && frame.Kind == TCallKind::Rectangle &&
                            frame.X1 == 78 && frame.Y1 == 680 && frame.X2 == 390 && frame.Y2 == 780 &&
                            name.Kind == TCallKind::Text && name.X1 == 80 && name.Y1 == 700 && name.Text == "n8-3-23.la");
    }
    EXPECT_TRUE(framed);
}

// A reference without an LA file, or without units in the fixed table, stops the batch with a
// message before anything is saved.
TEST_F(BatchUnitCorrelation, ARefusedReferenceSavesNothing) {
    struct Case {
        std::string reference, note;
    };
    const Case cases[] = {
        {"n8-9-99", "参考井“n8-9-99”的LA文件不存在，未做多井联动处理"},
        {"../n8-3-23", "参考井“../n8-3-23”的LA文件不存在，未做多井联动处理"},
        {"", "参考井“”的LA文件不存在，未做多井联动处理"},
        {"lonely", "参考井“lonely”在单元表中没有沉积单元，未做多井联动处理"},
    };
    std::filesystem::copy_file(LaPath("N8-3-23"), LaPath("lonely"));
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(RunBatch(c.reference, {c.reference, "N8-3-22"}));
        ASSERT_FALSE(dialogs.MessageBoxes().empty()) << c.reference;
        EXPECT_EQ(dialogs.MessageBoxes().back().Text, c.note);
        EXPECT_FALSE(std::filesystem::exists(SavedPath("N8-3-22"))) << c.reference;
    }
}

// An unsafe target name is refused before any path is built from it.
TEST_F(BatchUnitCorrelation, AnUnsafeTargetIsSkipped) {
    ASSERT_NO_FATAL_FAILURE(RunBatch("N8-3-23", {"N8-3-23", "../tessmark/n8-3-22", "N8-3-22"}));
    EXPECT_TRUE(Drawn(Progress(), 120, 15, "../tessmark/n8-3-22 跳过"));
    EXPECT_TRUE(Drawn(Progress(), 120, 30, "n8-3-22"));
    EXPECT_EQ(Form1->BatchLaPath, std::string(field::kBatchCurveFolder) + "n8-3-22.la");
}

// A target's table that cannot be written ends the batch there; the box names the target and
// how far the batch came, and the table saved before stays.
TEST_F(BatchUnitCorrelation, ATableThatCannotBeWrittenStopsTheBatchNamingTheTarget) {
    std::filesystem::create_directories(SavedPath("N8-3-24"));  // a folder where the table goes
    for (std::size_t i = 0; const char* well : {"N8-3-23", "N8-3-22", "N8-3-24", "N8-2-23"})
        Form6->WellList[i++] = rtl::LowerCase(well);
    Form6->WellCount = 4;
    Form6->ComboBox1->SetText("n8-3-23");
    Form6->Button1Click();
    EXPECT_FALSE(ui::RunHandler([] { Form6->Button2->OnClick(); }));
    ASSERT_EQ(dialogs.Errors().size(), 1u);
    const std::string& error = dialogs.Errors()[0];
    const std::string where = "\n目标井“n8-3-24”出错，多井联动处理在完成 1 / 3 口目标井后停止";
    ASSERT_GT(error.size(), where.size()) << error;
    EXPECT_EQ(error.substr(error.size() - where.size()), where);
    EXPECT_EQ(testsupport::DumpWithDbfread(SavedPath("N8-3-22")).rows.size(), 196u);
    EXPECT_FALSE(std::filesystem::exists(SavedPath("N8-2-23")));
}

TEST_F(BatchUnitCorrelation, TheMenuItemAndTheModeButtons) {
    Form6->RadioButton5->OnClick();
    EXPECT_EQ(Form1->CorrelationMode, 2);
    Form6->RadioButton4->OnClick();
    EXPECT_EQ(Form1->CorrelationMode, 1);
    Form6->WellList[0] = "n8-3-23";
    Form6->WellList[1] = "n8-3-22";
    Form6->WellCount = 2;
    Form6->ComboBox1->SetText("n8-3-23");
    Form6->Button1Click();
    ASSERT_TRUE(ui::RunHandler([] { Form6->N4->OnClick(); }));
    EXPECT_EQ(testsupport::DumpWithDbfread(SavedPath("N8-3-22")).rows.size(), 196u);
}

}  // namespace
