// The fault-correlation view's mark layer: the mark walk, the marks drawn beside the tracks, the
// links and "层位断失" labels between neighbours, the counters that allow them, and the view's
// own fault reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "multiwell/fault_fixtures.h"
#include "multiwell/fault_view/form3_data.h"
#include "multiwell/fault_view/view_faults.h"
#include "multiwell/fault_view/view_marks.h"
#include "multiwell/fault_view_fixture.h"
#include "multiwell/windows_fixture.h"
#include "platform/core/rtl/floatfmt.h"
#include "support/dbf_bytes.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;
using ui::headless::TCallKind;

// Checks how layer tops become marks on the correlation view, how neighbouring wells are linked
// and labelled from them, and which reports follow. The first tests call the mark walk and the
// pair analysis directly on vectors. The others write LA files and tables, load them through the
// window's click handlers and read the recorded canvas calls, the state of form3 and the report
// folder. Wells, marks and counters build up on form3 with each load, so the order of loads
// decides which well is the left one of a pair. Expected y values are this offset plus the display
// row, at 0.05 m a row.
constexpr int kTrackTop = 113 + 81;  // y of display row 0

struct TLayer {
    std::string label;
    float top;
};
using TLayers = std::vector<TLayer>;

using faulttest::FileText;

TEST(FaultViewMarkWalk, RowsOfTheLayers) {
    const struct {
        const char* what;
        std::vector<float> depths;
        int layerCount;
        std::vector<multiwell::TViewMarkHit> hits;  // layer, row
    } cases[] = {
        {"on the grid", {1001.0f, 1002.5f}, 1, {{0, 20}, {1, 50}}},
        {"a first depth of 0.0", {0.0f, 1001.0f}, 1, {}},
        {"small depths after a mark", {1001.0f, 0.0f, 0.05f, 1002.0f}, 3, {{0, 20}, {3, 40}}},
        {"an off-grid layer", {1001.0f, 1001.52f, 1002.0f}, 2, {{0, 20}, {2, 40}}},
        {"a layer above the top", {990.0f, 1001.0f}, 1, {{1, 20}}},
        {"no entries", {1001.0f}, -1, {}},
        {"the count bounds the list", {1001.0f, 1002.0f}, 0, {{0, 20}}},
        {"below the last row", {1001.0f, 1020.0f}, 1, {{0, 20}}},
        {"layers sharing a row give it to the deepest", {1001.0f, 1002.0f, 1002.0f, 1003.0f}, 3, {{0, 20}, {2, 40}, {3, 60}}},
        {"three on one row, the last of them", {1002.0f, 1002.0f, 1002.0f}, 2, {{2, 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hits = multiwell::ViewMarkWalk(c.depths, c.layerCount, 1000.0f, 0.05f, 200);
        ASSERT_EQ(hits.size(), c.hits.size());
        for (std::size_t k = 0; k < hits.size(); ++k) {
            EXPECT_EQ(hits[k].Layer, c.hits[k].Layer) << k;
            EXPECT_EQ(hits[k].Row, c.hits[k].Row) << k;
        }
    }
}

// The view's analysis of a pair, written as the view writes it: one table of the report files
// for the pairs L = n8-1-1, R = n8-1-2 (marks and layer lists alike unless a case says).
TEST(FaultViewReports, GoldenFiles) {
    const TLayers a = {{"S11", 1001}, {"S12", 1002}, {"S14", 1004}};
    const TLayers b = {{"S11", 1001}, {"S12", 1002}, {"S13", 1003}, {"S14", 1004}};
    // In (c) S13 lies 2 m below S11 in R, so L's estimate is 1001 + 2 = 1003; that passes L's next
    // top 1002, and the midpoint 1001.5 is printed. In (f) 1002 + 2 = 1004 passes 1003 and becomes
    // 1002.5. In (g) the estimate 1003.0 still comes from the marks, but the interval comes from
    // R's layer list, where S13 is absent: both ends read 1004.0 and the thickness is 0.0.
    const struct {
        const char* what;
        TLayers l, r;
        TLayers rLayerList;  // R's layer list when it differs from its marks
        std::string reportOfL, reportOfR;  // "" for none
    } cases[] = {
        {"(a) one unit of R missing in L", a, b, {},
         "1\n1002.0\n1003.0\n1003.0米\n南8-1-2井\n1003.0 - 1004.0米\n萨Ⅰ3顶 - 萨Ⅰ3底\n 1.0米\n", ""},
        {"(b) a run of two",
         {{"S11", 1001}, {"S14", 1004}, {"S15", 1005}},
         {{"S11", 1001}, {"S12", 1002}, {"S13", 1003}, {"S14", 1004}, {"S15", 1005}},
         {},
         "1\n1001.0\n1002.0\n1002.0米\n南8-1-2井\n1002.0 - 1003.0米\n萨Ⅰ2顶 - 萨Ⅰ3顶\n 1.0米\n",
         ""},
        {"(c) missing both ways",
         {{"S11", 1001}, {"S12", 1002}, {"S14", 1004}, {"S15", 1005}},
         {{"S11", 1001}, {"S13", 1003}, {"S14", 1004}, {"S15", 1005}},
         {},
         "1\n1000.5\n1001.5\n1001.5米\n南8-1-2井\n1003.0 - 1004.0米\n萨Ⅰ3顶 - 萨Ⅰ3底\n 1.0米\n",
         "1\n1001.0\n1002.0\n1002.0米\n南8-1-1井\n1002.0 - 1004.0米\n萨Ⅰ2顶 - 萨Ⅰ2底\n2.0米\n"},
        {"(d) identical lists", b, b, {}, "", ""},
        {"(e) marks below the deepest common label",
         {{"S11", 1001}, {"S12", 1002}, {"S14", 1004}, {"S16", 1006}},
         {{"S11", 1001}, {"S12", 1002}, {"S13", 1003}, {"S14", 1004}, {"S15", 1005}},
         {},
         "1\n1002.0\n1003.0\n1003.0米\n南8-1-2井\n1003.0 - 1004.0米\n萨Ⅰ3顶 - 萨Ⅰ3底\n 1.0米\n",
         ""},
        {"(f) an estimate past the next top",
         {{"S11", 1001}, {"S12", 1002}, {"S14", 1003}, {"S15", 1004}},
         {{"S11", 1001}, {"S12", 1002}, {"S13", 1004}, {"S14", 1005}, {"S15", 1006}},
         {},
         "1\n1001.5\n1002.5\n1002.5米\n南8-1-2井\n1004.0 - 1005.0米\n萨Ⅰ3顶 - 萨Ⅰ3底\n 1.0米\n",
         ""},
        {"(g) a unit without a layer entry", a, b, {{"S11", 1001}, {"S12", 1002}, {"S14", 1004}},
         "1\n1002.0\n1003.0\n1003.0米\n南8-1-2井\n1004.0 - 1004.0米\n萨Ⅰ3顶 - 萨Ⅰ3底\n 0.0米\n", ""},
        {"(h) a missing mark in row 0 is counted by no point",
         {{"S12", 1002}, {"S13", 1003}, {"S15", 1005}},
         {{"S11", 1001}, {"S12", 1002}, {"S13", 1003}, {"S14", 1004}, {"S15", 1005}},
         {},
         "1\n1003.0\n1004.0\n1004.0米\n南8-1-2井\n1004.0 - 1005.0米\n萨Ⅰ4顶 - 萨Ⅰ4底\n 1.0米\n",
         ""},
    };
    testsupport::TempDrives drives;
    const fs::path folder = drives.Root() / "d" / "Quarlow" / "断层识别";
    // An empty list means the layer list equals the marks. The marks give the comparison and the
    // estimate, the layer list the printed interval.
    auto well = [](const TLayers& marks, const TLayers& list) {
        multiwell::TViewFaultWell w;
        for (const TLayer& m : marks) {
            w.MarkLabels.push_back(m.label);
            w.MarkDepths.push_back(m.top);
        }
        for (const TLayer& m : list.empty() ? marks : list) {
            w.LayerNames.push_back(m.label);
            w.LayerDepths.push_back(m.top);
        }
        return w;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share file names, so a report left by one would break the next that expects
        // none.
        fs::remove_all(folder);
        const multiwell::TViewFaultAnalysis analysis = multiwell::AnalyseViewPair(well(c.l, {}), well(c.r, c.rLayerList));
        ASSERT_EQ(analysis.ReportOfL, !c.reportOfL.empty());
        ASSERT_EQ(analysis.ReportOfR, !c.reportOfR.empty());
        if (analysis.ReportOfL) {
            // The report of L names R as the other well and pads the thickness to four characters,
            // " 1.0"; R's report uses the narrow form, "2.0".
            ASSERT_TRUE(multiwell::WriteFaultReportFile(
                "n8-1-1.txt",
                multiwell::FaultReportText(analysis.PointsOfL, "n8-1-2", multiwell::TThicknessFormat::Wide)));
        }
        if (analysis.ReportOfR) {
            ASSERT_TRUE(multiwell::WriteFaultReportFile(
                "n8-1-2.txt",
                multiwell::FaultReportText(analysis.PointsOfR, "n8-1-1", multiwell::TThicknessFormat::Narrow)));
        }
        for (const auto& [name, text] : {std::pair{"n8-1-1.txt", c.reportOfL}, std::pair{"n8-1-2.txt", c.reportOfR}}) {
            ASSERT_EQ(fs::exists(folder / name), !text.empty()) << name;
            if (!text.empty()) {
                EXPECT_EQ(testsupport::ReadBytes(folder / name), FileText(text)) << name;
            }
        }
    }
}

TEST(FaultViewReports, MissingMarksOfBothWells) {
    auto well = [](const std::vector<std::string>& labels) {
        multiwell::TViewFaultWell w;
        for (std::size_t k = 0; k < labels.size(); ++k) {
            w.MarkLabels.push_back(labels[k]);
            w.MarkDepths.push_back(1001.0f + static_cast<float>(k));
        }
        w.LayerNames = w.MarkLabels;
        w.LayerDepths = w.MarkDepths;
        return w;
    };
    // R lacks S12 (L's row 0), L lacks S11 (R's row 0) and the run S14, S15. A mark of row 0
    // starts no point: the report after R counts none.
    const auto analysis = multiwell::AnalyseViewPair(well({"S12", "S13", "S16", "S17"}),
                                                     well({"S11", "S13", "S14", "S15", "S16", "S17"}));
    // The names point in opposite directions. MissingOfR holds indexes of R's own marks that L
    // lacks, here S11, S14 and S15, and these feed the report of L. MissingOfL holds L's S12,
    // which R lacks, and belongs to the report of R.
    EXPECT_EQ(analysis.MissingOfR, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(analysis.MissingOfL, std::vector<int>{0});
    EXPECT_TRUE(analysis.ReportOfR);
    // A missing mark is enough to ask for a report even when no point comes of it, so ReportOfR
    // must not be read as a sign that PointsOfR has entries.
    EXPECT_TRUE(analysis.PointsOfR.empty());
    EXPECT_TRUE(analysis.ReportOfL);
    ASSERT_EQ(analysis.PointsOfL.size(), 1u);
    EXPECT_FALSE(analysis.PointsOfL[0].single);
    EXPECT_EQ(analysis.PointsOfL[0].firstLabel, "S14");
    EXPECT_EQ(analysis.PointsOfL[0].lastLabel, "S15");
}

// The view with wells of labelled layers.
class FaultViewMarks : public faultviewtest::FaultViewWindow {
protected:
    // Both are x values in the first column, 352 and 318; a well w further right adds (w - 1) *
    // 442.
    static constexpr int kTickEnd1 = 2 * 116 + 62 + 58;  // E(1)
    static constexpr int kText1 = 2 * 116 + 86;          // T(1)

    std::string Well(const std::string& w, float start, const TLayers& layers) {
        std::vector<std::pair<std::string, std::string>> cells;
        for (const TLayer& layer : layers) cells.emplace_back(layer.label, rtl::FormatFloat("0.00", layer.top));
        return WellWithLabels(w, start, cells);
    }
    ui::headless::RecordingCanvas& Canvas() {
        return dynamic_cast<ui::headless::RecordingCanvas&>(*form3->PaintBox2->Canvas());
    }
    // Among the given calls, or those of the last drawing.
    std::vector<ui::headless::TCanvasCall> TextsEndingIn(const std::string& tail,
                                                         const std::vector<ui::headless::TCanvasCall>* calls = nullptr) {
        std::vector<ui::headless::TCanvasCall> found;
        for (const auto& call : calls ? *calls : Canvas().Calls())
            if (call.Kind == TCallKind::Text && call.Text.size() >= tail.size() &&
                call.Text.compare(call.Text.size() - tail.size(), tail.size(), tail) == 0)
                found.push_back(call);
        return found;
    }
    bool HasLine(int x1, int y1, int x2, int y2, const std::vector<ui::headless::TCanvasCall>* calls = nullptr) {
        const auto& all = calls ? *calls : Canvas().Calls();
        return std::any_of(all.begin(), all.end(), [&](const auto& l) {
            return l.Kind == TCallKind::Line && l.X1 == x1 && l.Y1 == y1 && l.X2 == x2 && l.Y2 == y2;
        });
    }
    // The repaints of the view scrolled across all its columns, a screen at a time: each call
    // once, in the order of the columns' first drawing.
    std::vector<ui::headless::TCanvasCall> RepaintAcrossTheColumns() {
        std::vector<ui::headless::TCanvasCall> all;
        ui::TScrollBox& pane = *form3->ScrollBox1;
        for (int position = 0;; position += pane.ClientWidth()) {
            pane.HorzScrollBar.SetPosition(position);
            form3->PaintBox2->Repaint();
            for (const auto& call : Canvas().Calls()) {
                const bool seen = std::any_of(all.begin(), all.end(), [&](const auto& c) {
                    return c.Kind == call.Kind && c.Text == call.Text && c.X1 == call.X1 && c.Y1 == call.Y1 &&
                           c.X2 == call.X2 && c.Y2 == call.Y2;
                });
                if (!seen) all.push_back(call);
            }
            if (pane.HorzScrollBar.Position() < position || position >= pane.HorzScrollBar.Range()) break;
        }
        pane.HorzScrollBar.SetPosition(0);
        return all;
    }
    fs::path Report(const std::string& name) const { return drives.Root() / "d" / "Quarlow" / "断层识别" / name; }
    // Two unit wells beside their unit table: w1-1 from 1000 m with S11, S12 at 1002 and 1012 m,
    // w1-2 from 1001 m with them at 1003 and 1013 m. Returns their LA files.
    std::vector<std::string> UnitWells() {
        const std::string first = Well("w1-1", 1000, {}), second = Well("w1-2", 1001, {});
        std::vector<testsupport::DbfUnitRecord> units;
        faulttest::AddWell(units, "W1-1", 2, 1002);
        faulttest::AddWell(units, "W1-2", 2, 1003);
        testsupport::WriteBytes(drives.Host("d/v/daa073.DBF"), testsupport::DbfBytes(testsupport::UnitTableSpec(units)));
        return {first, second};
    }
    void OpenUnitWell(const std::string& la) {
        dialogs.QueueOpen(la);
        form3->N22Click();
    }
    // n8-1-1 (S11 at 1001 m, S12 at 1002 m) and n8-1-2 (S11 at 1001 m) in the picked wells' folder,
    // picked on the map.
    void PickMapWells() {
        const std::string folder = "d/Quarlow/测井数据/测井数据/";
        for (const char* w : {"n8-1-1", "n8-1-2"}) {
            const std::string la = Well(w, 1000, {});
            fs::create_directories(drives.Host(folder + w));
            fs::copy_file(la, drives.Host(folder + w + "/" + w + ".la"));
        }
        testsupport::WriteBytes(drives.Host(folder + "daa073.dbf"), testsupport::DbfBytes(testsupport::UnitTableSpec({
                                                                        {"N8-1-1", "1", "S1", "1", "1001.00", ""},
                                                                        {"N8-1-1", "2", "S1", "2", "1002.00", ""},
                                                                        {"N8-1-1", "3", "", "", "", "W"},
                                                                        {"N8-1-2", "1", "S1", "1", "1001.00", ""},
                                                                        {"N8-1-2", "2", "", "", "", "W"},
                                                                    })));
        Pick({"N8-1-1", "N8-1-2"});
    }
    bool HasText(const std::string& text, int x, int y, ui::TColor colour) {
        const auto texts = Canvas().CallsOf(TCallKind::Text);
        return std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
            return t.Text == text && t.X1 == x && t.Y1 == y && t.Font.Color == colour;
        });
    }
};

TEST_F(FaultViewMarks, MarksBesideTheTracks) {
    // S13 at 1003.52 lies 70.4 steps below the start, between two rows, so three of the four
    // layers get a mark and S14 moves up to index 2.
    Open(Well("w1", 1000, {{"S11", 1001}, {"S12", 1002.5f}, {"S13", 1003.52f}, {"S14", 1004}}));
    const TForm3Data::TViewWell& well = form3->Wells[1];
    ASSERT_EQ(well.MarkCount, 3);
    EXPECT_EQ(well.MarkLabels, (std::vector<std::string>{"S11", "S12", "S14"}));
    // MarkRows holds canvas y values with the track offset already added, unlike the Row of
    // ViewMarkWalk, which counts from 0.
    EXPECT_EQ(well.MarkRows, (std::vector<int>{kTrackTop + 20, kTrackTop + 50, kTrackTop + 80}));
    for (const int y : well.MarkRows) EXPECT_TRUE(HasLine(4, y, kTickEnd1, y)) << y;
    const auto texts = Canvas().CallsOf(TCallKind::Text);
    auto at = [&](const std::string& text, int x, int y) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const auto& t) { return t.Text == text && t.X1 == x && t.Y1 == y; });
    };
    EXPECT_TRUE(at("S12", kText1, kTrackTop + 50 - 14));
    EXPECT_TRUE(at("1002.5", kText1, kTrackTop + 50 + 3));
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t.Text == "S13"; }));
}

TEST_F(FaultViewMarks, AFirstDepthOfZeroGivesNoMarks) {
    // S12 would sit on row 40, but a first depth of 0 stops the walk before it.
    Open(Well("w1", 1000, {{"S11", 0}, {"S12", 1002}}));
    EXPECT_EQ(form3->Wells[1].MarkCount, 0);
    EXPECT_TRUE(form3->Wells[1].MarkRows.empty());
}

// The second well of a counting command links, writes its report and, from the next repaint,
// labels what one well lacks; the report is written once for the well count.
TEST_F(FaultViewMarks, TheSecondCountedWellLinksReportsAndLabels) {
    Open(Well("n8-1-1", 1000, {{"S11", 1001}, {"S12", 1002}, {"S14", 1004}}));
    // One well has no neighbour, so the count stays 0 and then goes straight to 2 with the second
    // load.
    EXPECT_EQ(form3->LinkWellCount, 0);
    EXPECT_FALSE(fs::exists(Report("n8-1-1.txt")));
    Open(Well("n8-1-2", 1000, {{"S11", 1001}, {"S12", 1002}, {"S13", 1003}, {"S14", 1004}}));
    EXPECT_EQ(form3->LinkWellCount, 2);
    EXPECT_EQ(form3->FaultReportWellCount, 2);
    ASSERT_TRUE(fs::exists(Report("n8-1-1.txt")));
    EXPECT_EQ(testsupport::ReadBytes(Report("n8-1-1.txt")),
              FileText("1\n1002.0\n1003.0\n1003.0米\n南8-1-2井\n1003.0 - 1004.0米\n萨Ⅰ3顶 - 萨Ⅰ3底\n 1.0米\n"));
    EXPECT_FALSE(fs::exists(Report("n8-1-2.txt")));
    const int x2 = 442 + 4;
    for (const int row : {20, 40, 80}) EXPECT_TRUE(HasLine(kTickEnd1, kTrackTop + row, x2, kTrackTop + row)) << row;
    // R's S13 in the column of well 1, in blue.
    form3->PaintBox2->Repaint();
    const auto labels = TextsEndingIn("层位断失");
    ASSERT_EQ(labels.size(), 1u);
    // The label stands in the left well's column, at the height that S13 has in the right one:
    // 1003 m is row 60. Blue marks a unit that the left well lacks.
    EXPECT_EQ(labels[0].Text, "S13层位断失");
    EXPECT_EQ(labels[0].X1, kTickEnd1 - 10);
    EXPECT_EQ(labels[0].Y1, kTrackTop + 60);
    EXPECT_EQ(labels[0].Font.Color, ui::clBlue);
    for (const int row : {20, 40, 80}) EXPECT_TRUE(HasLine(kTickEnd1, kTrackTop + row, x2, kTrackTop + row)) << row;
    // FaultReportWellCount already equals the number of wells, so a repaint must not write again.
    // Deleting the file first makes a second write visible.
    fs::remove(Report("n8-1-1.txt"));
    form3->PaintBox2->Repaint();
    EXPECT_FALSE(fs::exists(Report("n8-1-1.txt")));
}

TEST_F(FaultViewMarks, ALabelTwiceInTheNeighbourIsLinkedToBoth) {
    Open(Well("w1", 1000, {{"S11", 1001}, {"S12", 1002}}));
    Open(Well("w2", 1000, {{"S11", 1001.5f}, {"S12", 1002.5f}, {"S12", 1003.5f}}));
    // S12 of w1 is on row 40, its two counterparts on rows 50 and 70, so two links start from one
    // mark.
    for (const int row : {50, 70}) EXPECT_TRUE(HasLine(kTickEnd1, kTrackTop + 40, 446, kTrackTop + row)) << row;
    form3->PaintBox2->Repaint();
    for (const int row : {50, 70}) EXPECT_TRUE(HasLine(kTickEnd1, kTrackTop + 40, 446, kTrackTop + row)) << row;
}

// A report that cannot be written is noted in its well's column.
TEST_F(FaultViewMarks, AReportThatCannotBeWrittenIsNoted) {
    // A plain file where the report folder belongs makes the write fail. The report concerns the
    // left well, which lacks S13, so the note is kept in Wells[1].
    testsupport::WriteBytes(drives.Host("d/Quarlow/断层识别"), "not a folder");
    Open(Well("n8-1-1", 1000, {{"S11", 1001}, {"S12", 1002}, {"S14", 1004}}));
    Open(Well("n8-1-2", 1000, {{"S11", 1001}, {"S12", 1002}, {"S13", 1003}, {"S14", 1004}}));
    EXPECT_EQ(form3->Wells[1].ReportNote, "断层报告 n8-1-1.txt 未能写入");
    form3->PaintBox2->Repaint();
    const auto texts = Canvas().Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), form3->Wells[1].ReportNote), texts.end());
}

// Unit wells: the red unit marks of every computed well, name at (T, y − 10) and depth at
// (T, y + 10); after 深度对齐 they and the links follow the marks.
TEST_F(FaultViewMarks, UnitMarksFollowAnAlignment) {
    for (const std::string& la : UnitWells()) OpenUnitWell(la);
    ASSERT_EQ(form3->ViewLoadCount, 2);
    EXPECT_EQ(form3->UnitMarksComputed, 2);
    EXPECT_EQ(form3->LinkWellCount, 2);
    auto expectUnitMarks = [&] {
        form3->PaintBox2->Repaint();
        const auto texts = Canvas().CallsOf(TCallKind::Text);
        for (int w = 1; w <= 2; ++w) {
            const TForm3Data::TViewWell& well = form3->Wells[w];
            ASSERT_EQ(well.MarkCount, 2) << w;
            ASSERT_EQ(form3->UnitMarkTable[w].size(), 2u) << w;
            const int x = (w - 1) * 442 + kText1;
            for (int m = 0; m < 2; ++m) {
                const int y = well.MarkRows[m];
                EXPECT_EQ(y, kTrackTop + static_cast<int>(std::lround((well.MarkDepths[m] - well.WellStartDepth) / 0.05f)));
                EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
                    return t.Text == well.MarkLabels[m] && t.X1 == x && t.Y1 == y - 10 && t.Font.Color == ui::clRed;
                })) << w << " " << m;
                EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
                    return t.Text == rtl::FormatFloat("0.0", well.MarkDepths[m]) && t.X1 == x && t.Y1 == y + 10;
                })) << w << " " << m;
            }
        }
        for (int r = 0; r < 2; ++r)
            EXPECT_TRUE(HasLine(kTickEnd1, form3->Wells[1].MarkRows[r], 446, form3->Wells[2].MarkRows[r])) << r;
    };
    expectUnitMarks();
    form3->N5Click();
    EXPECT_EQ(form3->Wells[1].MarkRows[0], kTrackTop + 20);  // 1002 m, 1 m below the common start
    expectUnitMarks();
}

// Wells from the map raise no load count: no links, no labels, no reports.
TEST_F(FaultViewMarks, MapLoadedWellsBringNone) {
    PickMapWells();
    form3->N8Click();
    form3->PaintBox2->Repaint();
    EXPECT_EQ(form3->Wells[1].MarkCount, 2);
    EXPECT_EQ(form3->LinkWellCount, 0);
    EXPECT_EQ(form3->FaultReportWellCount, 0);
    EXPECT_TRUE(TextsEndingIn("层位断失").empty());
    EXPECT_FALSE(fs::exists(Report("n8-1-1.txt")));
    EXPECT_FALSE(HasLine(kTickEnd1, kTrackTop + 20, 446, kTrackTop + 20));
}

// A unit load computes the new well's marks and draws them in the same call: the red name at
// (T, y − 10) and the depth at (T, y + 10) are there before any repaint.
TEST_F(FaultViewMarks, AUnitLoadDrawsTheMarksItComputes) {
    OpenUnitWell(UnitWells()[0]);
    ASSERT_EQ(form3->UnitMarksComputed, 1);
    EXPECT_TRUE(HasText("S11", kText1, kTrackTop + 40 - 10, ui::clRed));
    EXPECT_TRUE(HasText("1002.0", kText1, kTrackTop + 40 + 10, ui::clRed));
    EXPECT_TRUE(HasText("S12", kText1, kTrackTop + 240 - 10, ui::clRed));
    EXPECT_TRUE(HasLine(4, kTrackTop + 240, kTickEnd1, kTrackTop + 240));
}

// Map wells that replace unit wells keep the small-layer marks of their load on every repaint,
// and a unit well opened after them has its marks drawn by its own load.
TEST_F(FaultViewMarks, MapWellsAfterUnitWellsKeepTheirMarks) {
    const std::vector<std::string> unitWells = UnitWells();
    for (const std::string& la : unitWells) OpenUnitWell(la);
    PickMapWells();
    form3->N8Click();
    form3->PaintBox2->Repaint();
    const struct {
        int well;
        std::vector<std::pair<std::string, int>> marks;  // label, row
    } expected[] = {{1, {{"S11", 20}, {"S12", 40}}}, {2, {{"S11", 20}}}};
    for (const auto& e : expected) {
        ASSERT_EQ(form3->Wells[e.well].MarkCount, static_cast<int>(e.marks.size())) << e.well;
        const int x = (e.well - 1) * 442 + kText1;
        for (const auto& [label, row] : e.marks) {
            EXPECT_TRUE(HasLine((e.well - 1) * 442 + 4, kTrackTop + row, (e.well - 1) * 442 + kTickEnd1, kTrackTop + row))
                << e.well << " " << label;
            EXPECT_TRUE(std::any_of(Canvas().Calls().begin(), Canvas().Calls().end(), [&](const auto& t) {
                return t.Kind == TCallKind::Text && t.Text == label && t.X1 == x && t.Y1 == kTrackTop + row - 14;
            })) << e.well << " " << label;
        }
    }
    OpenUnitWell(unitWells[1]);
    ASSERT_EQ(form3->ViewWellCount, 3);
    EXPECT_TRUE(HasText("S11", 2 * 442 + kText1, kTrackTop + 40 - 10, ui::clRed));
}

// Twelve wells, each lacking the unit its neighbours have: every pair's labels in its own column;
// after 深度对齐 the links end at the marks' new rows.
TEST_F(FaultViewMarks, TwelveWellsAndADepthAlignment) {
    constexpr int kWells = 12;
    for (int w = 1; w <= kWells; ++w) {
        TLayers layers = {{"S11", 1001}, {"S12", 1002}, {"S14", 1004}};
        if (w % 2 == 0) layers.insert(layers.begin() + 2, {"S13", 1003});
        Open(Well("w" + std::to_string(w), 1000.0f - 0.5f * static_cast<float>(w), layers));
    }
    ASSERT_EQ(form3->ViewWellCount, kWells);
    const auto drawn = RepaintAcrossTheColumns();
    const auto labels = TextsEndingIn("层位断失", &drawn);
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(kWells - 1));
    for (int k = 1; k < kWells; ++k) {
        const auto& label = labels[k - 1];
        EXPECT_EQ(label.Text, "S13层位断失") << k;
        EXPECT_EQ(label.X1, (k - 1) * 442 + kTickEnd1 - 10) << k;
        const int marked = k % 2 == 0 ? k : k + 1;  // the well with S13
        EXPECT_EQ(label.Y1, form3->Wells[marked].MarkRows[2]) << k;
        EXPECT_EQ(label.Font.Color, k % 2 == 0 ? ui::clRed : ui::clBlue) << k;
    }
    // Well 3's report of pair 2-3 was replaced by that of pair 3-4.
    EXPECT_NE(form3->Wells[3].ReportNote.find("w3.txt"), std::string::npos) << form3->Wells[3].ReportNote;
    form3->N5Click();
    const auto aligned = RepaintAcrossTheColumns();
    for (int k = 2; k <= kWells; ++k) {
        const TForm3Data::TViewWell& upper = form3->Wells[k - 1];
        const TForm3Data::TViewWell& lower = form3->Wells[k];
        EXPECT_EQ(lower.MarkRows[0], kTrackTop + 30);  // 1001 m below the common start 999.5 m
        const int lowerS14 = lower.MarkCount - 1, upperS14 = upper.MarkCount - 1;
        EXPECT_TRUE(HasLine((k - 2) * 442 + kTickEnd1, upper.MarkRows[upperS14], (k - 1) * 442 + 4,
                            lower.MarkRows[lowerS14], &aligned))
            << k;
    }
}

}  // namespace
