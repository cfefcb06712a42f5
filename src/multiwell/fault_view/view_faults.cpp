// The view's fault analysis: deepest common label, matching, offsets over t = 0..199, run
// merging and the point scan with its estimate.
#include "multiwell/fault_view/view_faults.h"

namespace multiwell {

namespace {

constexpr int kSlots = 200;  // label slots 0..199 are counted, 0..200 searched

struct TSide {
    const TViewFaultWell& well;
    int last = 0;                 // i: the last slot compared
    std::vector<int> partner;     // partner slot in the other well per slot 0..last, −1 unmatched
    int missing = 0;              // u

    const std::string& Label(int k) const {
        static const std::string empty;
        return k >= 0 && k < static_cast<int>(well.MarkLabels.size()) ? well.MarkLabels[k] : empty;
    }
    float Depth(int k) const {
        return k >= 0 && k < static_cast<int>(well.MarkDepths.size()) ? well.MarkDepths[k] : 0.0f;
    }
    // Rows past the compared slots take no part and count as matched.
    bool Unmatched(int k) const { return k >= 0 && k <= last && partner[k] < 0; }
    int LabelCount() const {
        int n = 0;
        for (int k = 0; k < kSlots; ++k) n += !Label(k).empty();
        return n;
    }
};

void Match(TSide& side, const TSide& other) {
    side.partner.assign(side.last + 1, -1);
    int matched = 0;
    for (int r = 0; r <= side.last; ++r) {
        for (int q = 0; q <= other.last; ++q) {
            if (other.Label(q) == side.Label(r)) {
                side.partner[r] = q;
                ++matched;
                break;
            }
        }
    }
    side.missing = side.last + 1 - matched;
}

// Offset of `side` against `other`: the first t at which, scanning other's labels from its last
// compared slot up, one equals side's label t slots above its last; the tally of t = 199 else.
int Offset(const TSide& side, const TSide& other) {
    int tally = 0;
    for (int t = 0; t < kSlots; ++t) {
        tally = t;
        for (int s = other.last; s >= 1; --s) {
            if (other.Label(s).empty()) continue;
            if (other.Label(s) == side.Label(side.last - t)) return t;
            ++tally;
        }
    }
    return tally;
}

// A run of adjacent missing marks counts as one point.
void MergeRuns(TSide& side, const TSide& other) {
    int lastRow = -1;
    for (int r = kSlots - 1; r >= 1 && lastRow < 0; --r)
        if (r <= side.last && side.partner[r] > 0) lastRow = r;
    if (lastRow < 0) lastRow = other.last;
    for (int r = 1; r < lastRow; ++r)
        if (r <= side.last && side.Unmatched(r) && side.Unmatched(r + 1) && side.missing > 0) --side.missing;
}

std::vector<int> FirstUnmatched(const TSide& side) {
    std::vector<int> rows;
    for (int r = 0; r <= side.last && static_cast<int>(rows.size()) < side.missing; ++r)
        if (side.Unmatched(r)) rows.push_back(r);
    return rows;
}

// The points of the report of well f: o's marks it lacks, scanned over rows 1..o.last.
std::vector<TFaultReportPoint> Points(const TSide& f, const TSide& o) {
    std::vector<TFaultReportPoint> points;
    int b = 0;
    for (int p = 0; p < o.missing; ++p) {
        int first = -1, last = -1;
        for (int r = b + 1; r <= o.last && first < 0; ++r) {
            if (!o.Unmatched(r)) continue;
            if (!o.Unmatched(r + 1)) {
                first = last = r;
            } else if (r + 1 <= o.last) {
                first = r;
                last = r + 1;
                while (last + 1 <= o.last && o.Unmatched(last + 1)) ++last;
            }
        }
        if (first < 0) break;
        const int q = o.partner[first - 1] < 0 ? 0 : o.partner[first - 1];
        float x = static_cast<float>(static_cast<double>(o.Depth(first)) - o.Depth(first - 1) + f.Depth(q));
        TFaultReportPoint point;
        point.single = first == last;
        point.firstLabel = o.Label(first);
        point.lastLabel = o.Label(last);
        if (point.single) {
            if (x > f.Depth(q + 1)) x = static_cast<float>((static_cast<double>(f.Depth(q)) + f.Depth(q + 1)) * 0.5);
            const std::vector<std::string>& names = o.well.LayerNames;
            const std::vector<float>& tops = o.well.LayerDepths;
            int k = 0;
            while (k < kSlots && k < static_cast<int>(names.size()) && names[k] != point.firstLabel) ++k;
            const bool listed = k < kSlots && k < static_cast<int>(names.size()) && k < static_cast<int>(tops.size());
            if (listed && tops[k] != 0.0f) {
                point.top = tops[k];
                point.bottom = k + 1 < static_cast<int>(tops.size()) ? tops[k + 1] : 0.0f;
            } else {
                point.top = point.bottom = o.Depth(first + 1);
            }
        } else {
            point.top = o.Depth(first);
            point.bottom = o.Depth(last);
        }
        point.depth = x;
        points.push_back(point);
        b = last;
    }
    return points;
}

}  // namespace

TViewFaultAnalysis AnalyseViewPair(const TViewFaultWell& lWell, const TViewFaultWell& rWell) {
    TSide l{lWell, 0, {}, 0}, r{rWell, 0, {}, 0};
    const int cL = l.LabelCount(), cR = r.LabelCount();
    l.last = cL;
    r.last = cR;
    bool found = false;
    for (int i = kSlots; i >= 2 && !found; --i) {
        const std::string& label = l.Label(i);
        if (label.empty() || label == "0") continue;
        for (int j = kSlots; j >= 2 && !found; --j) {
            if (r.Label(j) != label) continue;
            l.last = i;
            r.last = j;
            found = true;
        }
    }
    Match(r, l);
    Match(l, r);
    const int sL = Offset(l, r), sR = Offset(r, l);
    l.missing -= sL;
    r.missing -= sR;

    TViewFaultAnalysis result;
    // Kind 1 or 3: a report after L; kind 2 or 3: one after R.
    result.ReportOfL = r.missing > 0 && l.missing >= 0;
    result.ReportOfR = l.missing > 0 && r.missing >= 0;
    result.MissingOfR = FirstUnmatched(r);
    result.MissingOfL = FirstUnmatched(l);
    MergeRuns(r, l);
    MergeRuns(l, r);
    if (result.ReportOfL) result.PointsOfL = Points(l, r);
    if (result.ReportOfR) result.PointsOfR = Points(r, l);
    return result;
}

}  // namespace multiwell
