// Steps the small-layer command and the downward pass share.
#include <string>

#include "app/form1_data.h"
#include "layercorr/layer_correlation.h"
#include "layercorr/thickness_test.h"

void DrawLayerProgress(TForm1Data& f, int number, int total) {
    // Each label is drawn before its number, because the number goes into the gap of spaces that
    // the label leaves.
    DrawSmallLayerText(f, 230, 384, "正在处理第            个小层;");
    DrawSmallLayerText(f, 306, 384, std::to_string(number));
    DrawSmallLayerText(f, 400, 384, "共计           个小层!");
    DrawSmallLayerText(f, 434, 384, std::to_string(total));
}

void CheckPlacedLayer(TForm1Data& f, int e) {
    layercorr::TLayerCorrState& s = f.LayerCorr;
    const layercorr::TResultList list{f.ResultNames, f.ResultOldDepths, f.ResultNewDepths};
    if (e >= 2) {
        const layercorr::TThicknessTest test = layercorr::TestThickness(list, e, &s.MinOldThickness);
        s.ThicknessUpper[static_cast<std::size_t>(e + 1)] = test.upper;
        s.ThicknessLower[static_cast<std::size_t>(e + 1)] = test.lower;
        if (test.fails) {
            f.MatchFlag = 0;
            // Once ReSearchFlag has reached 3, a failing layer gets no further retry, but its
            // MatchFlag is still cleared and its bounds are still stored.
            if (f.ReSearchFlag < 3) {
                f.ReSearchIndex = e;
                SearchNeighbourWellReferences(f);
            }
        }
    } else if (list.NewDepth(e) < layercorr::kPlacedDepth && f.MatchFlag == 0) {
        f.ReSearchIndex = e;
        SearchNeighbourWellReferences(f);
    }
    // The new depth is read here, after the retry, because the neighbour-well search may have
    // placed the layer; only one still below kFoundDepth gets the lost text.
    if (f.ResultNewDepths[static_cast<std::size_t>(e + 1)] < layercorr::kFoundDepth) DrawLostLayer(f, e);
}
