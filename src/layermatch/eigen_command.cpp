// 特征值特征向量 (N10): the eigen-features of every S11 file searched in the new well.
#include <optional>
#include <vector>

#include "layermatch/match_members.h"
#include "layermatch/eigen_features.h"
#include "platform/core/rtl/exceptions.h"

void TForm1Data::N10Click() {
    CurveCount = layermatch::kCurves;
    S11FileCount = 0;
    WindowRowCount = 0;
    const layermatch::TWellCurves well = layermatch::WellCurves(NewLogTable, NewSampleCount, NewCurveColumns);
    std::optional<std::vector<layermatch::TEigenFeatures>> windows;  // the first search computes them
    for (const std::string& path : layermatch::S11FolderFiles()) {
        const auto file = layermatch::ReadWindowFile(path, layermatch::TWindowValues::ReciprocalHacGr, WindowRows);
        if (!file) continue;
        ++S11FileCount;
        StoreReferenceWindow(*this, *file);
        PaintBox1->Canvas()->TextOut(14, 15, "打开井数=  " + std::to_string(S11FileCount));
        const auto features = layermatch::ReferenceEigenFeatures(*file, EigenTrace);
        if (!features) {
            DrawMatchTexts(*this, layermatch::EigenMatchLines({}, {}, S11FileCount));
            continue;
        }
        ReferenceFeatures1 = features->Centred;
        ReferenceFeatures2 = features->Covariance;
        if (!windows) windows = layermatch::WindowEigenFeatures(well, EigenTrace);
        DrawMatchTexts(*this, layermatch::EigenMatchLines(layermatch::EigenMatchDepths(*windows, well, ReferenceFeatures1, false),
                                                   layermatch::EigenMatchDepths(*windows, well, ReferenceFeatures2, true),
                                                   S11FileCount));
    }
    if (S11FileCount == 0)
        throw rtl::EFOpenError("No readable file in folder \"" + std::string(layermatch::kS11Folder) + "\"");
}
