#pragma once
// The hand-over of a standard-layer-first result to the neighbour-well unit-top picking: the
// entries from JC down become the expected unit tops, and the voted unit tops fill the entries
// that stayed unmatched. Only the run's entries (below `count`) are read or filled.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace layercorr {

inline constexpr int kHandOverEntries = 200;  // entries 0 .. 199 and positions 0 .. 199
inline constexpr float kMatchedTop = 100.0f;  // a new depth above counts as matched

// The result list as the hand-over reads and fills it: entry e's new depth at e + 1.
struct THandOverList {
    std::span<std::string> names;
    std::span<float> newDepths;
    int count = 0;

    float NewDepth(int entry) const;
};

bool IsAnchorLayer(std::string_view name);  // "JC" or "JCJC"

// The last entry below 200 named JC or JCJC; 0 with none.
int HandOverStart(const THandOverList& list);

// Positions 0 .. 199 - j0 of `prior`: the new depth of entry j0 + m when matched, else 0. Later
// positions keep their values.
void WritePriorUnitTops(const THandOverList& list, int j0, std::span<float> prior);

// The largest offset d, 2 <= d <= 200 - j0, whose entry j0 + d is matched; 0 with none.
int FillLength(const THandOverList& list, int j0);

// Offsets t = 0 .. length - 1 whose entry is unmatched and whose vote is matched take the vote
// and its label, a deeper vote first swapping with a shallower matched one next to it. The
// filled entries, in order.
std::vector<int> FillFromVotes(THandOverList& list, int j0, int length, std::span<float> votedTops,
                               std::span<const std::string> votedNames);

}  // namespace layercorr
