/*
 * Pairs neighbouring markers from the top down, once for a single unit's fine match and once as
 * ranges over n units. Both functions leave the bounding marker units out of each interval and
 * append in marker order.
 */
#include "unitcorr/unit_intervals.h"

namespace unitcorr {

std::vector<TFineInterval> FineMatchIntervals(const TMarkerIndexes& m, int i) {
    std::vector<TFineInterval> found;
    const auto between = [i](int upper, int lower) { return upper < i && i < lower; };
    if (between(m.S11, m.Jc)) found.push_back({m.S11, m.Jc});
    if (between(m.Jc, m.S37)) found.push_back({m.Jc, m.S37});
    // P27a above S37 (or missing) sends the units below S37 to the last unit.
    if (m.S37 > 1 && m.S37 < m.P27a && between(m.S37, m.P27a))
        found.push_back({m.S37, m.P27a});
    else if (m.S37 > 1 && m.S37 > m.P27a && i > m.S37)
        found.push_back({m.S37, kLastUnit});
    // Tested apart from the pair above, so intervals can overlap: with S37 = 12, P27a = 9 and
    // G110b = 15, unit 13 gets 12 to the last unit, then 9 to 15.
    if (m.P27a > 1 && m.P27a < m.G110b && between(m.P27a, m.G110b))
        found.push_back({m.P27a, m.G110b});
    else if (m.P27a > 1 && m.G110b < 1 && i > m.P27a)
        found.push_back({m.P27a, kLastUnit});
    if (m.G110b > 1 && m.G110b < m.G120 && between(m.G110b, m.G120))
        found.push_back({m.G110b, m.G120});
    else if (m.G110b > 1 && m.G120 < 1 && i > m.G110b)
        found.push_back({m.G110b, kLastUnit});
    if (m.G120 > 1 && i > m.G120) found.push_back({m.G120, kLastUnit});
    return found;
}

std::vector<TCheckRange> CheckRanges(const TMarkerIndexes& m, int n) {
    std::vector<TCheckRange> ranges;
    // S11 = 3 and Jc = 8 give units 4 to 7. A missing Jc makes End 0, so this range holds no units
    // and the next starts at unit 1.
    ranges.push_back({m.S11 + 1, m.Jc, 0, 0});
    ranges.push_back({m.Jc + 1, m.S37, 0, 0});
    // Unlike the fine match, the units below S37 run to the last unit only when P27a is missing.
    if (m.S37 < m.P27a && m.S37 > 1)
        ranges.push_back({m.S37 + 1, m.P27a, 1, 1});
    else if (m.P27a < 1 && m.S37 > 1)
        ranges.push_back({m.S37 + 1, n, 1, 1});
    if (m.P27a < m.G110b && m.P27a > 1)
        ranges.push_back({m.P27a + 1, m.G110b, 2, 2});
    else if (m.G110b < 1 && m.P27a > 1)
        ranges.push_back({m.P27a + 1, n, 2, 2});
    // With P27a missing and S37 found, the forward group stays 1 here while the check group
    // becomes 2.
    if (m.G110b < m.G120 && m.G110b > 1)
        ranges.push_back({m.G110b + 1, m.G120, 2, kKeepGroup});
    else if (m.G120 < 1 && m.G110b > 1)
        ranges.push_back({m.G110b + 1, n, 2, kKeepGroup});
    if (m.G120 > 1) ranges.push_back({m.G120 + 1, n, 2, kKeepGroup});
    return ranges;
}

}  // namespace unitcorr
