// What a load of the old well followed by a unit load leaves (the drawn boundaries, the pay
// intervals and the window files) does not depend on whether the panes painted in between. The
// LA file's step is 0.0500009 m, within the reader's 1e-6 of 0.05 m, so its rows are kept as
// they are while the drawings place the panes' rows at 0.05 m; over 1,200 rows the two differ
// by more than the boundary drawing's 0.001 m.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "la/la_writer.h"
#include "support/dbf_bytes.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;

constexpr float kStart = 1000.0f;
constexpr float kStep = 0.0500009f;
constexpr int kSamples = 3000;

// Pay (RMN 5, HAC 300) from 1042.5 m to 1045.0 m, between units S14 and S15; elsewhere RMN 1 and
// HAC 200.
lawriter::LaFileContent OldWellFile() {
    lawriter::LaFileContent c;
    c.NameSlots = lawriter::NameSlots({"RMN", "RLLD", "MSFL", "GR", "DEN", "HAC", "SP"});
    c.StartDepth = kStart;
    c.EndDepth = kStart + kStep * (kSamples + 0.5f);
    c.DepthStep = kStep;
    std::vector<float> rmn(kSamples, 1.0f), hac(kSamples, 200.0f);
    for (int r = 850; r <= 900; ++r) {
        rmn[r] = 5.0f;
        hac[r] = 300.0f;
    }
    c.SetCurve(1, rmn);
    c.SetCurve(6, hac);
    for (int p : {2, 3, 4, 5, 7}) {
        std::vector<float> values(kSamples);
        for (int r = 0; r < kSamples; ++r) values[r] = static_cast<float>(p * 10 + r % 37);
        c.SetCurve(p, values);
    }
    return c;
}

// Seven units every 10 m from 1010 m, on the 0.05 m grid of the panes.
std::vector<testsupport::DbfUnitRecord> Units() {
    std::vector<testsupport::DbfUnitRecord> records;
    for (int k = 1; k <= 7; ++k)
        records.push_back({"W1-1", std::to_string(k), "S1", std::to_string(k), std::to_string(1000 + 10 * k) + ".00", ""});
    records.push_back({"W1-1", "8", "", "", "", "W"});
    return records;
}

struct Results {
    std::vector<std::string> labels;
    std::vector<float> depths;
    std::vector<std::pair<float, float>> pay, keptPay;
    std::map<std::string, std::string> windowFiles;  // path under the unit branch -> bytes
    bool operator==(const Results&) const = default;
};

// LA1Click, then N15Click, with or without the old well's paints in between: with them, the
// load's own repaints run and PaintBox2Paint and PaintBox1Paint run once more; without them the
// panes' paint handlers never run.
Results LoadThenUnits(bool paint) {
    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    const fs::path la = drives.Host("d/Tessmark/w1-1.la");
    lawriter::WriteLaFile(la, OldWellFile());
    const fs::path table = drives.Host("d/Tessmark/daa073.DBF");
    testsupport::WriteBytes(table, testsupport::DbfBytes(testsupport::UnitTableSpec(Units())));

    int painted = 0;
    for (const char* name : {"PaintBox1", "PaintBox2"}) {
        auto& box = window.PaintBox(name);
        const ui::TNotifyEvent handler = box.OnPaint;
        box.OnPaint = [&painted, handler, paint] {
            if (!paint) return;
            ++painted;
            handler();
        };
    }
    dialogs.QueueOpen(la.string());
    EXPECT_TRUE(ui::RunHandler([&] { f.LA1Click(); }));
    if (paint) {
        f.PaintBox2Paint();
        f.PaintBox1Paint();
    }
    dialogs.QueueOpen(table.string());
    EXPECT_TRUE(ui::RunHandler([&] { f.N15Click(); }));
    EXPECT_TRUE(dialogs.Errors().empty());
    EXPECT_EQ(painted > 0, paint);

    Results out;
    for (int i = 0; i < f.DrawnOldBoundaryCount; ++i) {
        out.labels.push_back(f.DrawnOldBoundaryLabels[i]);
        out.depths.push_back(f.DrawnOldBoundaryDepths[i]);
    }
    for (const auto& p : f.PayIntervals) out.pay.emplace_back(p.Start, p.End);
    for (const auto& p : f.KeptPayIntervals) out.keptPay.emplace_back(p.Start, p.End);
    const fs::path branch = drives.Root() / "d/Tessmark/测井数据及分层数据库/沉积单元数据库";
    for (const auto& e : fs::recursive_directory_iterator(branch))
        if (e.is_regular_file())
            out.windowFiles[fs::relative(e.path(), branch).string()] = testsupport::ReadBytes(e.path());
    return out;
}

TEST(ResultsWithoutPaint, SameBoundariesPayMarksAndWindowFiles) {
    ASSERT_LE(std::fabs(static_cast<double>(kStep) - 0.05), 1e-6);
    const Results painted = LoadThenUnits(true);
    // Every unit is drawn and the pay between S14 and S15 is kept, so the comparison means something.
    EXPECT_EQ(painted.labels, (std::vector<std::string>{"S11", "S12", "S13", "S14", "S15", "S16", "S17"}));
    ASSERT_EQ(painted.keptPay.size(), 1u);
    // From row 850 to the first row past the pay, 901, at the panes' 0.05 m.
    EXPECT_EQ(painted.keptPay[0], (std::pair<float, float>{1042.5f, 1045.05f}));
    EXPECT_FALSE(painted.windowFiles.empty());

    const Results unpainted = LoadThenUnits(false);
    EXPECT_EQ(unpainted.labels, painted.labels);
    EXPECT_EQ(unpainted.depths, painted.depths);
    EXPECT_EQ(unpainted.pay, painted.pay);
    EXPECT_EQ(unpainted.keptPay, painted.keptPay);
    EXPECT_EQ(unpainted.windowFiles, painted.windowFiles);
}

}  // namespace
