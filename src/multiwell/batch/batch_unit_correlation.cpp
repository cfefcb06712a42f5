// The batch unit correlation of the main window: the reference well of the multi-well form
// loaded once, then each target loaded, correlated and saved, its progress entry drawn on the
// old well's track pane.
#include <algorithm>
#include <exception>
#include <string>

#include "app/form1_data.h"
#include "multiwell/batch/batch_progress.h"
#include "multiwell/lists_and_map/form6_data.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/ui/dialogs.h"
#include "wells/la_reader.h"

namespace {

// Every well's LA file, "<name>.la", and the fixed unit table.
const std::string kBatchCurveFolder = "D:\\Tessmark\\测井数据\\2018\\曲线\\";

// The LA file of a well in the batch folder; empty when the name cannot be part of a path.
std::string BatchLaFile(const std::string& well) {
    try {
        return kBatchCurveFolder + rtl::SafePathComponent(well) + ".la";
    } catch (const rtl::EPathError&) {
        return {};
    }
}

void WarnBatchStopped(const std::string& text) {
    ui::MessageBox(text + "，未做多井联动处理", "信息提示", ui::MB_OK | ui::MB_ICONWARNING);
}

}  // namespace

// The multi-well form's reference well into each of its hand-off targets: the reference's log and
// units loaded once (the batch stops with a message when it has neither), then per target its log
// and units, the unit correlation and the save; a target without an LA file is marked on PaintBox2
// and skipped.
void TForm1Data::RunBatchUnitCorrelation() {
    if (!Form6) return;
    // The reference first: without its log and units every target would be saved against
    // another well's.
    const std::string reference = Form6->BatchRefWell;
    const std::string referenceFile = BatchLaFile(reference);
    if (referenceFile.empty() || !rtl::FileExists(referenceFile)) {
        WarnBatchStopped("参考井“" + reference + "”的LA文件不存在");
        return;
    }
    AutoReadOldLaFile();
    AutoLoadOldWellUnits();
    if (OldLayerCount == 0) {
        WarnBatchStopped("参考井“" + reference + "”在单元表中没有沉积单元");
        return;
    }
    // The loads leave a repaint of the reference's pane pending: done now, it does not run
    // after the batch over the progress entries.
    PaintBox2->Repaint();
    const int targets = std::min(Form6->BatchTargetCount, TForm6Data::WellListCapacity);
    for (int k = 0; k < targets; ++k) {
        const std::string& target = Form6->BatchTargets[static_cast<std::size_t>(k)];
        const multiwell::TBatchProgressPlace place = multiwell::BatchProgressPlace(k);
        ui::TCanvas* progress = PaintBox2->Canvas();
        const std::string file = BatchLaFile(target);
        // A target without a readable LA file is marked and left unsaved: the new well's
        // tables still hold the previous target.
        const bool skipped = file.empty() || !rtl::FileExists(file);
        progress->TextOut(place.NameX, place.Y, skipped ? target + " 跳过" : target);
        progress->TextOut(place.NumberX, place.Y, std::to_string(k));
        if (skipped) continue;
        BatchLaPath = file;
        try {
            AutoReadNewLaFile();
            AutoLoadNewWellUnits();
            N26Click();
            AutoSaveNewWellUnits();
        } catch (const std::exception& e) {
            // The error ends the batch; its box says where.
            throw rtl::Exception(std::string(e.what()) + "\n目标井“" + target + "”出错，多井联动处理在完成 " +
                                 std::to_string(k) + " / " + std::to_string(targets) + " 口目标井后停止");
        }
        // A top the next correlation does not set enters it as 1.0, not as this target's.
        std::fill_n(AcceptedTops.begin(), 200, 1.0f);
    }
}

// As LA1Click on the reference's file, its samples as read and its rows uncut.
void TForm1Data::AutoReadOldLaFile() {
    if (!Form6) return;
    const std::string path = BatchLaFile(Form6->BatchRefWell);
    wells::TLaReadOptions options;
    options.ClampAt999 = false;
    options.TrimInvalidRows = false;
    LoadOldWell(path, wells::ReadLaFile(path, options));
}

// As LA2Click on BatchLaPath; NewWellName stays. The file's name is framed on PaintBox5 first.
void TForm1Data::AutoReadNewLaFile() {
    DragActive = 0;
    ui::TCanvas* message = PaintBox5->Canvas();
    message->TextOut(80, 700, std::string(42, ' '));
    message->Rectangle(78, 680, 390, 780);
    message->TextOut(80, 700, rtl::ExtractFileName(BatchLaPath));
    wells::TLaReadOptions options;
    options.ScanValidBottom = true;
    LoadNewWell(BatchLaPath, wells::ReadLaFile(BatchLaPath, options));
}
