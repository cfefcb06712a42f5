// The planned walk: the form's state around the walk that notes the runs.
#include "unitcorr/planned_walk.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/form1_data.h"
#include "unitcorr/kernel_plan.h"

namespace {

// What a walk may change of the form, put back after the walk that notes the runs. The window
// files the walk read stay read.
class TWalkState {
public:
    explicit TWalkState(TForm1Data& f)
        : f_(f),
          match_(WithoutFiles(f)),
          window_(f.ReferenceWindow.data(), f.ReferenceWindow.data() + TForm1Data::WindowRows),
          candidate_(f.CandidateTops),
          accepted_(f.AcceptedTops),
          final_(f.FinalTops),
          old_(f.OldTopsCopy),
          counts_(f.CandidateCounts),
          ints_(f.WindowRowCount, f.CurveCount, f.CurrentLayerIndex, f.MatchFlag, f.ReSearchFlag, f.ReSearchIndex,
                f.LayerKind, f.NewLayerCount),
          names_(f.CurrentUnitName, f.KernelUnitName) {}

    void Restore() {
        unitcorr::TReferenceFileCache files = std::move(f_.UnitMatch.ReferenceFiles);
        f_.UnitMatch = match_;
        f_.UnitMatch.ReferenceFiles = std::move(files);
        std::copy(window_.begin(), window_.end(), f_.ReferenceWindow.data());
        f_.CandidateTops = candidate_;
        f_.AcceptedTops = accepted_;
        f_.FinalTops = final_;
        f_.OldTopsCopy = old_;
        f_.CandidateCounts = counts_;
        std::tie(f_.WindowRowCount, f_.CurveCount, f_.CurrentLayerIndex, f_.MatchFlag, f_.ReSearchFlag, f_.ReSearchIndex,
                 f_.LayerKind, f_.NewLayerCount) = ints_;
        std::tie(f_.CurrentUnitName, f_.KernelUnitName) = names_;
    }

private:
    // A copy of the match state with an empty file cache; the form's own cache stays in place.
    static unitcorr::TUnitMatchState WithoutFiles(TForm1Data& f) {
        unitcorr::TReferenceFileCache files = std::move(f.UnitMatch.ReferenceFiles);
        f.UnitMatch.ReferenceFiles = unitcorr::TReferenceFileCache();
        unitcorr::TUnitMatchState copy = f.UnitMatch;
        f.UnitMatch.ReferenceFiles = std::move(files);
        return copy;
    }

    TForm1Data& f_;
    unitcorr::TUnitMatchState match_;
    std::vector<TForm1Data::WindowTable::Row> window_;
    std::array<float, TForm1Data::UnitCapacity> candidate_, accepted_, final_, old_;
    std::array<int, 16> counts_;
    std::tuple<int, int, int, int, int, int, int, int> ints_;
    std::tuple<std::string, std::string> names_;
};

// Ends the plan however the walk proper ends.
struct TPlanEnd {
    ~TPlanEnd() { unitcorr::EndPlan(); }
};

}  // namespace

void RunPlannedWalk(TForm1Data& f, rtl::FunctionRef<void()> walk) {
    RunPlannedWalk(f, walk, [] {});
}

void RunPlannedWalk(TForm1Data& f, rtl::FunctionRef<void()> walk, rtl::FunctionRef<void()> beforeWalk) {
    if (!unitcorr::StartNoting()) {
        beforeWalk();
        return walk();
    }
    const TPlanEnd end;
    {
        TWalkState state(f);
        // A walk without measures may fail where the real one would not; it then notes less.
        try {
            walk();
        } catch (...) {
        }
        state.Restore();
    }
    unitcorr::SweepNoted();
    beforeWalk();
    walk();
}
