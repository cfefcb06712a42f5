// The fault-correlation view's mark layer: each well's layer or unit marks, the links between
// equal marks of neighbouring wells, the "层位断失" labels and the reports of the newest pair.
// Everything is drawn only where the shown part of the surface needs it.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "multiwell/fault_view/form3_data.h"
#include "multiwell/fault_view/view_faults.h"
#include "multiwell/fault_view/view_layout.h"
#include "platform/core/rtl/floatfmt.h"

using multiwell::kViewTrackTop;
using multiwell::TViewClip;

namespace {

constexpr const char* kMissingSuffix = "层位断失";

}  // namespace

TViewClip TForm3Data::Clip() const {
    const TShown shown = Shown();
    return {shown.Left, shown.Top, shown.Right, shown.Bottom};
}

// Runs the mark walk with the well's current start depth and replaces its stored marks, so a
// realigned well gets new rows here. The hits are returned as well because the stored marks no
// longer tell which layer they came from, which RefreshUnitMarks needs for its depths.
std::vector<multiwell::TViewMarkHit> TForm3Data::StoreMarks(int w) {
    TViewWell& well = Wells[w];
    const std::vector<multiwell::TViewMarkHit> hits = multiwell::ViewMarkWalk(
        well.MarkSourceDepths, well.WellLayerCount, well.WellStartDepth, well.WellDepthStep, well.WellRowCount);
    std::vector<std::string> labels;
    std::vector<float> depths;
    std::vector<int> rows;
    for (const multiwell::TViewMarkHit& hit : hits) {
        // A layer without a name still gets a mark, with an empty label; ComputeLinks never links
        // such marks.
        labels.push_back(hit.Layer < static_cast<int>(well.MarkSourceNames.size()) ? well.MarkSourceNames[hit.Layer]
                                                                                    : std::string());
        depths.push_back(well.MarkSourceDepths[hit.Layer]);
        // Rows are kept as paint box y, not as row numbers: row 0 is stored as 113 + 81 = 194.
        rows.push_back(kViewTrackTop + hit.Row);
    }
    // The comparison has to come before the moves below, which overwrite the old marks and empty
    // the new lists.
    const bool changed = labels != well.MarkLabels || rows != well.MarkRows || depths != well.MarkDepths;
    well.MarkLabels = std::move(labels);
    well.MarkDepths = std::move(depths);
    well.MarkRows = std::move(rows);
    well.MarkCount = static_cast<int>(hits.size());
    // Well w is the right end of link column w and the left end of column w + 1, so a change
    // outdates both. They are recomputed in DrawStoredLinksAndLabels, not here.
    if (changed) LinksStale[w] = LinksStale[w + 1] = true;
    return hits;
}

// Draws the marks of CurrentMarkWell alone, so that must be set before the call. The marks are
// stored before the links are looked at, which lets IdentifyViewFaults work from the current rows.
void TForm3Data::DrawLayerMarks() {
    const int w = CurrentMarkWell;
    ui::TCanvas& canvas = *PaintBox2->Canvas();
    multiwell::SetViewMarkPen(canvas);
    StoreMarks(w);
    const TViewWell& well = Wells[w];
    const multiwell::TViewMarkColumns columns = multiwell::ViewMarkColumnsOf(w, ViewColumnUnit, WellPitch);
    const TViewClip clip = Clip();
    for (int k = 0; k < well.MarkCount; ++k) {
        const multiwell::TViewMarkText mark{columns.TickStart, well.MarkRows[k],     columns.TickEnd,
                                            columns.TextX,     well.MarkLabels[k], rtl::FormatFloat("0.0", well.MarkDepths[k])};
        // The name starts 14 pixels above the tick and the depth 3 below it.
        multiwell::DrawViewMark(canvas, mark, -14, 3, clip);
    }
    // Links join a well to the one on its left, which well 1 does not have.
    if (w < 2) return;
    IdentifyViewFaults();
    if (UnitLinkMode == 1) DrawHorizonLinks();
}

// Well w's unit marks at its current rows: its marks and its red mark texts, the depth texts
// from its unit list.
void TForm3Data::RefreshUnitMarks(int w) {
    // UnitMarksOf is set only by DrawUnitMarks, so a well that never went through it keeps an
    // empty table.
    if (!UnitMarksOf[w]) return;
    const std::vector<multiwell::TViewMarkHit> hits = StoreMarks(w);
    const TViewWell& well = Wells[w];
    const multiwell::TViewMarkColumns columns = multiwell::ViewMarkColumnsOf(w, ViewColumnUnit, WellPitch);
    std::vector<multiwell::TViewMarkText>& table = UnitMarkTable[w];
    table.clear();
    // Hit m and stored mark m belong together, since StoreMarks adds one mark per hit in the same
    // order.
    for (std::size_t m = 0; m < hits.size(); ++m) {
        const int i = hits[m].Layer;
        const float depth = i < static_cast<int>(well.WellLayerDepths.size()) ? well.WellLayerDepths[i] : 0.0f;
        table.push_back(multiwell::TViewMarkText{columns.TickStart, well.MarkRows[m], columns.TickEnd, columns.TextX,
                                                 well.MarkLabels[m], rtl::FormatFloat("0.0", depth)});
    }
}

void TForm3Data::DrawUnitMarks() {
    ui::TCanvas& canvas = *PaintBox2->Canvas();
    multiwell::SetViewMarkPen(canvas);
    const int n = ViewWellCount;
    // A counted load puts ViewLoadCount ahead of UnitMarksComputed. The newest well is then
    // computed once and the counter moves up by one, so later repaints reuse the table.
    if (UnitMarksComputed != ViewLoadCount && ViewLoadCount > 0) {
        UnitMarksOf[n] = true;
        RefreshUnitMarks(n);
        ++UnitMarksComputed;
    }
    // Nothing is drawn while the counters still differ after the step above.
    if (UnitMarksComputed == ViewLoadCount && ViewLoadCount > 0) {
        const TViewClip clip = Clip();
        std::size_t slots = 0;
        for (int w = 1; w <= n; ++w) slots = std::max(slots, UnitMarkTable[w].size());
        // Goes by mark number first and by well second: mark 0 of each well, then mark 1, and so
        // on. Wells with fewer marks drop out early.
        for (std::size_t m = 0; m < slots; ++m) {
            for (int w = 1; w <= n; ++w) {
                if (m >= UnitMarkTable[w].size()) continue;
                canvas.Font.Color = ui::clRed;
                multiwell::DrawViewMark(canvas, UnitMarkTable[w][m], -10, 10, clip);
            }
        }
    }
    if (CurrentMarkWell < 2 || ViewLoadCount <= 0) return;
    IdentifyViewFaults();
    if (UnitLinkMode == 1) DrawHorizonLinks();
}

// The links, redraw and fault steps. Links and the report come once per well count, and only
// for a well count the counting commands reached.
void TForm3Data::IdentifyViewFaults() {
    const int n = ViewWellCount;
    const bool counted = n >= 2 && n == ViewLoadCount;
    // LinkWellCount remembers the count the links were made for. When the third counted well
    // arrives it is still 2, so columns 2 and 3 are both computed and it becomes 3; further
    // repaints at three wells skip this block.
    if (counted && n != LinkWellCount) {
        multiwell::SetViewMarkPen(*PaintBox2->Canvas());
        for (int k = 2; k <= n; ++k) ComputeLinks(k, true);
        LinkWellCount = n;
    }
    // While a new well is not yet counted, n differs from LinkWellCount and no stored link or
    // label is drawn. With DeferLinkRedraw set only the font colour is left as the full drawing
    // would leave it.
    if (n >= 2 && n == LinkWellCount) {
        if (DeferLinkRedraw)
            LeaveLabelColour();
        else
            DrawStoredLinksAndLabels();
    }
    if (counted && n != FaultReportWellCount) {
        // Set before the step runs, so a step that throws is not repeated at the next repaint. The
        // step follows the drawing above, so labels it adds first show in a later pass.
        FaultReportWellCount = n;
        RunFaultStep();
    }
}

// Column k from the current marks of wells k − 1 and k: for mark r of well k the line from the
// last equal mark of well k − 1.
void TForm3Data::ComputeLinks(int k, bool drawAll) {
    const TViewWell& upper = Wells[k - 1];
    const TViewWell& lower = Wells[k];
    // Maps each label to all its marks in the left well, in rising order. Empty labels are left
    // out, otherwise unnamed marks would link to each other.
    std::unordered_map<std::string, std::vector<int>> marksOf;
    for (int q = 0; q < upper.MarkCount; ++q)
        if (!upper.MarkLabels[q].empty()) marksOf[upper.MarkLabels[q]].push_back(q);
    const int x1 = multiwell::ViewMarkColumnsOf(k - 1, ViewColumnUnit, WellPitch).TickEnd;
    const int x2 = multiwell::ViewMarkColumnsOf(k, ViewColumnUnit, WellPitch).TickStart;
    std::vector<TLinkLine>& column = LinkTable[k];
    // Each slot starts as a line of zeros, which DrawStoredLinksAndLabels takes as no link. Slot r
    // always exists because the mark walk stops at 500 marks.
    column.assign(multiwell::kViewMarkCapacity, TLinkLine{});
    ui::TCanvas& canvas = *PaintBox2->Canvas();
    const TViewClip clip = Clip();
    for (int r = 0; r < lower.MarkCount; ++r) {
        const auto found = marksOf.find(lower.MarkLabels[r]);
        if (found == marksOf.end()) continue;
        for (const int q : found->second) {
            // Each equal mark overwrites the slot, so the last one stays. If the left well has a
            // label at marks 0 and 3, the slot ends up with mark 3's row, while drawAll draws both
            // lines once.
            column[r] = {x1, upper.MarkRows[q], x2, lower.MarkRows[r]};
            if (drawAll) multiwell::DrawViewLink(canvas, x1, upper.MarkRows[q], x2, lower.MarkRows[r], clip);
        }
    }
    LinksStale[k] = false;
}

// Brings outdated columns up to date first, without drawing, so that the lines come from the table
// alone. Links are drawn before labels, which therefore lie on top.
void TForm3Data::DrawStoredLinksAndLabels() {
    const int n = ViewWellCount;
    ui::TCanvas& canvas = *PaintBox2->Canvas();
    const TViewClip clip = Clip();
    for (int k = 2; k <= n; ++k)
        if (LinksStale[k]) ComputeLinks(k, false);
    for (int k = 1; k <= n; ++k) {
        for (const TLinkLine& line : LinkTable[k]) {
            // A real link has no zero coordinate: ticks start at x = 4 or further right and rows
            // at y = 194 or lower down.
            if (line.X1 == 0 || line.Y1 == 0 || line.X2 == 0 || line.Y2 == 0) continue;
            canvas.Pen.Color = ui::clBlack;
            multiwell::DrawViewLink(canvas, line.X1, line.Y1, line.X2, line.Y2, clip);
        }
    }
    for (int k = 1; k <= n; ++k) {
        const int x = multiwell::ViewMarkColumnsOf(k, ViewColumnUnit, WellPitch).TickEnd - 10;
        // Both tables are indexed by the left well k of a pair, but red numbers the marks of well
        // k and blue those of well k + 1. Blue labels thus take their text and row from the next
        // well, yet stand in column k.
        const std::vector<bool>& red = MissingMarkTable[k];
        const std::vector<bool>& blue = MissingNextMarkTable[k];
        for (std::size_t m = 0; m < std::max(red.size(), blue.size()); ++m) {
            const TViewWell& own = Wells[k];
            // The flags stay as RunFaultStep set them, while an alignment can leave a well with
            // fewer marks; the count check keeps m inside the current lists.
            if (m < red.size() && red[m] && static_cast<int>(m) < own.MarkCount)
                multiwell::DrawViewLabel(canvas, x, own.MarkRows[m], own.MarkLabels[m] + kMissingSuffix, ui::clRed, clip);
            if (k >= n || m >= blue.size() || !blue[m]) continue;
            const TViewWell& next = Wells[k + 1];
            if (static_cast<int>(m) < next.MarkCount)
                multiwell::DrawViewLabel(canvas, x, next.MarkRows[m], next.MarkLabels[m] + kMissingSuffix, ui::clBlue,
                                         clip);
        }
    }
}

// Finds the last label DrawStoredLinksAndLabels would draw by walking its order backwards. For the
// same well and mark blue is drawn after red, so blue wins when both are present. Clipping plays
// no part, because DrawViewLabel sets the colour even for text it does not draw. A change to the
// drawing order or its conditions must be repeated here.
void TForm3Data::LeaveLabelColour() {
    const int n = ViewWellCount;
    for (int k = n; k >= 1; --k) {
        const std::vector<bool>& red = MissingMarkTable[k];
        const std::vector<bool>& blue = MissingNextMarkTable[k];
        for (int m = static_cast<int>(std::max(red.size(), blue.size())) - 1; m >= 0; --m) {
            const bool blueShown = k < n && m < static_cast<int>(blue.size()) && blue[m] && m < Wells[k + 1].MarkCount;
            const bool redShown = m < static_cast<int>(red.size()) && red[m] && m < Wells[k].MarkCount;
            if (!blueShown && !redShown) continue;
            PaintBox2->Canvas()->Font.Color = blueShown ? ui::clBlue : ui::clRed;
            return;
        }
    }
}

// The newest pair: L = N − 1, R = N.
void TForm3Data::RunFaultStep() {
    // Needs at least two wells; IdentifyViewFaults calls it only then.
    const int r = ViewWellCount, l = r - 1;
    auto side = [this](int w) {
        const TViewWell& well = Wells[w];
        return multiwell::TViewFaultWell{well.MarkLabels, well.MarkDepths, well.WellLayerNames, well.WellLayerDepths};
    };
    const multiwell::TViewFaultAnalysis analysis = multiwell::AnalyseViewPair(side(l), side(r));
    auto mark = [](std::vector<bool>& table, const std::vector<int>& marks) {
        // Resizing keeps flags already set and adds the rest as false, so every mark index below
        // 500 can be set.
        table.resize(multiwell::kViewMarkCapacity);
        for (const int m : marks) table[m] = true;
    };
    mark(MissingMarkTable[l], analysis.MissingOfL);
    mark(MissingNextMarkTable[l], analysis.MissingOfR);
    if (analysis.ReportOfL) WriteViewReport(l, r, analysis.PointsOfL, multiwell::TThicknessFormat::Wide);
    if (analysis.ReportOfR) WriteViewReport(r, l, analysis.PointsOfR, multiwell::TThicknessFormat::Narrow);
}

// The report named after well f alone; a file that could not be written, or that replaces the
// report of another pair written before, is noted on the view.
void TForm3Data::WriteViewReport(int f, int o, const std::vector<multiwell::TFaultReportPoint>& points,
                                 multiwell::TThicknessFormat thickness) {
    // The name depends on well f alone. With wells A, B and C, the pair A - B may write a report
    // for B and the pair B - C another under the same name, which replaces it.
    const std::string name = multiwell::FaultReportFileName(multiwell::fnWell, Wells[f].WellBaseName, {});
    const std::string pair = Wells[ViewWellCount - 1].WellBaseName + " - " + Wells[ViewWellCount].WellBaseName;
    // A failed write returns before WrittenReports is touched, so the list holds only reports that
    // were written.
    if (!multiwell::WriteFaultReportFile(name, multiwell::FaultReportText(points, Wells[o].WellBaseName, thickness))) {
        Wells[f].ReportNote = "断层报告 " + name + " 未能写入";
        return;
    }
    const auto earlier = std::find_if(WrittenReports.begin(), WrittenReports.end(),
                                      [&](const auto& written) { return written.first == name; });
    if (earlier == WrittenReports.end()) {
        WrittenReports.emplace_back(name, pair);
    } else {
        // Writing the same pair again leaves no note; only a different pair does.
        if (earlier->second != pair)
            Wells[f].ReportNote = "断层报告 " + name + " (" + earlier->second + ") 已由 " + pair + " 的报告替换";
        earlier->second = pair;
    }
}

void TForm3Data::DrawReportNotes() {
    ui::TCanvas& canvas = *PaintBox2->Canvas();
    const TViewClip clip = Clip();
    for (int w = 1; w <= ViewWellCount; ++w)
        if (!Wells[w].ReportNote.empty())
            multiwell::DrawViewLabel(canvas, ColumnLeft(w) + 6, kViewTrackTop + 24, Wells[w].ReportNote, ui::clRed,
                                     clip);
}

// Lines between horizon entries of adjacent wells inside an interval bounded by the same two
// labels in both.
void TForm3Data::DrawHorizonLinks() {
    ui::TCanvas& canvas = *PaintBox2->Canvas();
    const TViewClip clip = Clip();
    // Makes the lines alternate: while it is false only an upper end (v = 0) can be drawn, and
    // after that only a lower end (v = 1).
    bool open = false;
    auto rowOf = [](const TViewWell& well, float depth) {
        // With a start of 1000, a step of 0.125 and a depth of 1010, the row is 80 and y is 80 +
        // 194 = 274.
        return static_cast<int>((depth - well.WellStartDepth) / well.WellDepthStep) + kViewTrackTop;
    };
    for (int i = 1; i < ViewWellCount; ++i) {
        const TViewWell& a = Wells[i];
        const TViewWell& b = Wells[i + 1];
        const int x1 = multiwell::ViewMarkColumnsOf(i, ViewColumnUnit, WellPitch).TickEnd;
        const int x2 = multiwell::ViewMarkColumnsOf(i + 1, ViewColumnUnit, WellPitch).TickStart;
        for (int j = 0; j + 1 < a.MarkCount; ++j) {
            for (int k = 0; k + 1 < b.MarkCount; ++k) {
                // Both the upper and the lower bounding label must match, on consecutive marks in
                // each well.
                if (a.MarkLabels[j] != b.MarkLabels[k] || a.MarkLabels[j + 1] != b.MarkLabels[k + 1]) continue;
                const float top0 = a.MarkDepths[j], bottom0 = a.MarkDepths[j + 1];
                const float top1 = b.MarkDepths[k], bottom1 = b.MarkDepths[k + 1];
                for (int l = 0; l < a.HorizonCount; ++l) {
                    for (int m = 0; m < b.HorizonCount; ++m) {
                        canvas.Pen.Width = 1;
                        canvas.Pen.Style = ui::psSolid;
                        // The shade carries the entry's index in the left well. PaintBox2MouseDown
                        // compares pixels with the same shades to find the picked horizon, so the
                        // two must change together.
                        canvas.Pen.Color = ui::RGB(0, 0, 255 - l);
                        for (const int v : {0, 1}) {
                            const float s = a.HorizonTable[l][v], p = b.HorizonTable[m][v];
                            // Two ends agree when their distances from the top marks, or from the
                            // bottom marks, differ by less than 0.4. Ends 2.0 and 2.3 below their
                            // top marks agree.
                            const bool agree = std::abs((s - top0) - (p - top1)) < 0.4f ||
                                               std::abs((bottom0 - s) - (bottom1 - p)) < 0.4f;
                            const bool inside = top0 <= s && s <= bottom0 && top1 <= p && p <= bottom1;
                            if (!agree || !inside || open != (v == 1)) continue;
                            multiwell::DrawViewLink(canvas, x1, rowOf(a, s), x2, rowOf(b, p), clip);
                            // Flips even when the clip kept the line from being drawn, so which
                            // lines belong together does not depend on the scroll position.
                            open = v == 0;
                        }
                    }
                }
            }
        }
    }
}

// N8Click replaces the wells: nothing of the links, labels and unit marks of the wells before
// survives, and no unit well is left whose marks are still to be computed.
void TForm3Data::ResetMarkLayer() {
    // Making the counters equal keeps DrawUnitMarks from computing marks for a load that belonged
    // to the old wells.
    UnitMarksComputed = ViewLoadCount;
    // Zero matches no count of two or more, so links and reports are made anew once the well count
    // is a counted one.
    LinkWellCount = FaultReportWellCount = 0;
    for (auto& column : LinkTable) column.clear();
    for (auto& table : MissingMarkTable) table.clear();
    for (auto& table : MissingNextMarkTable) table.clear();
    for (auto& table : UnitMarkTable) table.clear();
    UnitMarksOf.fill(false);
    LinksStale.fill(false);
}
