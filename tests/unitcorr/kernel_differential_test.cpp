// The fast kernels against the transcription of their loops, bit for bit: tops, picks and every
// best, on random wells and on pairs of the sample field, at every lane width with one worker,
// two and all.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "support/worker_counts.h"
#include "unitcorr/depth_rows.h"
#include "unitcorr/kernel_fixture.h"
#include "unitcorr/sample_pair.h"
#include "unitcorr/window_kernels.h"

namespace {

using namespace unitcorrtest;

// Compares the object bytes, so 0.0f and -0.0f differ and a NaN equals a NaN of the same bits,
// where == would say the opposite in both cases. It suits plain values such as floats and arrays
// of them; a type that owns heap storage would be compared by its pointers.
template <class T>
bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// Whole arrays are compared, not just the entry of the unit at hand, so a stray write into another
// unit's or column's slot shows up too.
void ExpectSameResults(const TForm1Data& fast, const TForm1Data& ref, const std::string& what) {
    const auto &a = fast.UnitMatch, &b = ref.UnitMatch;
    EXPECT_TRUE(SameBits(fast.CandidateTops, ref.CandidateTops)) << what;
    EXPECT_TRUE(SameBits(fast.AcceptedTops, ref.AcceptedTops)) << what;
    EXPECT_TRUE(SameBits(a.MarkerColumnDepths, b.MarkerColumnDepths)) << what;
    EXPECT_TRUE(SameBits(a.MarkerChoice, b.MarkerChoice)) << what;
    EXPECT_TRUE(SameBits(a.MarkerChoiceDistance, b.MarkerChoiceDistance)) << what;
    EXPECT_TRUE(SameBits(a.MeasureBest, b.MeasureBest)) << what;
    EXPECT_TRUE(SameBits(a.MeasureBestDepths, b.MeasureBestDepths)) << what;
    EXPECT_TRUE(SameBits(a.RefineColumnDepths, b.RefineColumnDepths)) << what;
    EXPECT_TRUE(SameBits(a.RefineChoice, b.RefineChoice)) << what;
    EXPECT_EQ(a.TopOffsetRows, b.TopOffsetRows) << what;
    EXPECT_TRUE(SameBits(a.MinUnitThickness, b.MinUnitThickness)) << what;
    EXPECT_TRUE(SameBits(a.RematchBest, b.RematchBest)) << what;
    EXPECT_TRUE(SameBits(a.RematchMisfit, b.RematchMisfit)) << what;
    EXPECT_TRUE(SameBits(a.CandidateDepthList, b.CandidateDepthList)) << what;
    EXPECT_EQ(fast.CandidateCounts, ref.CandidateCounts) << what;
    EXPECT_TRUE(SameBits(a.MarkerBest, b.MarkerBest)) << what;
    EXPECT_TRUE(SameBits(a.MarkerResult, b.MarkerResult)) << what;
    EXPECT_EQ(a.MarkerAgreeCount, b.MarkerAgreeCount) << what;
}

// Runs both kernels of every listed unit on every column, the fast ones on `fast`, the plain
// ones on `ref`, which start from the same state; the fine match searches 3 m around the old top.
void CompareKernels(TForm1Data& fast, TForm1Data& ref, const std::vector<int>& units) {
    // Run on `fast` only; the copies below hand `ref` the same frames and tops, so a later
    // difference comes from the kernels and not from this setup.
    fast.MatchMarkerUnitsFirstPass();  // window frames
    ref.UnitMatch = fast.UnitMatch;
    ref.CandidateTops = fast.CandidateTops;
    ref.AcceptedTops = fast.AcceptedTops;
    int compared = 0;
    for (const int i : units) {
        // Column 5 has to come first: it is the one that resets MeasureBest below, and columns 1,
        // 2 and 4 then have to beat the bests carried over from it.
        for (const int column : {5, 1, 2, 4}) {
            for (TForm1Data* f : {&fast, &ref}) {
                f->CurrentLayerIndex = i;
                f->UnitMatch.KernelColumn = column;
                // Extract in the fixture gives no reference when this name differs from the unit's
                // own, and the plain kernels would then search nothing.
                f->KernelUnitName = f->OldLayerNames[i];
            }
            fast.MarkerKernel();
            ReferenceMarkerKernel(ref);
            ExpectSameResults(fast, ref, "marker kernel, unit " + std::to_string(i) + " column " + std::to_string(column));
            for (TForm1Data* f : {&fast, &ref}) {
                auto& s = f->UnitMatch;
                // The search is centred 0.35 m below the old top: for an old top of 1010.00 it
                // runs from 1007.35 to 1013.35.
                const float top = f->OldTopsCopy[i] + 0.35f;
                s.SearchStartRow[i] = unitcorr::RowAtDepth(f->NewLogTable, 20, f->NewSampleCount, top - 3, 0.02f, 0.05f);
                s.SearchEndRow[i] = unitcorr::RowAtDepth(f->NewLogTable, 20, f->NewSampleCount, top + 3, 0.02f, 0.05f);
                if (column == 5) s.MeasureBest.fill(9999999.0f);
            }
            fast.RefineKernel();
            ReferenceRefineKernel(ref);
            ExpectSameResults(fast, ref, "refine kernel, unit " + std::to_string(i) + " column " + std::to_string(column));
            ++compared;
        }
    }
    // An empty unit list would otherwise pass without a single comparison.
    EXPECT_GT(compared, 0);
}

// The three kernels on window files, run for every listed unit on every column: two files per
// unit cut from the old well (its window from 2.4 m above the old top, and one 0.35 m lower),
// the vote searching 3 m around the old top, the re-match from the unit above's top, the marker
// match over a 12 m stretch (the first listed unit over nearly the whole well); the tops found
// so far are the old ones.
void CompareDatabaseKernels(TForm1Data& fast, TForm1Data& ref, const std::vector<int>& units) {
    fast.MatchMarkerUnitsFirstPass();  // window frames
    ref.UnitMatch = fast.UnitMatch;
    // The vote bounds its depths by the candidate top of the unit above, the re-match by its
    // accepted top, so both lists have to be filled before the first unit.
    for (TForm1Data* f : {&fast, &ref}) f->CandidateTops = f->AcceptedTops = f->OldTopsCopy;
    int compared = 0;
    std::array<int, 3> searched{};  // units on which each kernel found a candidate
    for (const int i : units) {
        const int n = fast.UnitMatch.ReferenceSampleCount[i];
        // A frame needs at least two rows, so shorter ones are passed over.
        if (n < 2) continue;
        for (TForm1Data* f : {&fast, &ref}) {
            auto& s = f->UnitMatch;
            const auto row = [&](float depth) {
                return unitcorr::RowAtDepth(f->NewLogTable, 20, f->NewSampleCount, depth, 0.02f, 0.05f);
            };
            const float top = f->OldTopsCopy[i] + 0.35f;
            s.SearchStartRow[i] = row(top - 3);
            s.SearchEndRow[i] = row(top + 3);
            // The first unit has none above it and uses its own top, just as the plain kernels do
            // with their `above` index.
            s.RematchStartRow[i] = row(f->AcceptedTops[i > 0 ? i - 1 : 0]);
            // With n = 100 and a top offset of 48 the re-match tries at most 300 - 48 = 252 start
            // rows, since it takes the offset off the end.
            s.RematchEndRow[i] = s.RematchStartRow[i] + 3 * n;
            s.MarkerStartRow[i] = i == units.front() ? 100 : row(top - 6);
            // Ending at count - n makes count - n - 1 the last start row, whose screen row, n rows
            // below, is the last row of the log.
            s.MarkerEndRow[i] = i == units.front() ? f->NewSampleCount - n : row(top + 6);
            // The bests are reset once per unit, outside the file and column loops, so the second
            // file and the later columns have to improve on what came before.
            s.MeasureBest.fill(9999999.0f);
            s.RematchBest.fill(9999999.0f);
            s.RematchMisfit = 9999.0f;
            s.MarkerBest = {9999999.0f, 1e8f, 999999.9f, 1e7f, 1e8f};
            s.MarkerResult = 0;
            f->CandidateCounts[0] = 0;
            f->CandidateCounts[1] = 6;
            f->CandidateCounts[2] = 15;
            f->CurrentLayerIndex = f->ReSearchIndex = i;
            f->KernelUnitName = f->OldLayerNames[i];
        }
        const int start = unitcorr::RowAtDepth(fast.OldLogTable, 100, fast.OldSampleCount,
                                                fast.OldTopsCopy[i] - 2.4f, 0.005f, 0.05f);
        for (int file = 0; file < 2; ++file) {
            for (const int column : {5, 1, 2, 4}) {
                const std::string what = "unit " + std::to_string(i) + " file " + std::to_string(file) + " column " +
                                         std::to_string(column);
                for (TForm1Data* f : {&fast, &ref}) {
                    // The column has to be set before the window is loaded, because
                    // SetWindowFileReference copies that column into KernelColumnValues.
                    f->UnitMatch.KernelColumn = column;
                    // 2.4 m at 0.05 m a row is 48 rows, so the old top lies at row 48 of the first
                    // file. The second file starts 7 rows lower, which puts the same top at row
                    // 41.
                    SetWindowFileReference(*f, i, start + 7 * file, n, 48 - 7 * file);
                    f->UnitMatch.ReferenceFileCount = file + 1;
                    f->CandidateCounts[1] = 2;
                }
                fast.DatabaseVoteKernel();
                ReferenceDatabaseVoteKernel(ref);
                ExpectSameResults(fast, ref, "vote kernel, " + what);
                // The re-match writes MeasureBestDepths, as the vote does, so both sides have to
                // run the kernels in the same order.
                fast.DatabaseRematchKernel();
                ReferenceDatabaseRematchKernel(ref);
                ExpectSameResults(fast, ref, "re-match kernel, " + what);
                fast.MarkerDatabaseKernel();
                ReferenceMarkerDatabaseKernel(ref);
                ExpectSameResults(fast, ref, "marker database kernel, " + what);
                ++compared;
            }
        }
        const auto& s = fast.UnitMatch;
        // These marks equal the starting values set above for measure 0 and have to change along
        // with them.
        searched[0] += s.MeasureBest[0] < 9999999.0f;
        searched[1] += s.RematchBest[0] < 9999999.0f;
        searched[2] += s.MarkerBest[0] < 9999999.0f;
    }
    EXPECT_GT(compared, 0);
    // Two searches that find nothing also agree, so each kernel has to have taken a candidate on
    // at least two units.
    for (const int units : searched) EXPECT_GE(units, 2);
}

class KernelDifferential : public testing::TestWithParam<Setting> {
protected:
    void SetUp() override { unitcorr::SetSweepLanesForTests(GetParam().lanes); }
    // The lane width is set through a free function and would outlast the fixture object, so it is
    // put back to 0 for the tests that follow.
    void TearDown() override { unitcorr::SetSweepLanesForTests(0); }
    // As a member it is built before SetUp and destroyed after TearDown, so the worker count holds
    // for the whole test.
    const testsupport::ScopedWorkerCount workers{GetParam().workers};
};

TEST_P(KernelDifferential, RandomWells) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        auto fast = NewForm(), ref = NewForm();
        SetRandomPair(*fast, seed);
        SetRandomPair(*ref, seed);
        // Units 0, 3 and 7 bear the special names given by SetRandomPair; unit 11 is the last of
        // the twelve and has no unit below it.
        CompareKernels(*fast, *ref, {0, 1, 3, 5, 7, 11});
    }
}

TEST_P(KernelDifferential, SampleFieldPairs) {
    for (const auto& [oldWell, newWell] : {std::pair{12, 13}, std::pair{0, 24}}) {
        auto fast = NewForm(), ref = NewForm();
        SetSamplePair(*fast, oldWell, newWell, false);
        SetSamplePair(*ref, oldWell, newWell, false);
        CompareKernels(*fast, *ref, {0, 1, 3, 10, 20, 40, 55});
    }
}

TEST_P(KernelDifferential, DatabaseKernelsOnRandomWells) {
    for (const unsigned seed : {4u, 5u}) {
        auto fast = NewForm(), ref = NewForm();
        SetRandomPair(*fast, seed);
        SetRandomPair(*ref, seed);
        // The order counts: unit 3 is listed first and so gets the marker search over nearly the
        // whole well.
        CompareDatabaseKernels(*fast, *ref, {3, 1, 5, 7, 11});
    }
}

TEST_P(KernelDifferential, DatabaseKernelsOnSampleFieldPairs) {
    for (const auto& [oldWell, newWell] : {std::pair{12, 13}, std::pair{0, 24}}) {
        auto fast = NewForm(), ref = NewForm();
        SetSamplePair(*fast, oldWell, newWell, false);
        SetSamplePair(*ref, oldWell, newWell, false);
        CompareDatabaseKernels(*fast, *ref, {10, 1, 3, 20, 40, 55});
    }
}

// The names have to be unique and made of letters, digits and underscores for gtest; 4 lanes with
// 2 workers gives 4Lanes2Workers.
INSTANTIATE_TEST_SUITE_P(LaneWidthsAndWorkers, KernelDifferential, testing::ValuesIn(Settings()),
                         [](const testing::TestParamInfo<Setting>& p) {
                             return std::to_string(p.param.lanes) + "Lanes" + std::to_string(p.param.workers) +
                                    "Workers";
                         });

}  // namespace
