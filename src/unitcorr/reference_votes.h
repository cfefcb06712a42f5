#pragma once
// The decisions of the layer-database stages over the depths their kernel runs left: the vote
// of most agreeing depths, and the marker match's fall-backs.

#include <vector>

namespace unitcorr {

inline constexpr float kPlausibleDepth = 100.0f;  // a depth this shallow or shallower is no top

// The first position with the most later depths within `window` (both deeper than 100 m) gives
// the last of its agreeing partners; 0 when no pair agrees.
float MostAgreedDepth(const std::vector<float>& depths, float window);

// Which marker rule a marker match follows: S11's, JC's, that of a marker below JC, or none.
enum class TMarkerRule { S11, Jc, BelowJc, None };

// Pick G over the fall-back list (pairs within 0.2 m against a third of its length); anchor is
// the new-well depth at the anchor row. 0 when no pair meets the rule's condition.
float FallbackPick(const std::vector<float>& list, TMarkerRule rule, float anchor);
// Pick W over the first runs of the files read: the last partner of a depth with more than half
// of their number of later depths within 0.2 m; 0 when none.
float MajorityPick(const std::vector<float>& firstRuns);
// The first of the list's first three entries that the marker's rule admits; 0 when none.
float MarkerRulePick(const std::vector<float>& list, TMarkerRule rule, float anchor);

}  // namespace unitcorr
