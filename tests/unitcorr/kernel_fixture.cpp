/*
 * Builds pairs of wells for the kernel tests and runs plain versions of the window kernels on
 * them, one candidate at a time. A form gets its settings, two logs and unit tops first; window
 * frames and search rows have to be in place before a plain kernel is called. Each kernel takes a
 * reference window from the old log or a window file, slides it down the new log, keeps the lowest
 * of five measures with their depths and passes on to a result function. Indices, search rows and
 * most bests live in the form, so one call builds on the last. Results are compared bit for bit,
 * so the order of the float operations matters.
 */
#include "unitcorr/kernel_fixture.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "support/worker_counts.h"
#include "unitcorr/kernel_results.h"
#include "unitcorr/window_kernels.h"

namespace unitcorrtest {

namespace {

// Curve-kind slots (the LA loader's order) and the log column each kind lies in here.
template <std::size_t N>
void SetColumns(std::array<int, N>& columns, int denSlot) {
    // Slots not set below keep 0, which is the depth column of these logs.
    columns = {};
    columns[0] = kHac;
    columns[1] = kRmn;
    columns[3] = kRlld;
    columns[6] = kGr;
    columns[7] = kMsfl;
    columns[static_cast<std::size_t>(denSlot)] = kDen;
}

}  // namespace

std::unique_ptr<Form> NewForm() {
    auto f = std::make_unique<Form>();
    // The two wells differ only in the slot for kDen, 11 in the old one and 10 in the new one, so
    // a mix-up of the two maps does not go unnoticed there.
    SetColumns(f->OldCurveColumns, 11);
    SetColumns(f->NewCurveColumns, 10);
    f->UnitWindowAbove = 2.4f;
    // The vote also uses this where no unit lies below: a last top at 1030.0 gets 1032.5 as the
    // depth of the next one.
    f->UnitWindowBelow = 2.5f;
    auto& s = f->UnitMatch;
    s.GroupThicknessTolerance = {0.6f, 0.6f, 0.4f};
    s.AgreementWindow = 0.5f;
    s.MinUnitThickness = 0.15f;
    s.KernelColumn = 5;
    return f;
}

// Counts in whole hundredths of a metre and divides once, so no error adds up over r steps of
// 0.05: start 1003.35 and row 3 give (100335 + 15) / 100 = 1003.50.
float RowDepth(double start, int r) { return static_cast<float>((std::llround(start * 100) + 5 * r) / 100.0); }

namespace {

void Fill(wells::TLogTable& table, double start, const Curves& curves, int& count, float& step, float& first) {
    // Curve 1 sets the row count, so curves 2 to 6 need at least as many rows. Table rows past the
    // count keep what they held.
    count = static_cast<int>(curves[1].size());
    for (int r = 0; r < count; ++r) {
        table[r][0] = RowDepth(start, r);
        for (int c = 1; c <= 6; ++c) table[r][c] = curves[c][r];
    }
    // Has to agree with the 5 hundredths a row in RowDepth.
    step = 0.05f;
    first = static_cast<float>(start);
}

}  // namespace

void SetOldWell(TForm1Data& f, double start, const Curves& curves) {
    Fill(f.OldLogTable, start, curves, f.OldSampleCount, f.OldDepthStep, f.OldStartDepth);
}

void SetNewWell(TForm1Data& f, double start, const Curves& curves) {
    Fill(f.NewLogTable, start, curves, f.NewSampleCount, f.NewDepthStep, f.NewStartDepth);
}

// `tops` needs an entry for each name. The tops are stored twice, and the plain kernels read
// OldTopsCopy.
void SetUnits(TForm1Data& f, const std::vector<std::string>& names, const std::vector<float>& tops) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        f.OldLayerNames[i] = names[i];
        f.OldLayerTops[i][0] = tops[i];
        f.OldTopsCopy[i] = tops[i];
    }
    f.OldLayerCount = static_cast<int>(names.size());
}

CurveShifts Shifts(int fromRow, int msfl, int rmn, int rlld, int hac) {
    // Columns without a parameter here keep shift 0, so MovedCurves copies them row for row.
    CurveShifts s{fromRow, {}};
    s.rows[kMsfl] = msfl;
    s.rows[kRmn] = rmn;
    s.rows[kRlld] = rlld;
    s.rows[kHac] = hac;
    return s;
}

Curves PatternCurves(int rows) {
    Curves c;
    for (int k = 1; k <= 6; ++k) {
        // Each column has its own seed, so a longer pattern begins with the rows of a shorter one.
        // The values run from 1.00 to 2.99, all above the 0.85 that Candidates asks for.
        std::mt19937 rng(static_cast<unsigned>(k));
        for (int r = 0; r < rows; ++r) c[k].push_back(static_cast<float>((100 + static_cast<int>(rng() % 200)) / 100.0));
    }
    return c;
}

Curves MovedCurves(const Curves& old, const std::vector<CurveShifts>& stretches) {
    Curves c = old;
    const int rows = static_cast<int>(old[1].size());
    for (std::size_t s = 0; s < stretches.size(); ++s) {
        // A stretch ends where the next begins and the last one at the end of the log, so they
        // have to be sorted by fromRow. Rows above the first stretch keep the old values.
        const int end = s + 1 < stretches.size() ? stretches[s + 1].fromRow : rows;
        for (int k = 1; k <= 6; ++k) {
            const int shift = stretches[s].rows[static_cast<std::size_t>(k)];
            for (int q = stretches[s].fromRow; q < end; ++q) {
                const int from = q - shift;
                // A positive shift moves the curve down: with shift 7, row 107 gets old row 100. A
                // row without a source gets a steep ramp near a million, far from ordinary
                // readings, so a window that touches it scores badly.
                c[k][q] = shift != kNoMatch && from >= 0 && from < rows ? old[k][from] : 1.0e6f + 1000.0f * q;
            }
        }
    }
    return c;
}

// Both ends are included: rows 10 to 14 become 1.0, 1.25, 1.5, 1.75 and 2.0. The five-row mean
// leaves such a ramp as it is, up to rounding.
void Straighten(Curves& curves, int from, int to) {
    for (int k = 1; k <= 6; ++k)
        for (int r = from; r <= to; ++r) curves[k][r] = 1.0f + 0.25f * static_cast<float>(r - from);
}

// Both logs start at the same depth, so a shift of 7 rows is a shift of 0.35 m.
void SetOwnMatchWells(TForm1Data& f, double start, const Curves& old, const std::vector<CurveShifts>& stretches) {
    SetOldWell(f, start, old);
    SetNewWell(f, start, MovedCurves(old, stretches));
}

float Below(double start, float depth, int rows) {
    // Rounding to the nearest row is needed because the quotient can fall just short of a whole
    // number. Start 1000, depth 1010 and 7 rows give row 207, which is 1010.35.
    return RowDepth(start, static_cast<int>(std::lround((depth - start) / 0.05)) + rows);
}

namespace {

Curves RandomCurves(std::mt19937& rng, int rows) {
    std::uniform_real_distribution<float> step(-0.2f, 0.2f), level(0.0f, 1.0f);
    Curves c;
    for (int k = 1; k <= 6; ++k) {
        float v = 2.0f;
        for (int r = 0; r < rows; ++r) {
            v = std::clamp(v + step(rng), 0.05f, 6.0f);
            // The dip halves about one row in fifty without touching v, so the walk goes on from
            // the undipped value. It helps to make rows that fail the screens of Candidates: 1.5
            // becomes 0.75, below 0.85.
            const float dip = level(rng) < 0.02f ? 0.5f : 1.0f;
            c[k].push_back(v * dip);
        }
    }
    return c;
}

}  // namespace

std::vector<Setting> Settings() {
    std::vector<Setting> settings;
    for (const int lanes : unitcorr::SweepLaneWidths())
        for (const int workers : testsupport::ComparedWorkerCounts()) settings.push_back({lanes, workers});
    return settings;
}

void SetRandomPair(TForm1Data& f, unsigned seed) {
    std::mt19937 rng(seed);
    // One generator feeds both wells in turn, so the new curves are unrelated to the old, and the
    // same seed gives the same pair again.
    const Curves old = RandomCurves(rng, 2400), fresh = RandomCurves(rng, 2600);
    std::vector<std::string> names;
    std::vector<float> tops;
    float top = 1010.0f;
    for (int u = 0; u < 12; ++u) {
        names.push_back(u == 0 ? "S11" : u == 3 ? "JCJC" : u == 7 ? "S37" : "U" + std::to_string(u));
        // The running float sum can drift; RowDepth puts each top back on a whole hundredth.
        tops.push_back(RowDepth(top, 0));
        // The steps are 2.00, 2.35, 2.70, 3.05 and 3.40 m in turn, so the twelve tops run from
        // 1010.00 to 1039.00, inside both logs.
        top += 2.0f + 0.35f * static_cast<float>(u % 5);
    }
    SetOldWell(f, 1000.0, old);
    // Starting 3.35 m deeper, the new log has a given depth 67 rows earlier than the old one, so
    // row numbers of the two cannot stand in for each other.
    SetNewWell(f, 1003.35, fresh);
    SetUnits(f, names, tops);
}

namespace {

// Log column of a window column, the same in both wells of these fixtures.
int LogColumn(int windowColumn) { return windowColumn; }

bool FrameUsable(const TForm1Data& f, int i) {
    const int n = f.UnitMatch.ReferenceSampleCount[i], p = f.UnitMatch.UnitSpanRows[i];
    return n >= 2 && n <= 1499 && p >= 2 && p <= 1499;
}

// The kernel column of the log rows [r, r + n), smoothed as a copied window is.
std::vector<float> SmoothedColumn(const wells::TLogTable& t, int r, int n, int column) {
    std::vector<float> raw(static_cast<std::size_t>(n)), buffer(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) raw[k] = t[r + k][column];
    buffer = raw;
    // The means read `raw`, never values already smoothed. The first and last two rows stay as
    // read, and a window under five rows is not smoothed at all. Readings 1, 2, 3, 4, 10 give 4 in
    // the middle.
    for (int k = 2; k <= n - 3; ++k) buffer[k] = (raw[k - 2] + raw[k - 1] + raw[k] + raw[k + 1] + raw[k + 2]) * 0.2f;
    return buffer;
}

// Slopes of a window with the reference's scale; the last one reads the log's next row when
// there is one and repeats the one before otherwise.
std::vector<float> Angles(const wells::TLogTable& t, int r, int n, int count, int column,
                          const std::vector<float>& value, float scale, float step) {
    std::vector<float> a(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        // The slope is a percentage of the scale per metre: a rise of 0.1 at scale 2 and step 0.05
        // gives 10 / 0.1 = 100, and its arctangent is about 1.561.
        if (k + 1 < n) a[k] = std::atan((value[k + 1] - value[k]) * 100.0f / (scale * step));
        else if (r + n < count) a[k] = std::atan((t[r + n][column] - value[k]) * 100.0f / (scale * step));
        else a[k] = k > 0 ? a[k - 1] : 0.0f;
    }
    return a;
}

struct Reference {
    // While this is false the kernels skip the candidate loop, but still call their result
    // function.
    bool ready = false;
    std::vector<float> value, angle;
    float scale = 0;
};

// Extraction and reference slopes of unit CurrentLayerIndex, with the rulings on missing rows.
Reference Extract(TForm1Data& f) {
    Reference ref;
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex;
    if (!FrameUsable(f, i) || !(f.NewDepthStep > 0)) return ref;
    // Written before the name test, so a unit refused there still leaves its offset in the form.
    // The cast drops any part of a row.
    s.TopOffsetRows = static_cast<int>(s.UnitMarginAbove[i] / f.NewDepthStep);
    if (f.OldLayerNames[i] != f.KernelUnitName) return ref;
    const int n = s.ReferenceSampleCount[i];
    int start = -1;
    // There is no break, so the last row within 5 mm stands if several qualify. The first 100 rows
    // are not looked at.
    for (int r = 100; r < f.OldSampleCount; ++r)
        if (std::fabs(f.OldLogTable[r][0] - s.UnitWindowTop[i]) < 0.005f) start = r;
    if (start < 0) {  // the nearest row within half a step, the deeper on a tie
        // Starting from half a step rules out rows farther away: at a step of 0.05 a window top of
        // 1007.52 takes the row at 1007.50, 0.02 off, and not 1007.55, 0.03 off.
        float best = 0.5f * f.OldDepthStep;
        for (int r = 100; r < f.OldSampleCount; ++r) {
            const float d = std::fabs(f.OldLogTable[r][0] - s.UnitWindowTop[i]);
            if (d <= best) {
                best = d;
                start = r;
            }
        }
    }
    if (start < 0 || start + n > f.OldSampleCount) return ref;
    const int c = LogColumn(s.KernelColumn);
    ref.value = SmoothedColumn(f.OldLogTable, start, n, c);
    ref.scale = ref.value[0];
    // The last row takes no part in the scale: 1.0, 2.0, 5.0 gives 2.0.
    for (int k = 1; k <= n - 2; ++k)
        if (ref.value[k] > ref.scale) ref.scale = ref.value[k];
    // The scale is a divisor in Angles, so the floor keeps a flat zero or negative curve from
    // dividing by zero or turning the slopes over.
    if (ref.scale < 0.1f) ref.scale = 0.1f;
    ref.angle = Angles(f.OldLogTable, start, n, f.OldSampleCount, c, ref.value, ref.scale, f.OldDepthStep);
    ref.ready = true;
    return ref;
}

using Measures = std::array<float, 5>;

// Equal windows give five zeros. With dv = 0.5, -0.25 and da = 0.2, 0.1 the measures are 0.75 *
// 0.3 = 0.225, 0.1 + 0.025 = 0.125, 1.05, 0.25 * 0.3 = 0.075 and 0.55. The last two use signed
// sums, so opposite differences can cancel in them.
Measures MeasuresOf(const std::vector<float>& w, const std::vector<float>& wa, const Reference& ref) {
    float absDv = 0, absDa = 0, product = 0, both = 0, dvSum = 0, daSum = 0;
    for (std::size_t k = 0; k < w.size(); ++k) {
        const float dv = w[k] - ref.value[k];
        const float da = ref.angle[k] - wa[k];
        absDv += std::fabs(dv);
        absDa += std::fabs(da);
        product += std::fabs(dv) * std::fabs(da);
        both += std::fabs(dv) + std::fabs(da);
        dvSum += dv;
        daSum += da;
    }
    return {absDv * absDa, product, both, std::fabs(dvSum * daSum), std::fabs(dvSum + daSum)};
}

// The reference of a window file read for unit i: its rows as read, not smoothed; the scale
// over every row read, the last slope from the row after the compared ones when the file has it.
Reference FromWindowFile(TForm1Data& f, int i, bool testLabel) {
    Reference ref;
    auto& s = f.UnitMatch;
    // Set before the tests below, so the offset changes even when the file gives no usable
    // reference.
    s.TopOffsetRows = s.ReferenceTopRow[i];
    const int n = s.ReferenceSampleCount[i], rows = f.WindowRowCount;
    if (!FrameUsable(f, i) || !(f.NewDepthStep > 0) || rows < n || rows > 1500) return ref;
    if (testLabel && f.OldLayerNames[i] != f.KernelUnitName) return ref;
    const int c = s.KernelColumn;
    ref.scale = s.KernelColumnValues[0];
    // The scale comes from KernelColumnValues and the compared rows from ReferenceWindow, so both
    // have to hold the same column; SetKernelColumn keeps them in step.
    for (int k = 1; k <= rows - 2; ++k)
        if (s.KernelColumnValues[k] > ref.scale) ref.scale = s.KernelColumnValues[k];
    if (ref.scale < 0.1f) ref.scale = 0.1f;
    const auto& r = f.ReferenceWindow;
    for (int k = 0; k < n; ++k) {
        ref.value.push_back(r[k][c]);
        if (k + 1 < rows) ref.angle.push_back(std::atan((r[k + 1][c] - r[k][c]) * 100.0f / (ref.scale * f.OldDepthStep)));
        else ref.angle.push_back(k > 0 ? ref.angle.back() : 0.0f);
    }
    ref.ready = true;
    return ref;
}

// The candidate loop of unit i over start rows [first, last), screened p rows below:
// update(depth, measures) per candidate.
template <class Update>
void Candidates(TForm1Data& f, const Reference& ref, int i, int p, int first, int last, bool lowScreen, Update update) {
    const auto& s = f.UnitMatch;
    const int n = s.ReferenceSampleCount[i], top = s.TopOffsetRows;
    const auto& t = f.NewLogTable;
    const int count = f.NewSampleCount;
    for (int row = first; row < last; ++row) {
        // row + n may equal the count, as the window ends one row earlier, but row + p and row +
        // top are read themselves and have to stay below it.
        if (row < 0 || row + top < 0 || row + p < 0 || row + n > count || row + p >= count || row + top >= count)
            continue;
        // Written as a negated >, so a NaN reading drops the candidate too.
        if (!(t[row + p][kRmn] > 0.85f && t[row + p][kMsfl] > 0.85f)) continue;
        if (lowScreen && !(t[row][kRmn] > 0.1f && t[row][kRlld] > 0.1f && t[row][kMsfl] > 0.1f)) continue;
        const int c = LogColumn(s.KernelColumn);
        const std::vector<float> w = SmoothedColumn(t, row, n, c);
        const std::vector<float> wa = Angles(t, row, n, count, c, w, ref.scale, f.NewDepthStep);
        // The depth passed on is that of the unit's top, not of the window's start: start row 300
        // with offset 48 reports row 348.
        update(t[row + top][0], MeasuresOf(w, wa, ref));
    }
}


}  // namespace

void ReferenceMarkerKernel(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex, c = s.KernelColumn;
    Measures best, depth{};
    // The bests start afresh on each call here, unlike those of the other three kernels, which
    // carry over in the form.
    best.fill(9999999.0f);
    std::array<bool, 5> found{};
    const Reference ref = Extract(f);
    if (ref.ready) {
        // With 2600 rows and a span of 100 the start rows run from 10 to 2399.
        Candidates(f, ref, i, s.UnitSpanRows[i], 10, f.NewSampleCount - 2 * s.UnitSpanRows[i], false, [&](float d, const Measures& m) {
            // The five measures are judged apart and may settle on different depths. On a tie the
            // strict < keeps the earlier candidate.
            for (int q = 0; q < 5; ++q)
                if (m[q] < best[q]) {
                    best[q] = m[q];
                    depth[q] = d;
                    s.MarkerColumnDepths[c][q] = d;
                    found[q] = true;
                }
        });
    }
    MarkerKernelResult(f, found, depth);
}

void ReferenceRefineKernel(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex, c = s.KernelColumn;
    const Reference ref = Extract(f);
    const int first = s.SearchStartRow[i], last = s.SearchEndRow[i];
    if (ref.ready && first >= 0 && last > first && last < f.NewSampleCount) {
        // The limits apply to the top's depth, while the loop counts start rows. With rows 200 to
        // 320 and offset 48, start rows beyond 271 are computed but not taken.
        const float low = f.NewLogTable[first][0], high = f.NewLogTable[last][0];
        Candidates(f, ref, i, s.UnitSpanRows[i], first, last, true, [&](float d, const Measures& m) {
            for (int q = 0; q < 5; ++q)
                if (m[q] < s.MeasureBest[q] && low < d && d < high) {
                    s.MeasureBest[q] = m[q];
                    s.MeasureBestDepths[q] = d;
                    s.RefineColumnDepths[c][q] = d;
                }
        });
    }
    RefineKernelResult(f);
}

namespace {

// The reference as DatabaseWindowFlag says.
Reference RunReference(TForm1Data& f, int i, bool testLabel) {
    // testLabel matters for a window file only; Extract tests the name in either case.
    return f.UnitMatch.DatabaseWindowFlag == 1 ? FromWindowFile(f, i, testLabel) : Extract(f);
}

bool RowsInLog(const TForm1Data& f, int first, int last) { return first >= 0 && last > first && last < f.NewSampleCount; }

}  // namespace

void ReferenceDatabaseVoteKernel(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex, above = i > 0 ? i - 1 : 0;
    const auto& o = f.OldTopsCopy;
    const float below = i + 1 < f.OldLayerCount ? o[i + 1] : o[i] + f.UnitWindowBelow;
    // Stored even if no search follows. For the first unit `above` is the unit itself, so the
    // value is 0.
    s.MinUnitThickness = (o[i] - o[above]) / 8;
    const float tail = (below - o[i]) / 8;
    const Reference ref = RunReference(f, i, true);
    const int first = s.SearchStartRow[i], last = s.SearchEndRow[i];
    if (ref.ready && RowsInLog(f, first, last)) {
        const float low = f.NewLogTable[first][0], high = f.NewLogTable[last][0];
        const auto& ct = f.CandidateTops;
        // Old tops 1020, 1024 and 1027 with the unit above now at 1021 give margins of 0.5 and
        // 0.375, so the depth has to lie between 1021.5 and 1027 - 1020 + 1021 - 0.375 = 1027.625.
        Candidates(f, ref, i, s.UnitSpanRows[i], first, last, true, [&](float d, const Measures& m) {
            for (int q = 0; q < 5; ++q)
                if (m[q] < s.MeasureBest[q] && low < d && d < high && ct[above] + s.MinUnitThickness < d &&
                    d < below - o[above] + ct[above] - tail) {
                    s.MeasureBest[q] = m[q];
                    s.MeasureBestDepths[q] = d;
                }
        });
    }
    DatabaseVoteResult(f);
}

void ReferenceDatabaseRematchKernel(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex, above = i > 0 ? i - 1 : 0;
    const Reference ref = RunReference(f, i, true);
    const int first = s.RematchStartRow[i], last = s.RematchEndRow[i];
    if (ref.ready && RowsInLog(f, first, last)) {
        // Taking the offset off the end keeps the unit's top, not just the window's start, above
        // the last row.
        Candidates(f, ref, i, s.UnitSpanRows[i], first, last - s.TopOffsetRows, true, [&](float d, const Measures& m) {
            // Here <= lets a later candidate replace an equal one, so ties go to the deeper depth,
            // unlike in the other kernels.
            for (int q = 0; q < 5; ++q)
                if (m[q] <= s.RematchBest[q] && d > f.AcceptedTops[above]) {
                    s.RematchBest[q] = m[q];
                    s.MeasureBestDepths[q] = d;
                }
        });
    }
    DatabaseRematchResult(f);
}

void ReferenceMarkerDatabaseKernel(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int j = f.ReSearchIndex;
    Measures depth{};
    // MarkerBest carries over between calls but `found` and `depth` do not, so they tell only what
    // this call improved.
    std::array<bool, 5> found{};
    const Reference ref = RunReference(f, j, false);
    const int first = s.MarkerStartRow[j], last = s.MarkerEndRow[j];
    if (ref.ready && RowsInLog(f, first, last)) {
        const float low = f.NewLogTable[first][0], high = f.NewLogTable[last][0];
        // The screen row lies a whole window below the start here, not UnitSpanRows as in the
        // other kernels.
        Candidates(f, ref, j, s.ReferenceSampleCountCopy[j], first, last, false, [&](float d, const Measures& m) {
            for (int q = 0; q < 5; ++q)
                if (m[q] < s.MarkerBest[q] && low < d && d < high) {
                    s.MarkerBest[q] = m[q];
                    depth[q] = d;
                    found[q] = true;
                }
        });
    }
    MarkerDatabaseResult(f, found, depth);
}

void SetWindowFileReference(TForm1Data& f, int i, int row, int n, int topRow) {
    auto& s = f.UnitMatch;
    f.WindowRowCount = 0;
    // One row more than n is read when the log has it, because the last slope needs the row after
    // the window.
    for (int k = 0; k <= n && row + k < f.OldSampleCount; ++k) {
        // Rounds to two decimals, so 1.234 becomes 1.23 and the reference differs slightly from
        // the log it was cut from.
        for (int c = 0; c <= 6; ++c) f.ReferenceWindow[k][c] = std::round(f.OldLogTable[row + k][c] * 100.0f) / 100.0f;
        ++f.WindowRowCount;
    }
    s.ReferenceSampleCount[i] = s.ReferenceSampleCountCopy[i] = n;
    s.ReferenceTopRow[i] = topRow;
    s.DatabaseWindowFlag = 1;
    // Comes last, since it copies from the rows and the row count filled above.
    SetKernelColumn(f, s.KernelColumn);
}

// Once a window is loaded, a change of column has to go through here: setting KernelColumn alone
// would leave the scale on the old column's values.
void SetKernelColumn(TForm1Data& f, int column) {
    f.UnitMatch.KernelColumn = column;
    for (int k = 0; k < f.WindowRowCount; ++k) f.UnitMatch.KernelColumnValues[k] = f.ReferenceWindow[k][column];
}

}  // namespace unitcorrtest
