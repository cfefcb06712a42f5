// The comparison of two unit lists and the fault points found in it.
#include "multiwell/faults/fault_identification.h"

#include <algorithm>

namespace multiwell {

namespace {

constexpr int kTailSearch = 99;

// The positions of one well's units and, for each, the first unit of the other well with the
// same label (-1 when it is missing there).
struct TMatchedWell {
    const TFaultWellUnits* units = nullptr;
    int count = 0;
    std::vector<int> counterpart;
    int missing = 0;  // missing units less the tail
    int tail = 0;

    const std::string& Label(int i) const { return units->labels[i]; }
    float Top(int i) const { return units->tops[i]; }
    bool Common(int i) const { return i >= 0 && i < count && counterpart[i] >= 0; }
    bool Missing(int i) const { return i >= 0 && i < count && counterpart[i] < 0; }
};

int ComparedCount(const TFaultWellUnits& w) {
    return std::min<int>(kFaultComparedUnits, static_cast<int>(std::min(w.labels.size(), w.tops.size())));
}

TMatchedWell Match(const TFaultWellUnits& x, const TFaultWellUnits& y) {
    TMatchedWell m;
    m.units = &x;
    m.count = ComparedCount(x);
    const int others = ComparedCount(y);
    m.counterpart.assign(m.count, -1);
    for (int i = 0; i < m.count; ++i) {
        for (int k = 0; k < others; ++k)
            if (x.labels[i] == y.labels[k]) {
                m.counterpart[i] = k;
                break;
            }
        if (m.counterpart[i] < 0) ++m.missing;
    }
    return m;
}

// X's units below its last unit found at position 1 or later of Y; all of them when none is.
int Tail(const TMatchedWell& x, const TMatchedWell& y) {
    for (int t = 1; t <= std::min(kTailSearch, x.count); ++t)
        for (int k = y.count - 1; k >= 1; --k)
            if (x.Label(x.count - t) == y.Label(k)) return t - 1;
    return x.count;
}

// The missing runs of X between two common units above X's tail; W is the report's well.
std::vector<TFaultPoint> Points(const TMatchedWell& x, const TMatchedWell& w) {
    std::vector<TFaultPoint> points;
    const int end = x.count - x.tail;  // positions past the tail's start take no part
    for (int j = 1; j < end; ++j) {
        if (!x.Missing(j) || !x.Common(j - 1)) continue;
        int e = j;
        while (x.Missing(e + 1)) ++e;
        if (e + 1 >= end || !x.Common(e + 1)) break;
        TFaultPoint point;
        point.first = j;
        point.last = e;
        const int p = x.counterpart[j - 1];
        point.depth = (x.Top(j) - x.Top(j - 1)) + w.Top(p);
        if (point.Single()) {
            if (p + 1 < w.count && point.depth > w.Top(p + 1)) point.depth = (w.Top(p + 1) + w.Top(p)) * 0.5f;
            int u = 0;
            while (x.Label(u) != x.Label(j)) ++u;  // the first unit of that label; u <= j
            point.top = x.Top(u);
            point.bottom = x.Top(u + 1);
            if (point.top == 0) point.top = point.bottom = x.Top(j + 1);
        } else {
            point.top = x.Top(j);
            point.bottom = x.Top(e);
        }
        points.push_back(point);
        j = e;
    }
    return points;
}

}  // namespace

TFaultComparison IdentifyFaults(const TFaultWellUnits& a, const TFaultWellUnits& b) {
    TFaultComparison result;
    TMatchedWell ma = Match(a, b);
    TMatchedWell mb = Match(b, a);
    if (ma.count == 0 || mb.count == 0) return result;
    ma.tail = Tail(ma, mb);
    mb.tail = Tail(mb, ma);
    ma.missing -= ma.tail;
    mb.missing -= mb.tail;
    if (mb.missing > 0 && ma.missing >= 0) result.reportOfA = Points(mb, ma);
    if (ma.missing > 0 && mb.missing >= 0) result.reportOfB = Points(ma, mb);
    return result;
}

}  // namespace multiwell
