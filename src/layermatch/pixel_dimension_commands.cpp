// 像素特征向量分解 (N12) and 任意步长像素维数 (N13): the two pixel-dimension searches for the
// S11 reference file in the new well's drawn table.
#include "layermatch/match_members.h"
#include "layermatch/box_count.h"
#include "layermatch/step_dimension.h"

void TForm1Data::N12Click() {
    CurveCount = layermatch::kCurves;
    const auto reference =
        layermatch::ReadRequiredWindowFile(layermatch::kS11ReferenceFile, layermatch::TWindowValues::Rounded,
                                           layermatch::kBlockRows + 1, layermatch::kPixelMinimumRows);
    StoreReferenceWindow(*this, reference);
    const auto well = layermatch::WellCurves(NewLogCopy, NewSampleCount, NewCurveColumns);
    const layermatch::TBoxCountResult result = layermatch::BoxCountMatch(reference, well);
    for (int c = 0; c < layermatch::kCurves; ++c) CandidateCounts[c] = static_cast<int>(result.CurveLists[c].size());
    DrawMatchTexts(*this, result.Texts);
}

void TForm1Data::N13Click() {
    CurveCount = layermatch::kCurves;
    // The threshold line comes first, also when the reference is refused.
    DrawMatchTexts(*this, {layermatch::ThresholdLine()});
    const auto reference =
        layermatch::ReadRequiredWindowFile(layermatch::kS11ReferenceFile, layermatch::TWindowValues::Rounded,
                                           layermatch::kBlockRows, layermatch::kPixelMinimumRows);
    StoreReferenceWindow(*this, reference);
    const auto well = layermatch::WellCurves(NewLogCopy, NewSampleCount, NewCurveColumns);
    const float h = NewSampleCount > 0 && NewDepthStep > 0 ? NewDepthStep : layermatch::kDefaultSampleStep;
    DrawMatchTexts(*this, layermatch::StepDimensionMatch(reference, well, h).Texts);
}
