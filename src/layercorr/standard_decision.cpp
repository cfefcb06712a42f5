#include "layercorr/standard_decision.h"

#include <cmath>

namespace layercorr {

namespace {

constexpr float kStartBest = 9999.0f;
constexpr float kCurvesAgree = 0.4f;
constexpr float kMeasuresAgree = 0.42f;
constexpr float kUpwardSlack = 1.0f;  // beyond the old thickness, for a layer that is not high-value
constexpr int kWalkAbove = 19, kWalkBelow = 5;
constexpr int kMaxAgreeingPairs = 4;
constexpr std::array<std::array<int, 2>, 6> kMeasurePairs{{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};

// The side of the reference a candidate must lie on, and the thickness misfit of a pair.
struct TSideRules {
    float oldTop = 0, oldReference = 0, newReference = 0;
    bool below = true;  // candidates deeper than the reference (main pass), else shallower

    bool OnSide(float d) const { return below ? d > newReference : d < newReference; }
    float Misfit(float d) const {
        return below ? std::fabs((oldTop - oldReference) - (d - newReference))
                     : std::fabs(std::fabs(oldTop - oldReference) - std::fabs(d - newReference));
    }
};

// Step one: per measure the candidate nearest the old top, `accept` deciding its place.
template <typename Accept>
void NearestCandidates(const TCandidates& candidates, float oldTop, bool highValue, Accept accept,
                       std::array<float, 4>& proposals) {
    std::array<float, 4> distance, value;
    distance.fill(kStartBest);
    value.fill(highValue ? 0.0f : kStartBest);
    for (int k = 1; k <= 6; ++k)
        for (int m = 0; m < 4; ++m) {
            const float d = candidates.depth[m][k], v = candidates.value[m][k];
            const bool valueOk = highValue ? v > value[m] : v < value[m];
            if (std::fabs(oldTop - d) < distance[m] && accept(d) && valueOk) {
                distance[m] = std::fabs(oldTop - d);
                proposals[m] = d;
                value[m] = v;
            }
        }
}

// Step two: a measure still without a proposal takes the tie-break of its two agreeing curves
// whose thickness fits best.
void PairProposals(const TCandidates& candidates, const TSideRules& side, const TChooser& choose,
                   std::array<float, 4>& proposals) {
    for (int m = 0; m < 4; ++m) {
        if (proposals[m] >= 0.0f) continue;
        const auto& d = candidates.depth[m];
        float bound = kStartBest;
        int first = 0, second = 0;
        for (int a = 1; a <= 5; ++a)
            for (int b = a + 1; b <= 6; ++b) {
                const float misfit = side.Misfit(d[b]);
                if (misfit < bound && std::fabs(d[a] - d[b]) < kCurvesAgree && side.OnSide(d[a]) && side.OnSide(d[b])) {
                    bound = misfit;
                    first = a;
                    second = b;
                }
            }
        if (first > 0) proposals[m] = choose(d[first], d[second]);
    }
}

// Step three: the first proposal of the last of at most four agreeing pairs.
void Agreement(TStandardDecision& out) {
    const auto& p = out.proposals;
    for (const auto& [a, b] : kMeasurePairs)
        if (std::fabs(p[a] - p[b]) < kMeasuresAgree && out.agreements < kMaxAgreeingPairs && p[a] > kFoundDepth) {
            out.chosen = p[a];
            ++out.agreements;
        }
}

}  // namespace

TStandardDecision DecideStandardLayer(const TResultList& list, int entry, const TCandidates& candidates,
                                      bool highValue, const TChooser& choose) {
    TStandardDecision out;
    const int r = ReferenceEntry(list, entry, -1, kWalkAbove);
    const TSideRules side{list.OldDepth(entry), list.OldDepth(r), list.NewDepth(r), true};
    NearestCandidates(candidates, side.oldTop, highValue, [&](float d) { return side.OnSide(d); }, out.proposals);
    PairProposals(candidates, side, choose, out.proposals);
    Agreement(out);
    return out;
}

TStandardDecision DecideLayerAboveJc(const TResultList& list, int entry, const TCandidates& candidates,
                                     bool highValue, const TChooser& choose) {
    TStandardDecision out;
    const int s = ReferenceEntry(list, entry, +1, kWalkBelow);
    const TSideRules side{list.OldDepth(entry), list.OldDepth(s), list.NewDepth(s), false};
    const float reach = std::fabs(side.oldReference - side.oldTop) + kUpwardSlack;
    NearestCandidates(
        candidates, side.oldTop, highValue,
        [&](float d) {
            return highValue ? d < side.newReference
                             : d <= side.newReference && std::fabs(side.newReference - d) < reach;
        },
        out.proposals);
    PairProposals(candidates, side, choose, out.proposals);
    Agreement(out);
    return out;
}

}  // namespace layercorr
