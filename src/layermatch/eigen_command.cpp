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
    if (WindowEigenFeatures.empty()) {
        const int positions = well.Rows() - CurveCount;
        WindowEigenFeatures = layermatch::WindowEigenFeatures(well, positions, EigenTrace);
        // The work members end as the last position left them.
        if (positions > 0) {
            for (int i = 0; i < layermatch::kEigenBlock; ++i)
                WindowEigenBlock[i] = layermatch::WindowBlockRow(well, positions - 1 + i);
            ComputeCovarianceMatrix(layermatch::CentreColumns(WindowEigenBlock));
            WindowEigenBlock = CovarianceMatrix;
            const layermatch::TEigenPair last = layermatch::PowerIteration(WindowEigenBlock, nullptr);
            WindowEigenvalue = last.Value;
            WindowEigenvector = last.Vector;
        }
    }
    EigenMatchList1.clear();
    EigenMatchList2.clear();
    for (std::size_t r = 0; r < WindowEigenFeatures.size(); ++r) {
        const float depth = well.Depth[r + 2];
        if (const auto record = layermatch::EigenMatchRecord(WindowEigenFeatures[r][0], ReferenceFeatures1, depth))
            EigenMatchList1.push_back(*record);
        if (const auto record = layermatch::EigenMatchRecord(WindowEigenFeatures[r][1], ReferenceFeatures2, depth))
            EigenMatchList2.push_back(*record);
    }
    DrawMatchTexts(*this, layermatch::EigenMatchLines(Depths(EigenMatchList1), Depths(EigenMatchList2), S11FileCount));
}

void TForm1Data::N10Click() {
    CurveCount = layermatch::kCurves;
    S11FileCount = 0;
    WindowRowCount = 0;
    layermatch::CurveColumnsOf(NewCurveColumns, NewSampleCount);  // a well lacking a curve is refused
    WindowEigenFeatures.clear();
    for (const std::string& path : layermatch::S11FolderFiles()) {
        const auto file = layermatch::ReadWindowFile(path, layermatch::TWindowValues::ReciprocalHacGr, WindowRows);
        if (!file) continue;
        ++S11FileCount;
        StoreReferenceWindow(*this, *file);
        PaintBox1->Canvas()->TextOut(14, 15, "打开井数=  " + std::to_string(S11FileCount));
        bool found = false;
        for (int l = 0; l < WindowRowCount - CurveCount - 1; ++l) {
            if (!(std::fabs(double{ReferenceTopDepth} - ReferenceWindow[l + 2][0]) < layermatch::kEigenTopTolerance)) continue;
            found = true;
            EigenBlockStart = l;
            CentreReferenceBlock();
            IterateReferenceEigen();
            ReferenceFeatures1 = Feature(ReferenceEigenvalue, ReferenceEigenvector);
            ComputeCovarianceMatrix(ReferenceEigenBlock);
            ReferenceEigenBlock = CovarianceMatrix;
            IterateReferenceEigen();
            ReferenceFeatures2 = Feature(ReferenceEigenvalue, ReferenceEigenvector);
        }
        // A file without a top row runs no search.
        if (found)
            SearchEigenMatch();
        else
            DrawMatchTexts(*this, layermatch::EigenMatchLines({}, {}, S11FileCount));
    }
    if (S11FileCount == 0)
        throw rtl::EFOpenError("No readable file in folder \"" + std::string(layermatch::kS11Folder) + "\"");
}
