// The neighbour vote on the sample field: the whole BitBtn6Click for N8-3-23 with the old well
// N8-3-22, and one neighbour's three-window pass over every unit, with the matcher that costs
// only the admitted positions against the plain full scan (their results are compared first).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "field/output.h"
#include "neighbours/field_run.h"
#include "neighbours/full_scan_matcher.h"
#include "platform/core/ui/headless.h"
#include "unitcorr/neighbour_matching.h"
#include "unitcorr/neighbour_picking.h"
#include "unitcorr/neighbour_units.h"
#include "unitcorr/neighbour_wells.h"

namespace uc = unitcorr;

namespace {

const char* const kOldWell = "N8-3-22";
const char* const kNewWell = "N8-3-23";

// Owns a fresh temporary drives root holding the sample field; the destructor deletes the whole
// tree, so nothing may use its paths afterwards.
class FieldDrives {
public:
    FieldDrives() {
        // A writable array rather than a string literal, because mkdtemp replaces the X's in
        // place.
        char pattern[] = "/tmp/stratcorr-bench-XXXXXX";
        root_ = mkdtemp(pattern);
        // The variable has to name the new root before WriteField runs, so that the field lands
        // there.
        setenv("STRATCORR_DRIVES", root_.c_str(), 1);
        field::WriteField(field::BuildField(2018));
    }
    ~FieldDrives() { std::filesystem::remove_all(root_); }

private:
    std::string root_;
};

// Built on the first call and shared by the benchmarks here, so the field is written once per
// process.
FieldDrives& Drives() {
    static FieldDrives drives;
    return drives;
}

void BM_BitBtn6Click(benchmark::State& state) {
    Drives();
    // Declared outside the loop so that the form of the last iteration is still there for the
    // counter below.
    std::unique_ptr<ui::headless::HeadlessForm<TForm1Data>> form;
    for (auto _ : state) {
        state.PauseTiming();
        // The assignment also destroys the previous iteration's form, which the paused timer
        // leaves out as well.
        form = std::make_unique<ui::headless::HeadlessForm<TForm1Data>>();  // the picking as at start-up
        state.ResumeTiming();
        neighbourtest::SetUpFieldRun(*form, kOldWell, kNewWell);
        form->BitBtn6Click();
        benchmark::DoNotOptimize(form->NeighbourPicking.VotedUnitTops);
    }
    state.counters["neighbours_counted"] = form ? form->NeighbourPicking.SucceededNeighbourCount : 0;
}
BENCHMARK(BM_BitBtn6Click)->Unit(benchmark::kMillisecond);

using TDepths = std::array<std::array<float, 3>, uc::kUnitCapacity>;
using TMatch = float (*)(uc::TNeighbourPicking& picking, float T, int b);

float PrunedMatch(uc::TNeighbourPicking& picking, float T, int b) { return uc::MatchUnitWindow(picking, T, b); }
// The full scan returns its result by value, so depth and cost are copied into the picking, where
// ThreePasses reads the cost and the next unit finds the last depth.
float FullMatch(uc::TNeighbourPicking& picking, float T, int b) {
    const neighbourtest::TFullScanResult r = neighbourtest::FullScanMatch(picking, T, b);
    picking.LastMatchedDepth = r.depth;
    picking.MatchCost = r.cost;
    return r.depth;
}

// The target and the reference of the first neighbour, loaded once, with "GR+RXO" as for it.
uc::TNeighbourPicking& LoadedPair() {
    static const std::unique_ptr<uc::TNeighbourPicking> pair = [] {
        // Calling this first creates the files to be loaded, and makes the drives outlive this
        // static pair.
        Drives();
        auto picking = std::make_unique<uc::TNeighbourPicking>();
        uc::LoadTargetWell(*picking, std::string(field::kBatchCurveFolder) + kNewWell + ".la");
        uc::LoadReferenceWell(*picking, uc::NeighbourLaPath(kOldWell));
        uc::ReadWellUnits(neighbourtest::kFieldUnitTable, kOldWell, picking->OldUnitRecord);
        // Takes its units from the picking alone, so the record must have been read before it.
        uc::SelectUnitsFromJC(*picking);
        picking->MatchControl = {"1", "GR+RXO"};
        return picking;
    }();
    return *pair;
}

// One neighbour's three passes, as the driver runs them; the costs go with the depths.
TDepths ThreePasses(uc::TNeighbourPicking& picking, TMatch match, TDepths* costs) {
    // Zero-filled, so rows from SelectedUnitCount on are equal in any two results and whole arrays
    // can be compared.
    TDepths depth{};
    const int windows[] = {30, 50, 70};
    for (int w = 0; w < 3; ++w) {
        // Each window starts without a previous match; within a pass the depth carries over from
        // unit to unit. With 20 units, the three passes make 60 matches.
        picking.LastMatchedDepth = 0;
        for (int k = 0; k < picking.SelectedUnitCount; ++k) {
            picking.MatchUnitIndex = k;
            uc::SetPriorBounds(picking, k);
            depth[k][w] = match(picking, picking.SelectedUnitTops[k], windows[w]);
            if (costs) (*costs)[k][w] = picking.MatchCost;
        }
    }
    return depth;
}

// Runs both matchers once and keeps the verdict. The comparison is exact, float by float, in
// depths and costs, with no tolerance.
bool SameResults() {
    static const bool same = [] {
        uc::TNeighbourPicking& picking = LoadedPair();
        TDepths prunedCost{}, fullCost{};
        const TDepths pruned = ThreePasses(picking, PrunedMatch, &prunedCost);
        const TDepths full = ThreePasses(picking, FullMatch, &fullCost);
        return pruned == full && prunedCost == fullCost;
    }();
    return same;
}

void ThreePassBench(benchmark::State& state, TMatch match) {
    uc::TNeighbourPicking& picking = LoadedPair();
    // Evaluated before the timed loop; a mismatch does not stop the run but shows as same_results
    // = 0.
    const bool same = SameResults();
    for (auto _ : state) benchmark::DoNotOptimize(ThreePasses(picking, match, nullptr));
    state.counters["units"] = picking.SelectedUnitCount;
    state.counters["same_results"] = same ? 1 : 0;
}

void BM_ThreePassesPruned(benchmark::State& state) { ThreePassBench(state, PrunedMatch); }
void BM_ThreePassesFullScan(benchmark::State& state) { ThreePassBench(state, FullMatch); }
BENCHMARK(BM_ThreePassesPruned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreePassesFullScan)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
