// 概率密度函数法 (N11): the weighted features of the S11 folder searched in the new well.
#include <vector>

#include "layermatch/match_members.h"
#include "layermatch/pdf_features.h"
#include "platform/core/rtl/exceptions.h"

void TForm1Data::N11Click() {
    CurveCount = layermatch::kCurves;
    std::vector<layermatch::TWindowFile> files;
    for (const std::string& path : layermatch::S11FolderFiles()) {
        auto file = layermatch::ReadWindowFile(path, layermatch::TWindowValues::Rounded, WindowRows);
        if (file && file->UsedRows() > 0) files.push_back(std::move(*file));
    }
    if (files.empty())
        throw rtl::EFOpenError("No readable file in folder \"" + std::string(layermatch::kS11Folder) + "\"");
    const layermatch::TWellCurves well = layermatch::WellCurves(NewLogTable, NewSampleCount, NewCurveColumns);
    const layermatch::TPdfReference reference = layermatch::PdfReference(files);
    DrawMatchTexts(*this, reference.Texts);
    StoreReferenceWindow(*this, files.back());
    S11OverallMeans = reference.OverallMeans;
    const layermatch::TPdfResult result = layermatch::PdfFeatureMatch(reference, well);
    PdfCandidateCounts = result.Counts;
    DrawMatchTexts(*this, result.Texts);
}
