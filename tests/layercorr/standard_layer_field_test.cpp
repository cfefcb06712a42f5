// The standard-layer-first correlation end to end on the sample field: the old well's units
// (the unit table chosen) and its small layers, a neighbour as the new well, then N25Click;
// each layer's depth against the model's top beside N14Click's on the same pair, the entries
// the neighbour vote filled, and the runs with JC lost, first or last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "layercorr/layer_correlation.h"
#include "field/model.h"
#include "field/output.h"
#include "field/small_layer_tables.h"
#include "layercorr/field_suite.h"
#include "layercorr/result_files.h"
#include "platform/core/rtl/paths.h"
#include "support/temp_drives.h"
#include "unitcorr/neighbour_records.h"

namespace layercorr::testing {
namespace {

struct TAccuracy {
    double median = 0, worst = 0, within = 0;
    int lost = 0;
};

class StandardLayerField : public FieldSuite {
protected:

    // The old well with its units (which chooses the unit table) and small layers, the new well.
    void LoadPair(const char* oldWell, const char* newWell) {
        dialogs.QueueOpen(rtl::HostPath(std::string(field::kBatchCurveFolder) + oldWell + ".la"));
        f.LA1Click();
        dialogs.QueueOpen(rtl::HostPath(std::string(field::kNeighbourCurveFolder) + field::kUnitTableName));
        f.N15Click();
        dialogs.QueueOpen(rtl::HostPath(field::SmallLayerTablePath(Well(oldWell))));
        f.N7Click();
        dialogs.QueueOpen(rtl::HostPath(std::string(field::kBatchCurveFolder) + newWell + ".la"));
        f.LA2Click();
    }
    void ClearPanes() {
        for (const char* box : {"PaintBox2", "PaintBox4"}) window.PaintBox(box).Recording().Clear();
    }
    std::vector<std::string> Texts(const char* box, int x, int y) {
        std::vector<std::string> out;
        for (const auto& c : window.PaintBox(box).Recording().Calls())
            if (c.X1 == x && c.Y1 == y) out.push_back(c.Text);
        return out;
    }
    double Truth(const char* newWell, const std::string& label) const {
        const int unit = Field().FindUnit(label);
        return unit < 0 ? -1 : Well(newWell).tops[static_cast<std::size_t>(unit)];
    }
    std::vector<float> Depths() const {
        return {f.ResultNewDepths.begin() + 1, f.ResultNewDepths.begin() + 1 + f.ResultCount};
    }
    TAccuracy Accuracy(const char* newWell, const std::vector<float>& depths) const {
        TAccuracy a;
        std::vector<double> errors;
        for (std::size_t e = 0; e < depths.size(); ++e) {
            if (depths[e] < 20.0f) {
                ++a.lost;
                continue;
            }
            errors.push_back(std::fabs(depths[e] - Truth(newWell, f.ResultNames[e])));
        }
        std::sort(errors.begin(), errors.end());
        if (!errors.empty()) a.median = errors[errors.size() / 2], a.worst = errors.back();
        a.within = static_cast<double>(std::count_if(errors.begin(), errors.end(), [](double x) { return x <= 0.5; })) /
                   std::max<std::size_t>(depths.size(), 1);
        return a;
    }
    static void Report(const char* what, const TAccuracy& a, std::size_t entries) {
        std::printf("%s, %zu layers: median error %.2f m, worst %.2f m, within 0.5 m %.0f%%, lost %d\n", what, entries,
                    a.median, a.worst, 100 * a.within, a.lost);
    }
    static std::string FileText(const std::string& windowsPath) {
        std::ifstream in(rtl::HostPath(windowsPath), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    int Entry(const std::string& name) const {
        for (int e = 0; e < f.ResultCount; ++e)
            if (f.ResultNames[static_cast<std::size_t>(e)] == name) return e;
        return -1;
    }
    int Boundary(const std::string& name) const {
        for (int i = 0; i < f.OldLayerCount; ++i)
            if (f.OldLayerNames[static_cast<std::size_t>(i)] == name) return i;
        return -1;
    }

};

constexpr const char* kOld = "N8-3-22";
constexpr const char* kNew = "N8-3-23";

TEST_F(StandardLayerField, StandardLayersFirstThenBothSidesOfJcThenTheVote) {
    LoadPair(kOld, kNew);
    ASSERT_GT(f.UnitTablePath.size(), 5u);
    const auto oldRow = f.OldLogTable[100], newRow = f.NewLogTable[100];
    const int oldRows = f.OldSampleCount, newRows = f.NewSampleCount;
    ClearPanes();
    std::fill(f.NeighbourPicking.VotedUnitTops.begin(), f.NeighbourPicking.VotedUnitTops.end(), 0.0f);
    f.N25Click();
    const std::vector<float> standardFirst = Depths();
    const std::vector<std::string> names(f.ResultNames.begin(), f.ResultNames.begin() + f.ResultCount);
    EXPECT_EQ(f.ResultCount, static_cast<int>(ListedLayerBoundaries(f).size()));

    // The main window's wells are as loaded.
    EXPECT_EQ(f.OldSampleCount, oldRows);
    EXPECT_EQ(f.NewSampleCount, newRows);
    EXPECT_EQ(f.OldLogTable[100], oldRow);
    EXPECT_EQ(f.NewLogTable[100], newRow);

    // The standard layers of the field and their agreement counts.
    const int jc = f.LayerCorr.JcResultIndex;
    ASSERT_EQ(names[static_cast<std::size_t>(jc)], "JCJC");
    for (const char* layer : {"JCJC", "S37", "G11", "G120", "G23"}) {
        const int e = Entry(layer);
        ASSERT_GE(e, 0) << layer;
        const int agreements = f.LayerCorr.AgreementCounts[static_cast<std::size_t>(e)];
        const std::string line = "bzckdjs   " + std::to_string(agreements);
        EXPECT_EQ(Texts("PaintBox4", 80, 12 * e + 22), std::vector<std::string>{line}) << layer;
        std::printf("  %-5s %s\n", layer, line.c_str());
    }
    // The upward count-down from JC's entry to 1, "第一个小层,请稍后" with entry 0.
    const std::vector<std::string> numbers = Texts("PaintBox2", 306, 384);
    const int total = f.ResultCount;
    std::vector<std::string> expected;
    for (int n = 1; n <= total; ++n) expected.push_back(std::to_string(n));
    for (int n = jc; n >= 1; --n) expected.push_back(std::to_string(n));
    for (int n = jc + 2; n <= total; ++n) expected.push_back(std::to_string(n));
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(Texts("PaintBox2", 230, 434),
              (std::vector<std::string>{"正在处理最后一个小层,请稍后", "第一个小层,请稍后", "正在处理最后一个小层,请稍后",
                                        "全部处理完成               请核查"}));

    // The vote's fill: each filled entry took its unit's label and a voted top.
    const int j0 = jc;
    std::printf("filled by the vote:");
    for (const int e : f.LayerCorr.UnitFilledEntries) {
        EXPECT_EQ(f.ResultNames[static_cast<std::size_t>(e)],
                  f.NeighbourPicking.VotedUnitNames[static_cast<std::size_t>(e - j0)]);
        const float d = f.ResultNewDepths[static_cast<std::size_t>(e + 1)];
        EXPECT_GT(d, 100.0f);
        std::printf(" %s %.1f (model %.2f)", f.ResultNames[static_cast<std::size_t>(e)].c_str(), static_cast<double>(d),
                    Truth(kNew, f.ResultNames[static_cast<std::size_t>(e)]));
    }
    std::printf("\n");
    const TAccuracy standard = Accuracy(kNew, standardFirst);

    ClearPanes();
    f.N14Click();
    const std::vector<float> smallLayer = Depths();
    ASSERT_EQ(smallLayer.size(), standardFirst.size());
    const TAccuracy small = Accuracy(kNew, smallLayer);
    std::printf("%-6s %9s %9s %9s %9s\n", "layer", "model", "N25Click", "N14Click", "old");
    for (std::size_t e = 0; e < names.size(); ++e)
        std::printf("%-6s %9.2f %9.1f %9.1f %9.2f\n", names[e].c_str(), Truth(kNew, names[e]),
                    static_cast<double>(standardFirst[e]), static_cast<double>(smallLayer[e]),
                    static_cast<double>(f.ResultOldDepths[e]));
    Report("N25Click N8-3-22 -> N8-3-23", standard, standardFirst.size());
    Report("N14Click N8-3-22 -> N8-3-23", small, smallLayer.size());
    EXPECT_LT(standard.median, 0.5);
    EXPECT_GT(standard.within, 0.7);
}

// JC's stretch of the old well replaced by unrelated curves: no place of the new well looks
// like it, JC is lost, and N25Click gives N14Click's result.
TEST_F(StandardLayerField, JcLostGivesTheSmallLayerCorrelation) {
    LoadPair(kOld, kNew);
    const float jcTop = f.OldLayerTops[Boundary("JCJC")][0];
    for (int r = 0; r < f.OldSampleCount; ++r) {
        if (std::fabs(f.OldLogTable[r][0] - jcTop) > 6.0f) continue;
        for (std::size_t c = 1; c < f.OldLogTable[r].size(); ++c)
            f.OldLogTable[r][c] = 10.0f + 5.0f * std::sin(0.37f * static_cast<float>(r) * static_cast<float>(c));
    }
    for (const auto path : TResultFiles::kPaths) std::filesystem::remove(rtl::HostPath(std::string(path)));
    const int layerIndex = f.CurrentLayerIndex;
    f.N25Click();
    const int jc = Entry("JCJC");
    ASSERT_GE(jc, 0);
    std::printf("JCJC decided at %.1f (%d agreeing pairs)\n", static_cast<double>(f.LayerCorr.JcNewDepth),
                f.LayerCorr.AgreementCounts[static_cast<std::size_t>(jc)]);
    const std::vector<float> fallback = Depths();
    std::vector<std::string> files;
    for (const auto path : TResultFiles::kPaths) files.push_back(FileText(std::string(path)));
    ASSERT_FALSE(files[0].empty());
    std::fill(f.ResultNewDepths.begin() + 1, f.ResultNewDepths.begin() + 301, 0.0f);
    f.CurrentLayerIndex = layerIndex;
    f.N14Click();
    EXPECT_EQ(Depths(), fallback);
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(FileText(std::string(TResultFiles::kPaths[i])), files[i]) << TResultFiles::kPaths[i];
}

TEST_F(StandardLayerField, JcLastOrFirst) {
    LoadPair(kOld, kNew);
    const int jcBoundary = Boundary("JCJC");
    ASSERT_GT(jcBoundary, 0);
    const int layers = f.OldLayerCount;

    // JC the last listed layer: the downward pass decides nothing but still closes.
    f.OldLayerCount = jcBoundary + 2;
    ClearPanes();
    f.N25Click();
    EXPECT_EQ(f.ResultCount, f.LayerCorr.JcResultIndex + 1);
    EXPECT_EQ(f.ResultNames[static_cast<std::size_t>(f.ResultCount - 1)], "JCJC");
    EXPECT_EQ(Texts("PaintBox2", 230, 434).back(), "全部处理完成               请核查");

    // JC the first: the boundaries above it at 20 m or less are not listed; nothing above.
    f.OldLayerCount = layers;
    for (int i = 0; i < jcBoundary; ++i) f.OldLayerTops[i][0] = 15.0f;
    ClearPanes();
    f.N25Click();
    EXPECT_EQ(f.LayerCorr.JcResultIndex, 0);
    EXPECT_EQ(f.ResultNames[0], "JCJC");
    const std::vector<std::string> notes = Texts("PaintBox2", 230, 434);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "第一个小层,请稍后"), 0);
    EXPECT_EQ(f.ResultCount, static_cast<int>(ListedLayerBoundaries(f).size()));
}

// No layer named JC or JCJC: the small-layer correlation runs, as N14Click alone.
TEST_F(StandardLayerField, NoJcListedRunsTheSmallLayerCorrelation) {
    LoadPair(kOld, kNew);
    f.OldLayerNames[static_cast<std::size_t>(Boundary("JCJC"))] = "JCX";
    f.N25Click();
    const std::vector<float> depths = Depths();
    ASSERT_EQ(depths.size(), ListedLayerBoundaries(f).size());
    f.N14Click();
    EXPECT_EQ(Depths(), depths);
}

// The hand-over on a bare window: PriorUnitTops from JC down; a unit table path of five
// characters or fewer means no unit table, so no picking and no fill.
TEST(StandardLayerHandOver, NoPickingWithoutAUnitTable) {
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    const std::vector<std::string> names{"S13", "JC", "S21", "S22", "S23"};
    const std::vector<float> depths{990, 1000, 0, 1020, 1030};
    for (std::size_t e = 0; e < names.size(); ++e) {
        f.ResultNames[e] = names[e];
        f.ResultNewDepths[e + 1] = depths[e];
    }
    f.ResultNewDepths[6] = 1040;  // past the run's entries
    f.ResultCount = 5;
    f.NeighbourPicking.VotedUnitTops.fill(1234.0f);
    f.NeighbourPicking.PriorUnitTops.fill(7.0f);
    f.UnitTablePath = "D:\\ab";
    ASSERT_EQ(f.UnitTablePath.size(), 5u);
    HandOverToUnitPicking(f);
    const std::vector<float> prior{1000, 0, 1020, 1030, 0};
    for (std::size_t m = 0; m < prior.size(); ++m) EXPECT_FLOAT_EQ(f.NeighbourPicking.PriorUnitTops[m], prior[m]) << m;
    EXPECT_FLOAT_EQ(f.NeighbourPicking.PriorUnitTops[199], 7.0f);
    EXPECT_FLOAT_EQ(f.NeighbourPicking.VotedUnitTops[0], 1234.0f);
    EXPECT_TRUE(f.LayerCorr.UnitFilledEntries.empty());
    EXPECT_EQ(f.ResultNames[2], "S21");
}

}  // namespace
}  // namespace layercorr::testing
