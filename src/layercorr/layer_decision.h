#pragma once
// The layer decision: the 24 per-curve candidates of the four measures become one depth per
// measure, then the layer's new depth (-1 when no rule decides), with the reference entry and
// the thickness bounds that the rules test.

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace layercorr {

inline constexpr float kFoundDepth = 20.0f;  // above: found; below: lost; exactly: neither

// The small-layer result list: entry e's old depth at e, its new depth at e + 1. An entry
// outside the list (below 0 the top) has old and new depth 0.
struct TResultList {
    std::span<const std::string> names;
    std::span<const float> oldDepths;
    std::span<const float> newDepths;

    float OldDepth(int entry) const;
    float NewDepth(int entry) const;
    bool Lost(int entry) const { return NewDepth(entry) < kFoundDepth; }
    bool Found(int entry) const { return NewDepth(entry) > kFoundDepth; }
};

// The reference entry of `entry`: its neighbour in `direction` (-1 above, +1 below), or, when
// that one is lost, the nearest found entry past at most `limit` lost ones. Above, the walk
// starts from entry 3 on only; -1 stands for the top.
int ReferenceEntry(const TResultList& list, int entry, int direction, int limit);

// The new-well rows the tie-break looks at: their depth and RMN.
struct TRmnProfile {
    std::span<const float> depth;
    std::span<const float> rmn;
};

// ChooseDepthByCurveValue: the depth whose RMN (the deepest row within 0.03 m) is higher for a
// high-value layer, lower otherwise; equal values give the second. A depth with a value beats
// one without; with neither, the second.
float ChooseByCurveValue(const TRmnProfile& profile, bool highValue, float first, float second);

bool IsHighValueLayer(std::string_view name, std::span<const std::string_view> highValueLayers);

// Measures m = 0..3: Pearson, SYTD, DS, DTGm; curves k = 1..6 (entry 0 unused).
struct TCandidates {
    std::array<std::array<float, 7>, 4> depth{};
    std::array<std::array<float, 7>, 4> value{};
};

struct TDecision {
    std::array<float, 4> measureDepths{-1, -1, -1, -1};
    float chosen = -1;
    float upper = 0, lower = 0;   // thickness bounds of the entry
    bool matched = false;         // a rule decided, or the depth is found
    bool placedAfterLost = false; // within the bounds right below a lost entry
};

using TChooser = std::function<float(float first, float second)>;

// The decision for `entry` of the list (its new depth not yet read), with the 19-entry walk.
TDecision CombineMeasures(const TResultList& list, int entry, const TCandidates& candidates, bool highValue,
                          const TChooser& choose);

}  // namespace layercorr
