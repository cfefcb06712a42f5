// 特征值特征向量 (N10): the eigen-features of every S11 file searched in the new well.
#include <cmath>
#include <string>
#include <vector>

#include "layermatch/eigen_features.h"
#include "layermatch/match_members.h"
#include "platform/core/rtl/exceptions.h"

namespace {

layermatch::TEigenFeature Feature(float value, const std::array<float, 6>& vector) {
    return layermatch::AsFeature({value, vector, 0});
}

std::vector<float> Depths(const std::vector<std::array<float, 8>>& records) {
    std::vector<float> depths;
    for (const auto& r : records) depths.push_back(r[7]);
    return depths;
}

}  // namespace

void TForm1Data::SearchEigenMatch() {
    const layermatch::TWellCurves well = layermatch::WellCurves(NewLogTable, NewSampleCount, NewCurveColumns);
    if (SingleLayer.WindowEigenFeatures.empty()) {
        const int positions = well.Rows() - CurveCount;
        SingleLayer.WindowEigenFeatures = layermatch::WindowEigenFeatures(well, positions, SingleLayer.EigenTrace);
        // The work members end as the last position left them.
        if (positions > 0) {
            for (int i = 0; i < layermatch::kEigenBlock; ++i)
                SingleLayer.WindowEigenBlock[i] = layermatch::WindowBlockRow(well, positions - 1 + i);
            ComputeCovarianceMatrix(layermatch::CentreColumns(SingleLayer.WindowEigenBlock));
            SingleLayer.WindowEigenBlock = SingleLayer.CovarianceMatrix;
            const layermatch::TEigenPair last = layermatch::PowerIteration(SingleLayer.WindowEigenBlock, nullptr);
            SingleLayer.WindowEigenvalue = last.Value;
            SingleLayer.WindowEigenvector = last.Vector;
        }
    }
    SingleLayer.EigenMatchList1.clear();
    SingleLayer.EigenMatchList2.clear();
    for (std::size_t r = 0; r < SingleLayer.WindowEigenFeatures.size(); ++r) {
        const float depth = well.Depth[r + 2];
        if (const auto record = layermatch::EigenMatchRecord(SingleLayer.WindowEigenFeatures[r][0], SingleLayer.ReferenceFeatures1, depth))
            SingleLayer.EigenMatchList1.push_back(*record);
        if (const auto record = layermatch::EigenMatchRecord(SingleLayer.WindowEigenFeatures[r][1], SingleLayer.ReferenceFeatures2, depth))
            SingleLayer.EigenMatchList2.push_back(*record);
    }
    DrawMatchTexts(*this, layermatch::EigenMatchLines(Depths(SingleLayer.EigenMatchList1), Depths(SingleLayer.EigenMatchList2), SingleLayer.S11FileCount));
}

void TForm1Data::N10Click() {
    CurveCount = layermatch::kCurves;
    SingleLayer.S11FileCount = 0;
    WindowRowCount = 0;
    layermatch::CurveColumnsOf(NewCurveColumns, NewSampleCount);  // a well lacking a curve is refused
    SingleLayer.WindowEigenFeatures.clear();
    for (const std::string& path : layermatch::S11FolderFiles()) {
        const auto file = layermatch::ReadWindowFile(path, layermatch::TWindowValues::ReciprocalHacGr, WindowRows);
        if (!file) continue;
        ++SingleLayer.S11FileCount;
        StoreReferenceWindow(*this, *file);
        PaintBox1->Canvas()->TextOut(14, 15, "打开井数=  " + std::to_string(SingleLayer.S11FileCount));
        bool found = false;
        for (int l = 0; l < WindowRowCount - CurveCount - 1; ++l) {
            if (!(std::fabs(double{ReferenceTopDepth} - ReferenceWindow[l + 2][0]) < layermatch::kEigenTopTolerance)) continue;
            found = true;
            SingleLayer.EigenBlockStart = l;
            CentreReferenceBlock();
            IterateReferenceEigen();
            SingleLayer.ReferenceFeatures1 = Feature(SingleLayer.ReferenceEigenvalue, SingleLayer.ReferenceEigenvector);
            ComputeCovarianceMatrix(SingleLayer.ReferenceEigenBlock);
            SingleLayer.ReferenceEigenBlock = SingleLayer.CovarianceMatrix;
            IterateReferenceEigen();
            SingleLayer.ReferenceFeatures2 = Feature(SingleLayer.ReferenceEigenvalue, SingleLayer.ReferenceEigenvector);
        }
        // A file without a top row runs no search.
        if (found)
            SearchEigenMatch();
        else
            DrawMatchTexts(*this, layermatch::EigenMatchLines({}, {}, SingleLayer.S11FileCount));
    }
    if (SingleLayer.S11FileCount == 0)
        throw rtl::EFOpenError("No readable file in folder \"" + std::string(layermatch::kS11Folder) + "\"");
}
