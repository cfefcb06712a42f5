/*
 * Picks one depth from the lists that the kernel runs leave, mostly by counting how many later
 * entries lie close to each entry. The functions keep no state, and a result of 0 means no pick.
 * List order decides ties and which member of an agreeing pair is returned, so callers must keep
 * it fixed.
 */
#include "unitcorr/reference_votes.h"

#include <algorithm>
#include <cmath>

namespace unitcorr {

namespace {

constexpr float kMarkerAgreement = 0.2f;

bool Plausible(float x) { return x > kPlausibleDepth; }

}  // namespace

float MostAgreedDepth(const std::vector<float>& depths, float window) {
    int best = 0;
    float result = 0;
    for (std::size_t a = 0; a + 1 < depths.size(); ++a) {
        int count = 0;
        for (std::size_t b = a + 1; b < depths.size(); ++b) {
            if (!(std::fabs(depths[a] - depths[b]) < window) || !Plausible(depths[a]) || !Plausible(depths[b])) continue;
            // Only a strictly larger count replaces the result. With 2010.00, 2010.05, 2030 and
            // 2010.08 and a window of 0.1, the first entry has two partners and gives 2010.08.
            if (++count > best) {
                best = count;
                result = depths[b];
            }
        }
    }
    return result;
}

float FallbackPick(const std::vector<float>& list, TMarkerRule rule, float anchor) {
    const int third = static_cast<int>(list.size()) / 3;
    float pick = 0;
    for (std::size_t a = 0; a + 1 < list.size(); ++a) {
        int count = 0;
        for (std::size_t b = a + 1; b < list.size(); ++b) {
            const float x = list[a], y = list[b];
            if (!(std::fabs(x - y) < kMarkerAgreement)) continue;
            switch (rule) {
                case TMarkerRule::S11:
                    // The count comes last, so only pairs shallower than the anchor and deeper
                    // than 100 raise it.
                    if (x < anchor && y < anchor && Plausible(x) && Plausible(y) && ++count > third) pick = x;
                    break;
                case TMarkerRule::Jc:
                    if (++count > third) pick = x;
                    break;
                case TMarkerRule::BelowJc:
                    // Of seven entries a third is 2: two partners suffice here, while S11 and JC
                    // need three.
                    if (++count >= third) pick = y;
                    break;
                case TMarkerRule::None:
                    break;
            }
        }
    }
    return pick;
}

float MajorityPick(const std::vector<float>& firstRuns) {
    // With seven runs half is 3, so a pick needs four later partners. The caller checks that the
    // depth is plausible.
    const int half = static_cast<int>(firstRuns.size()) / 2;
    float pick = 0;
    for (std::size_t a = 0; a + 1 < firstRuns.size(); ++a) {
        int count = 0;
        for (std::size_t b = a + 1; b < firstRuns.size(); ++b)
            if (std::fabs(firstRuns[a] - firstRuns[b]) < kMarkerAgreement && ++count > half) pick = firstRuns[b];
    }
    return pick;
}

float MarkerRulePick(const std::vector<float>& list, TMarkerRule rule, float anchor) {
    const std::size_t entries = std::min<std::size_t>(list.size(), 3);
    for (std::size_t k = 0; k < entries; ++k) {
        const float x = list[k];
        const bool admitted = rule == TMarkerRule::S11 ? x < anchor && Plausible(x)
                              : rule == TMarkerRule::Jc ? Plausible(x)
                              : rule == TMarkerRule::BelowJc && x > anchor;
        if (admitted) return x;
    }
    return 0;
}

}  // namespace unitcorr
