// The small-layer correlation end to end on the sample field, through the program's commands:
// two wells of a row loaded as old wells with their small layers (their windows enter the layer
// database), a third as the old well, a fourth as the new one, then N14Click; each layer's
// depth against the model's top, with and without the database, and N16Click's table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "app/main_window.h"
#include "field/model.h"
#include "field/output.h"
#include "field/small_layer_tables.h"
#include "layercorr/field_suite.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/paths.h"
#include "support/python.h"
#include "support/temp_drives.h"

namespace layercorr::testing {
namespace {

struct Outcome {
    std::vector<float> depths;  // per entry, as ResultNewDepths holds them
    int lost = 0, rescanned = 0;
    double median = 0, worst = 0, within = 0;
    std::string worstLayer, lostLayers;
};

class SampleFieldCorrelation : public FieldSuite {
protected:

    void LoadOld(const char* name) {
        dialogs.QueueOpen(rtl::HostPath(std::string(field::kBatchCurveFolder) + name + ".la"));
        f.LA1Click();
        dialogs.QueueOpen(rtl::HostPath(field::SmallLayerTablePath(Well(name))));
        f.N7Click();
    }
    void LoadNew(const char* name) {
        dialogs.QueueOpen(rtl::HostPath(std::string(field::kBatchCurveFolder) + name + ".la"));
        f.LA2Click();
    }

    // N14Click, each entry's depth against the new well's model top of its unit.
    Outcome Correlate(const char* newWell) {
        for (const char* box : {"PaintBox2", "PaintBox4"}) window.PaintBox(box).Recording().Clear();
        f.N14Click();
        std::map<std::pair<int, int>, int> scans;  // (pane, y) -> result rows drawn there
        for (int pane = 0; pane < 2; ++pane)
            for (const auto& c : window.PaintBox(pane ? "PaintBox4" : "PaintBox2").Recording().Calls())
                if (c.X1 == 80) ++scans[{pane, c.Y1}];
        Outcome o;
        std::vector<double> errors;
        const field::Well& w = Well(newWell);
        for (int e = 0; e < f.ResultCount; ++e) {
            const float d = f.ResultNewDepths[static_cast<std::size_t>(e + 1)];
            o.depths.push_back(d);
            if (scans[{e < 56 ? 0 : 1, 12 * (e < 56 ? e : e - 56)}] > 1) ++o.rescanned;
            const std::string& name = f.ResultNames[static_cast<std::size_t>(e)];
            if (d < 20.0f) {
                ++o.lost;
                o.lostLayers += " " + name;
                continue;
            }
            const double error = std::fabs(d - w.tops[static_cast<std::size_t>(Field().FindUnit(name))]);
            if (errors.empty() || error > *std::max_element(errors.begin(), errors.end())) o.worstLayer = name;
            errors.push_back(error);
        }
        std::sort(errors.begin(), errors.end());
        if (!errors.empty()) {
            o.median = errors[errors.size() / 2];
            o.worst = errors.back();
        }
        o.within = static_cast<double>(std::count_if(errors.begin(), errors.end(), [](double x) { return x <= 0.5; })) /
                   std::max(f.ResultCount, 1);
        return o;
    }
    // The old wells loaded in order (each exports its windows), then the new one, then N14Click.
    Outcome Run(std::initializer_list<const char*> oldWells, const char* newWell, const char* what) {
        for (const char* name : oldWells) LoadOld(name);
        LoadNew(newWell);
        const Outcome o = Correlate(newWell);
        Report(what, o, f.ResultCount);
        return o;
    }
    static void Report(const char* what, const Outcome& o, int entries) {
        std::printf("%s, %d layers: median error %.2f m, worst %.2f m (%s), within 0.5 m %.0f%%, lost %d (%s), "
                    "rescanned %d\n",
                    what, entries, o.median, o.worst, o.worstLayer.c_str(), 100 * o.within, o.lost,
                    o.lostLayers.empty() ? "" : o.lostLayers.c_str() + 1, o.rescanned);
    }
    // The database's small-layer branch moved aside (or back).
    void HideDatabase(bool hide) {
        const auto branch = drives_->Root() / "d" / "Tessmark" / "测井数据及分层数据库" / "小层数据库";
        const auto aside = drives_->Root() / "d" / "aside";
        hide ? std::filesystem::rename(branch, aside) : std::filesystem::rename(aside, branch);
    }
    std::string Changes(const Outcome& with, const Outcome& without, const char* newWell) {
        std::string out;
        const field::Well& w = Well(newWell);
        for (std::size_t e = 0; e < with.depths.size(); ++e) {
            if (with.depths[e] == without.depths[e]) continue;
            const double top = w.tops[static_cast<std::size_t>(Field().FindUnit(f.ResultNames[e]))];
            char line[160];
            std::snprintf(line, sizeof line, "  %s: %.1f -> %.1f (model %.2f)\n", f.ResultNames[e].c_str(),
                          static_cast<double>(without.depths[e]), static_cast<double>(with.depths[e]), top);
            out += line;
        }
        return out;
    }

};

TEST_F(SampleFieldCorrelation, RowNeighboursThenTheOldWellThenN14Click) {
    const Outcome with = Run({"N8-3-21", "N8-3-25", "N8-3-22"}, "N8-3-23", "N8-3-22 -> N8-3-23 with the database");
    // Every unit: the table's last record, the base, closes the deepest layer.
    EXPECT_EQ(f.ResultCount, f.OldLayerCount - 1);
    EXPECT_EQ(f.ResultCount, static_cast<int>(Field().units.size()));
    EXPECT_LT(with.median, 0.5);
    EXPECT_GT(with.within, 0.8);

    // Saved as a small-layer table: every name with its found depth.
    const std::string saved = drives_->Host("d/out/N8-3-23.dbf").string();
    dialogs.QueueSave(saved);
    f.N16Click();
    const testsupport::DbfreadDump table = testsupport::DumpWithDbfread(saved);
    ASSERT_EQ(table.exitCode, 0) << table.output;
    ASSERT_EQ(table.rows.size(), static_cast<std::size_t>(f.ResultCount));
    for (int e = 0; e < f.ResultCount; ++e) {
        EXPECT_EQ(table.rows[static_cast<std::size_t>(e)][0], f.ResultNames[static_cast<std::size_t>(e)]);
        EXPECT_DOUBLE_EQ(std::stod(table.rows[static_cast<std::size_t>(e)][1]),
                         std::stod(rtl::FormatFloat("0.0", f.ResultNewDepths[static_cast<std::size_t>(e + 1)])));
    }

    HideDatabase(true);
    const Outcome without = Correlate("N8-3-23");
    HideDatabase(false);
    Report("N8-3-22 -> N8-3-23 without it", without, f.ResultCount);
    std::printf("what the retry changed:\n%s", Changes(with, without, "N8-3-23").c_str());
}

// S23 is thin in N8-3-23 and absent in N8-3-24.
TEST_F(SampleFieldCorrelation, PairAcrossThePinchOut) {
    ASSERT_EQ(Field().pinchOut.lastWellWithUnit, "N8-3-23");
    ASSERT_EQ(Field().pinchOut.firstWellWithout, "N8-3-24");
    const Outcome o = Run({"N8-3-21", "N8-3-22", "N8-3-23"}, "N8-3-24", "N8-3-23 -> N8-3-24 with the database");
    EXPECT_EQ(f.ResultCount, static_cast<int>(Field().units.size()));  // S23 too, from the old well
    const field::Well& w = Well("N8-3-24");
    for (int e = 0; e < f.ResultCount; ++e) {
        const std::string& name = f.ResultNames[static_cast<std::size_t>(e)];
        if (name != "S22" && name != "S23" && name != "S24") continue;
        std::printf("  %s: old %.2f, found %.1f, model %.2f\n", name.c_str(),
                    static_cast<double>(f.ResultOldDepths[static_cast<std::size_t>(e)]),
                    static_cast<double>(f.ResultNewDepths[static_cast<std::size_t>(e + 1)]),
                    w.tops[static_cast<std::size_t>(Field().FindUnit(name))]);
    }
    EXPECT_LT(o.median, 0.5);
}

}  // namespace
}  // namespace layercorr::testing
