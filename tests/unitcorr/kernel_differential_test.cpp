// The fast kernels against the transcription of their loops, bit for bit: tops, picks and every
// best, on random wells and on pairs of the sample field.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "unitcorr/depth_rows.h"
#include "unitcorr/kernel_fixture.h"
#include "unitcorr/sample_pair.h"

namespace {

using namespace unitcorrtest;

template <class T>
bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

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
}

// Runs both kernels of every listed unit on every column, the fast ones on `fast`, the plain
// ones on `ref`, which start from the same state; the fine match searches 3 m around the old top.
void CompareKernels(TForm1Data& fast, TForm1Data& ref, const std::vector<int>& units) {
    fast.MatchMarkerUnitsFirstPass();  // window frames
    ref.UnitMatch = fast.UnitMatch;
    ref.CandidateTops = fast.CandidateTops;
    ref.AcceptedTops = fast.AcceptedTops;
    int compared = 0;
    for (const int i : units) {
        for (const int column : {5, 1, 2, 4}) {
            for (TForm1Data* f : {&fast, &ref}) {
                f->CurrentLayerIndex = i;
                f->UnitMatch.KernelColumn = column;
                f->KernelUnitName = f->OldLayerNames[i];
            }
            fast.MarkerKernel();
            ReferenceMarkerKernel(ref);
            ExpectSameResults(fast, ref, "marker kernel, unit " + std::to_string(i) + " column " + std::to_string(column));
            for (TForm1Data* f : {&fast, &ref}) {
                auto& s = f->UnitMatch;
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
    EXPECT_GT(compared, 0);
}

// A random well: curves wandering in steps, now and then under the screening thresholds.
Curves RandomCurves(std::mt19937& rng, int rows) {
    std::uniform_real_distribution<float> step(-0.2f, 0.2f), level(0.0f, 1.0f);
    Curves c;
    for (int k = 1; k <= 6; ++k) {
        float v = 2.0f;
        for (int r = 0; r < rows; ++r) {
            v = std::clamp(v + step(rng), 0.05f, 6.0f);
            const float dip = level(rng) < 0.02f ? 0.5f : 1.0f;
            c[k].push_back(v * dip);
        }
    }
    return c;
}

TEST(KernelDifferential, RandomWells) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        auto fast = NewForm(), ref = NewForm();
        const Curves old = RandomCurves(rng, 2400), fresh = RandomCurves(rng, 2600);
        std::vector<std::string> names;
        std::vector<float> tops;
        float top = 1010.0f;
        for (int u = 0; u < 12; ++u) {
            names.push_back(u == 0 ? "S11" : u == 3 ? "JCJC" : u == 7 ? "S37" : "U" + std::to_string(u));
            tops.push_back(RowDepth(top, 0));
            top += 2.0f + 0.35f * static_cast<float>(u % 5);
        }
        for (TForm1Data* f : {fast.get(), ref.get()}) {
            SetOldWell(*f, 1000.0, old);
            SetNewWell(*f, 1003.35, fresh);
            SetUnits(*f, names, tops);
        }
        CompareKernels(*fast, *ref, {0, 1, 3, 5, 7, 11});
    }
}

TEST(KernelDifferential, SampleFieldPairs) {
    for (const auto& [oldWell, newWell] : {std::pair{12, 13}, std::pair{0, 24}}) {
        auto fast = NewForm(), ref = NewForm();
        SetSamplePair(*fast, oldWell, newWell, false);
        SetSamplePair(*ref, oldWell, newWell, false);
        CompareKernels(*fast, *ref, {0, 1, 3, 10, 20, 40, 55});
    }
}

}  // namespace
