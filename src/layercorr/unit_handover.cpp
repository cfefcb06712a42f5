/*
 * Carries the run's matched depths to the unit picking as expected tops and brings voted tops back
 * into the gaps. Position t of the expected tops and of the votes both stand for entry j0 + t, so
 * one j0 must serve all the steps. With the length FillLength gives, the fill stops short of the
 * last matched entry.
 */
#include "layercorr/unit_handover.h"

#include <algorithm>
#include <utility>

namespace layercorr {

// Entries outside the run read as 0, hence unmatched, so the loops below may go on to 200 whatever
// the count.
float THandOverList::NewDepth(int entry) const {
    const auto at = static_cast<std::size_t>(entry) + 1;
    return entry >= 0 && entry < count && at < newDepths.size() ? newDepths[at] : 0.0f;
}

bool IsAnchorLayer(std::string_view name) { return name == "JC" || name == "JCJC"; }

int HandOverStart(const THandOverList& list) {
    const int last = std::min({list.count, kHandOverEntries, static_cast<int>(list.names.size())});
    for (int e = last - 1; e >= 0; --e)
        if (IsAnchorLayer(list.names[static_cast<std::size_t>(e)])) return e;
    return 0;
}

void WritePriorUnitTops(const THandOverList& list, int j0, std::span<float> prior) {
    for (int m = j0; m < kHandOverEntries && static_cast<std::size_t>(m - j0) < prior.size(); ++m) {
        const float d = list.NewDepth(m);
        prior[static_cast<std::size_t>(m - j0)] = d > kMatchedTop ? d : 0.0f;
    }
}

int FillLength(const THandOverList& list, int j0) {
    for (int d = kHandOverEntries - j0; d >= 2; --d)
        if (list.NewDepth(j0 + d) > kMatchedTop) return d;
    return 0;
}

std::vector<int> FillFromVotes(THandOverList& list, int j0, int length, std::span<float> votedTops,
                               std::span<const std::string> votedNames) {
    std::vector<int> filled;
    const int votes = static_cast<int>(std::min(votedTops.size(), votedNames.size()));
    for (int t = 0; t < length && t < votes; ++t) {
        const int e = j0 + t;
        if (e >= list.count || list.NewDepth(e) >= kMatchedTop || !(votedTops[static_cast<std::size_t>(t)] > kMatchedTop))
            continue;
        auto& vote = votedTops[static_cast<std::size_t>(t)];
        // A vote of 1210 followed by 1205 is swapped: this entry takes 1205, and 1210 waits at the
        // next offset.
        if (t + 1 < votes) {
            auto& next = votedTops[static_cast<std::size_t>(t + 1)];
            if (next > kMatchedTop && next < vote) std::swap(vote, next);
        }
        list.names[static_cast<std::size_t>(e)] = votedNames[static_cast<std::size_t>(t)];
        list.newDepths[static_cast<std::size_t>(e) + 1] = vote;
        filled.push_back(e);
    }
    return filled;
}

}  // namespace layercorr
