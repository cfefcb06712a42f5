// MatchMarkerUnitsFirstPass: every unit's window frame, and the six marker units (and
// the first unit) matched over the whole new well on four curves.
#include <algorithm>
#include <cmath>

#include "app/form1_data.h"
#include "unitcorr/kernel_frame.h"
#include "unitcorr/planned_walk.h"
#include "unitcorr/unit_matching.h"

namespace {

constexpr float kShallowestTop = 20.0f;  // units at or above it get no frame and no match
constexpr float kPlausibleTop = 100.0f;

// The frame of unit i with old top t; cleared when its windows would not fit.
void SetWindowFrame(TForm1Data& f, int i, float t) {
    auto& s = f.UnitMatch;
    const auto u = static_cast<std::size_t>(i);
    const int n = f.OldLayerCount;
    if (i == 0 || f.OldLayerNames[u] == "S11") {
        s.UnitWindowTop[u] = t - f.UnitWindowAbove;
        s.UnitMarginAbove[u] = f.UnitWindowAbove;
    } else {
        s.UnitWindowTop[u] = f.OldLayerTops[u - 1][0];
        s.UnitMarginAbove[u] = t - f.OldLayerTops[u - 1][0];
    }
    if (i == n - 1 || i == 0) {
        s.UnitWindowBottom[u] = t + f.UnitWindowBelow;
        s.UnitMarginBelow[u] = f.UnitWindowBelow;
    } else {
        s.UnitWindowBottom[u] = f.OldLayerTops[u + 1][0];
        s.UnitMarginBelow[u] = f.OldLayerTops[u + 1][0] - t;
    }
    const float oldRows = (s.UnitWindowBottom[u] - s.UnitWindowTop[u]) / f.OldDepthStep;
    const float newRows = (s.UnitMarginAbove[u] + s.UnitMarginBelow[u]) / f.NewDepthStep;
    const auto fits = [](float rows) { return rows >= 2.0f && rows < unitcorr::kMaxFrameRows + 1; };
    s.ReferenceSampleCount[u] = fits(oldRows) ? static_cast<int>(oldRows) : 0;
    s.UnitSpanRows[u] = fits(newRows) ? static_cast<int>(newRows) : 0;
}

void ClearWindowFrame(unitcorr::TUnitMatchState& s, int i) {
    const auto u = static_cast<std::size_t>(i);
    s.UnitWindowTop[u] = s.UnitWindowBottom[u] = s.UnitMarginAbove[u] = s.UnitMarginBelow[u] = 0;
    s.ReferenceSampleCount[u] = s.UnitSpanRows[u] = 0;
}

// The four-curve match of unit i: the column result nearest the old top becomes its top, and
// alt the first member of the last pair of results that agree.
void MatchOnFourCurves(TForm1Data& f, int i, float& bestDistance, float& chosen, float& alt) {
    auto& s = f.UnitMatch;
    const auto u = static_cast<std::size_t>(i);
    static constexpr std::array<int, 4> kColumns = {5, 1, 2, 4};  // MSFL, RMN, RLLD, HAC
    unitcorr::TColumnResults r{};
    for (std::size_t k = 0; k < kColumns.size(); ++k) {
        s.KernelColumn = kColumns[k];
        f.KernelUnitName = f.OldLayerNames[u];
        f.MarkerKernel();
        r[k] = f.CandidateTops[u];
        if (std::fabs(f.OldTopsCopy[u] - r[k]) < bestDistance) {
            bestDistance = std::fabs(f.OldTopsCopy[u] - r[k]);
            chosen = r[k];
        }
    }
    s.KernelColumn = 5;
    f.CandidateTops[u] = f.AcceptedTops[u] = chosen;
    unitcorr::LastAgreeingPair(r, s.AgreementWindow, alt);
}

}  // namespace

void MatchMarkerUnitsFirstPass(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int n = std::min(f.OldLayerCount, unitcorr::kUnitEntries);
    std::array<float, unitcorr::kUnitEntries> alt{};
    auto& ct = f.CandidateTops;
    auto& a = f.AcceptedTops;
    const auto& o = f.OldTopsCopy;
    // The spacing rule: alternatives replace this marker's top (and, from the JC block, the
    // S11 marker's) when they keep the old distance to the marker p better.
    const auto spacing = [&](int p, int self, bool alsoAbove) {
        const auto pu = static_cast<std::size_t>(p), su = static_cast<std::size_t>(self);
        if (unitcorr::AlternativesKeepSpacing(o[su], o[pu], a[su], a[pu], alt[su], alt[pu])) {
            ct[su] = a[su] = alt[su];
            if (alsoAbove) ct[pu] = a[pu] = alt[pu];
        }
    };
    // No unit's runs depend on another's results: the whole pass is swept ahead.
    RunPlannedWalk(f, [&] {
    alt.fill(0.0f);
    for (int i = 0; i < n; ++i) {
        const auto u = static_cast<std::size_t>(i);
        f.CurrentLayerIndex = i;
        float bestDistance = 999999.0f, chosen = 0;
        s.MarkerChoice = 0;
        s.DatabaseWindowFlag = 0;
        const float t = f.OldLayerTops[u][0];
        if (!(t > kShallowestTop)) {
            ClearWindowFrame(s, i);
            continue;
        }
        SetWindowFrame(f, i, t);
        if (!unitcorr::HasWindowFrame(s, i)) {
            ClearWindowFrame(s, i);
            continue;
        }
        f.MatchFlag = 0;
        const std::string& label = f.OldLayerNames[u];
        if (i == 0 || label == "S11") {
            s.S11Index = i;
            MatchOnFourCurves(f, i, bestDistance, chosen, alt[u]);
            if (chosen < kPlausibleTop && alt[u] > kPlausibleTop) ct[u] = a[u] = alt[u];
        }
        if (label == "JC" || label == "JCJC") {
            s.JcIndex = i;
            MatchOnFourCurves(f, i, bestDistance, chosen, alt[u]);
            spacing(s.S11Index, i, true);
        }
        // The markers below JC, each against the one above it in this list.
        const struct {
            const char* label;
            int* index;
            const int* above;
        } lower[] = {{"S37", &s.S37Index, &s.JcIndex},
                     {"P27a", &s.P27aIndex, &s.S37Index},
                     {"G110b", &s.G110bIndex, &s.P27aIndex},
                     {"G120", &s.G120Index, &s.G110bIndex}};
        for (const auto& marker : lower) {
            if (label != marker.label) continue;
            *marker.index = i;
            MatchOnFourCurves(f, i, bestDistance, chosen, alt[u]);
            spacing(*marker.above, i, false);
        }
    }
    });
}
