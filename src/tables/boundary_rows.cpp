// Rows of a curve pane met by boundary tops, the boundary walk and the pay-interval scan.
#include "tables/boundary_rows.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/rtl/fpcheck.h"

namespace tables {

float RowDepth(const TRowFrame& frame, int row) {
    // The product of a float and a row number is exact in double, and so is the sum at log
    // depths, so the one rounding is the cast.
    return static_cast<float>(static_cast<double>(frame.Start) + static_cast<double>(frame.Step) * row);
}

bool RowMeets(const TRowFrame& frame, int row, float depth, double tolerance) {
    return std::fabs(static_cast<double>(RowDepth(frame, row)) - static_cast<double>(depth)) < tolerance;
}

int FirstRowMeeting(const TRowFrame& frame, int from, float depth, double tolerance) {
    from = std::max(from, 0);
    if (from >= frame.Rows || std::isnan(depth)) return -1;
    if (!(frame.Step > 0) || !std::isfinite(frame.Start)) {
        for (int r = from; r < frame.Rows; ++r)
            if (RowMeets(frame, r, depth, tolerance)) return r;
        return -1;
    }
    // Depths do not decrease down the rows: start a little above the first row that can
    // meet, stop at the first row past the tolerance.
    const double first = (static_cast<double>(depth) - tolerance - frame.Start) / frame.Step;
    if (first > frame.Rows + 2.0) return -1;
    int r = first > from ? std::max(from, static_cast<int>(std::floor(first)) - 2) : from;
    for (; r < frame.Rows; ++r) {
        const double d = static_cast<double>(RowDepth(frame, r)) - static_cast<double>(depth);
        if (std::fabs(d) < tolerance) return r;
        if (d >= tolerance) return -1;
    }
    return -1;
}

std::vector<TDrawnRow> WalkBoundaries(const std::vector<float>& tops, const TRowFrame& frame, double tolerance,
                                      double shallowTop) {
    std::vector<TDrawnRow> drawn;
    const int count = static_cast<int>(tops.size());
    int from = 0;
    for (int i = 0; i < count;) {
        const int r = FirstRowMeeting(frame, from, tops[i], tolerance);
        if (r < 0) break;
        drawn.push_back({i, r});
        from = r + 1;
        ++i;
        while (i < count && tops[i] < shallowTop) ++i;
    }
    return drawn;
}

namespace {

constexpr double kPayTolerance = 0.01;
constexpr double kKeptLength = 0.2;

void Tick(ui::TCanvas& c, int x, int row, int length) {
    c.MoveTo(x, row);
    c.LineTo(x + length, row);
}

void Bar(ui::TCanvas& c, int x, int fromRow, int toRow) {
    c.MoveTo(x, fromRow);
    c.LineTo(x, toRow);
}

}  // namespace

void MarkPay(ui::TCanvas& c, const TRowFrame& frame, const std::vector<float>& depths, int x,
             const std::function<float(int)>& rmn, const std::function<float(int)>& hac,
             std::vector<TPayInterval>& found, std::vector<TPayInterval>& kept) {
    found.clear();
    kept.clear();
    c.Pen.Color = ui::clRed;
    c.Pen.Width = 2;
    c.Pen.Style = ui::psSolid;

    // The scans, in the order of a walk over rows j with the boundaries k inner: every row
    // within the tolerance of d(k), for k up to count - 3.
    const int scanned = static_cast<int>(depths.size()) - 2;
    std::vector<std::pair<int, int>> scans;  // (j, k)
    for (int k = 0; k < scanned; ++k)
        for (int j = FirstRowMeeting(frame, 0, depths[k], kPayTolerance); j >= 0;
             j = FirstRowMeeting(frame, j + 1, depths[k], kPayTolerance))
            scans.emplace_back(j, k);
    std::sort(scans.begin(), scans.end());

    bool open = false;
    int startRow = 0;
    float start = 0;
    auto close = [&](int l) {
        Bar(c, x, startRow, l);
        Tick(c, x, l, 7);
        found.push_back({start, RowDepth(frame, l)});
        open = false;
    };
    for (const auto& [j, k] : scans) {
        const double span = static_cast<double>(depths[k + 1]) - static_cast<double>(depths[k]);
        const long long rows = rtl::Trunc(rtl::CheckedDiv(span, static_cast<double>(frame.Step)));
        const int last = static_cast<int>(std::min<long long>(j + rows, frame.Rows - 1));
        for (int l = j; l <= last; ++l) {
            const float m = rmn(l);
            const float h = hac(l);
            if (!open && m > 4 && h > 290) {
                Tick(c, x, l, 7);
                start = RowDepth(frame, l);
                startRow = l;
                open = true;
            }
            if (open && RowMeets(frame, l + 1, depths[k + 1], kPayTolerance))
                close(l);
            if (open && (m < 4 || h < 290)) close(l);
        }
    }

    for (const TPayInterval& p : found)
        if (static_cast<double>(p.End) - static_cast<double>(p.Start) >= kKeptLength) kept.push_back(p);

    // The kept intervals again, in black, a little to the left: a walk over the rows with one
    // interval current, ticking its start and closing it at its end.
    c.Pen.Color = ui::clBlack;
    c.Pen.Width = 2;
    int j = 0;
    int keptStart = 0;
    for (std::size_t q = 0; q < kept.size() && j < frame.Rows;) {
        const int s = FirstRowMeeting(frame, j, kept[q].Start, kPayTolerance);
        const int e = FirstRowMeeting(frame, j, kept[q].End, kPayTolerance);
        if (s < 0 && e < 0) break;
        j = s < 0 ? e : e < 0 ? s : std::min(s, e);
        if (j == s) {
            Tick(c, x - 5, j, 7);
            keptStart = j;
        }
        if (j == e) {
            Bar(c, x - 5, keptStart, j);
            Tick(c, x - 5, j, 7);
            ++q;
        }
        ++j;
    }
}

}  // namespace tables
