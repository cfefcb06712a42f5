// A kernel run whose unit top lies farther below its window's start than any log reaches: out-of-
// order tops far apart, or a margin that is no number. No start row places such a top inside the
// new well, so the run finds nothing (and computes with no integer past its range).
#include <gtest/gtest.h>

#include <limits>

#include "unitcorr/kernel_fixture.h"
#include "unitcorr/sample_pair.h"

namespace {

using namespace unitcorrtest;

TEST(TopOffset, BeyondTheLogTheMarkerKernelFindsNoStartRow) {
    auto f = NewForm();
    SetSamplePair(*f, 12, 12, false);
    double start = 0;
    SetNewWell(*f, start + 12.35, SampleCurves(12, false, start));
    f->MatchMarkerUnitsFirstPass();
    auto& s = f->UnitMatch;
    const int i = s.JcIndex;
    ASSERT_GT(i, 0);
    const float margin = s.UnitMarginAbove[i];
    const struct {
        const char* name;
        float margin;
        bool finds;
    } cases[] = {
        {"the unit's own margin", margin, true},
        {"1e9 m above", 1.0e9f, false},
        {"1e9 m below", -1.0e9f, false},
        {"a log's rows and one step", (30000 + 1) * f->NewDepthStep, false},
        {"no number", std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.UnitMarginAbove[i] = c.margin;
        s.DatabaseWindowFlag = 0;
        f->CurrentLayerIndex = i;
        f->KernelUnitName = f->OldLayerNames[i];
        s.KernelColumn = kMsfl;
        for (auto& d : s.MarkerColumnDepths[kMsfl]) d = -1.0f;
        f->MarkerKernel();
        bool found = false;
        for (const float d : s.MarkerColumnDepths[kMsfl]) found = found || d != -1.0f;
        EXPECT_EQ(found, c.finds);
    }
}

}  // namespace
