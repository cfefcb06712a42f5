// Steps the small-layer command and the downward pass share, as methods of the main window.
#include <string>

#include "app/form1_data.h"
#include "layercorr/thickness_test.h"

void TForm1Data::DrawLayerProgress(int number, int total) {
    DrawSmallLayerText(230, 384, "正在处理第            个小层;");
    DrawSmallLayerText(306, 384, std::to_string(number));
    DrawSmallLayerText(400, 384, "共计           个小层!");
    DrawSmallLayerText(434, 384, std::to_string(total));
}

void TForm1Data::CheckPlacedLayer(int e) {
    const layercorr::TResultList list{ResultNames, ResultOldDepths, ResultNewDepths};
    if (e >= 2) {
        const layercorr::TThicknessTest test = layercorr::TestThickness(list, e, &LayerCorr.MinOldThickness);
        LayerCorr.ThicknessUpper[static_cast<std::size_t>(e + 1)] = test.upper;
        LayerCorr.ThicknessLower[static_cast<std::size_t>(e + 1)] = test.lower;
        if (test.fails) {
            MatchFlag = 0;
            if (ReSearchFlag < 3) {
                ReSearchIndex = e;
                SearchNeighbourWellReferences();
            }
        }
    } else if (list.NewDepth(e) < layercorr::kPlacedDepth && MatchFlag == 0) {
        ReSearchIndex = e;
        SearchNeighbourWellReferences();
    }
    if (ResultNewDepths[static_cast<std::size_t>(e + 1)] < layercorr::kFoundDepth) DrawLostLayer(e);
}
