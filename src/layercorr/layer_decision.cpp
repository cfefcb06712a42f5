/*
 * Reduces a layer's curve candidates to one new depth in three stages. Each measure first takes
 * the candidate that fits the layer's thickness below a reference entry, then a measure still
 * empty may take a pair of agreeing curves, and last the measures are compared in pairs. The
 * caller supplies the tie-break between two depths. Entries above must be decided first, because
 * their new depths set the reference.
 */
#include "layercorr/layer_decision.h"

#include <algorithm>
#include <cmath>

namespace layercorr {

namespace {

constexpr float kStartBest = 9999.0f;
constexpr float kUpperMargin = 0.7f, kLowerMargin = 0.6f;
constexpr float kCurvesAgree = 0.4f;    // two curves of one measure
constexpr float kMeasuresAgree = 0.42f; // two measures, and the thickness misfit of rules 2 and 3
constexpr int kWalkLimit = 19;
constexpr int kMaxAgreeingPairs = 4;
// The order matters: from entry 3 on the first pair that decides ends the search, while for
// entries 0 to 2 a later pair replaces an earlier one.
constexpr std::array<std::array<int, 2>, 6> kMeasurePairs{{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};

// Reading outside the list gives 0, which counts as lost, so callers need no bounds checks of
// their own.
float At(std::span<const float> values, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)] : 0.0f;
}

}  // namespace

float TResultList::OldDepth(int entry) const { return At(oldDepths, entry); }
// Without the sign test, entry -1 would read slot 0 instead of standing for the top.
float TResultList::NewDepth(int entry) const { return entry < 0 ? 0.0f : At(newDepths, entry + 1); }

// Counts the lost entries to step over. For entry 5 going up with 4 and 3 lost and 2 found, steps
// grows from 1 to 3 and the result is 2.
int ReferenceEntry(const TResultList& list, int entry, int direction, int limit) {
    int steps = 1;
    const bool walk = direction > 0 || entry >= 3;
    if (walk && list.Lost(entry + direction)) {
        for (int j = 1; j <= limit; ++j) {
            const int e = entry + direction * j;
            if (list.Found(e)) break;
            if (list.Lost(e)) ++steps;
        }
    }
    const int reference = entry + direction * steps;
    return reference < 0 ? -1 : reference;
}

bool IsHighValueLayer(std::string_view name, std::span<const std::string_view> highValueLayers) {
    return std::find(highValueLayers.begin(), highValueLayers.end(), name) != highValueLayers.end();
}

float ChooseByCurveValue(const TRmnProfile& profile, bool highValue, float first, float second) {
    bool hasFirst = false, hasSecond = false;
    float firstValue = 0, secondValue = 0;
    const std::size_t rows = std::min(profile.depth.size(), profile.rmn.size());
    for (std::size_t r = 0; r < rows; ++r) {
        if (std::fabs(profile.depth[r] - first) < 0.03f) {
            firstValue = profile.rmn[r];
            hasFirst = true;
        }
        if (std::fabs(profile.depth[r] - second) < 0.03f) {
            secondValue = profile.rmn[r];
            hasSecond = true;
        }
    }
    if (hasFirst != hasSecond) return hasFirst ? first : second;
    if (!hasFirst) return second;
    const bool firstWins = highValue ? firstValue > secondValue : firstValue < secondValue;
    return firstWins ? first : second;
}

TDecision CombineMeasures(const TResultList& list, int c, const TCandidates& candidates, bool highValue,
                          const TChooser& choose) {
    TDecision out;
    // For a high-value layer a candidate must exceed 0, otherwise it must stay below 9999.
    const float startValue = highValue ? 0.0f : kStartBest;
    std::array<float, 4> runningValue, leastDistance;
    runningValue.fill(startValue);
    leastDistance.fill(kStartBest);

    const int r = ReferenceEntry(list, c, -1, kWalkLimit);
    const float oldDepth = list.OldDepth(c);
    const float thickness = oldDepth - list.OldDepth(r);
    const float reference = list.NewDepth(r);
    // A thickness of 2.0 below a reference at 1000 admits depths between 1001.4 and 1002.7, both
    // ends excluded.
    out.upper = thickness + kUpperMargin;
    out.lower = thickness - kLowerMargin;
    auto& measure = out.measureDepths;
    auto withinBounds = [&](float d) { return d > reference && out.lower < d - reference && d - reference < out.upper; };

    // One depth per measure from its six curves.
    for (int k = 1; k <= 6; ++k) {
        // From entry 1 on the value test starts afresh with each curve, so the distance decides;
        // for entry 0 a later curve must be better in both value and distance.
        if (c >= 1) runningValue.fill(startValue);
        for (int m = 0; m < 4; ++m) {
            const float d = candidates.depth[m][k], v = candidates.value[m][k];
            const bool valueOk = highValue ? v > runningValue[m] : v < runningValue[m];
            // Entries 0 and 1 are measured against their old depth, later ones by how far the new
            // thickness departs from the old.
            const float distance = c >= 2 ? std::fabs(thickness - (d - reference)) : std::fabs(oldDepth - d);
            const bool placeOk = c == 0 ? d > 0.0f : withinBounds(d);
            if (valueOk && distance < leastDistance[m] && placeOk) {
                measure[m] = d;
                leastDistance[m] = distance;
                runningValue[m] = v;
            }
        }
    }
    // Two agreeing curves for a measure still without a depth.
    for (int m = 0; m < 4; ++m) {
        // A negative depth marks a measure that the first stage left empty.
        if (measure[m] >= 0.0f) continue;
        float least = kStartBest;
        int k1Best = 0, k2Best = 0;
        for (int k1 = 1; k1 <= 5; ++k1)
            for (int k2 = k1 + 1; k2 <= 6; ++k2) {
                const float d1 = candidates.depth[m][k1], d2 = candidates.depth[m][k2];
                // Only the second curve's depth is scored; on equal misfits the earlier pair
                // stays.
                const float misfit = std::fabs(thickness - (d2 - reference));
                if (misfit < least && std::fabs(d1 - d2) < kCurvesAgree && d1 > reference && d2 > reference) {
                    least = misfit;
                    k1Best = k1;
                    k2Best = k2;
                }
            }
        if (k1Best > 0) measure[m] = choose(candidates.depth[m][k1Best], candidates.depth[m][k2Best]);
    }
    // Across the measures.
    int accepted = 0;
    for (const auto& [a, b] : kMeasurePairs) {
        const float da = measure[a], db = measure[b];
        // The depth test keeps two empty measures, both -1, from counting as agreement.
        const bool agree = std::fabs(da - db) < kMeasuresAgree && da > kFoundDepth;
        if (c <= 2) {
            // If all four measures agree, the first four pairs are accepted and the fourth,
            // measures 1 and 2, sets the depth.
            if (agree && accepted < kMaxAgreeingPairs) {
                out.chosen = choose(da, db);
                out.matched = true;
                ++accepted;
            }
            continue;
        }
        const float misfitA = std::fabs(thickness - (da - reference));
        const float misfitB = std::fabs(thickness - (db - reference));
        if (agree && misfitA < out.upper) out.chosen = choose(da, db);
        else if (misfitA < kMeasuresAgree) out.chosen = da;
        else if (misfitB < kMeasuresAgree) out.chosen = db;
        else continue;
        out.matched = true;
        break;
    }
    const float n = out.chosen;
    if (n > kFoundDepth) out.matched = true;
    // Entry 0 also counts as following a lost entry, since the top has new depth 0; its bounds
    // then lie around its own old depth.
    out.placedAfterLost = list.Lost(c - 1) && n > kFoundDepth && withinBounds(n);
    return out;
}

}  // namespace layercorr
