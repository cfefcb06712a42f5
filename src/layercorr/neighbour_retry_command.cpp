// SearchNeighbourWellReferences: the neighbour-well retry of the small-layer correlation. The
// layer's folder of the layer database is searched for windows of wells named like the new
// well; up to 20 of them are tried in list order, at most five read, each scanned over the new
// well until one places the layer. The list goes to "D:\001.txt".
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/form1_data.h"
#include "layercorr/layer_correlation.h"
#include "layercorr/neighbour_retry.h"
#include "layercorr/scan_well.h"
#include "layercorr/thickness_test.h"
#include "platform/core/rtl/textfile.h"

namespace {

constexpr const char* kCandidateListFile = "D:\\001.txt";
constexpr std::size_t kLeastListToRead = 4;  // a list of three entries or fewer reads nothing
constexpr std::size_t kMaxCandidates = 20;
constexpr int kMaxFilesRead = 5;
constexpr int kRetried = 3;

// One path a line; a file that cannot be written is left as it was.
void WriteCandidateList(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& path : list) text += path + "\n";
    rtl::WriteWholeFile(kCandidateListFile, rtl::ToFileText(text));
}

}  // namespace

void SearchNeighbourWellReferences(TForm1Data& f) {
    layercorr::TLayerCorrState& s = f.LayerCorr;
    f.CurveCount = layercorr::kCurves;
    f.WindowRowCount = 0;
    const int e = f.ReSearchIndex;
    rtl::CheckIndex(e, s.SmallLayerEntryCapacity, "the result list");

    const std::optional<std::string> folder =
        layercorr::LayerFolder(f.LayerKind, f.ResultNames[static_cast<std::size_t>(e)]);
    const std::vector<std::string> list =
        folder ? layercorr::CandidateList(*folder, f.NewLaFileName) : std::vector<std::string>{};
    WriteCandidateList(list);
    if (list.size() < kLeastListToRead) return;

    int filesRead = 0;
    // The file scanned last and the thickness bounds its decision left: the searches list a file
    // up to three times in a row, and a scan of the window just scanned decides as before, so it
    // is counted and its result row drawn again without scanning.
    const std::string* scanned = nullptr;
    float scannedUpper = 0, scannedLower = 0;
    // Reads a candidate as the reference window and scans it; a path that is no readable window
    // file counts for nothing.
    auto read = [&](const std::string& path) {
        if (scanned && *scanned == path) {
            ++filesRead;
            s.ThicknessUpper[static_cast<std::size_t>(e + 1)] = scannedUpper;
            s.ThicknessLower[static_cast<std::size_t>(e + 1)] = scannedLower;
            DrawResultRow(f, e);
            return;
        }
        const auto window = f.LayerKind == 2 ? layercorr::ReadUnitWindowFile(path, s.HalfWindow)
                                             : layercorr::ReadLayerWindowFile(path, s.HalfWindow);
        if (!window) return;
        ++filesRead;
        f.ReferenceTopDepth = window->top;
        f.WindowRowCount = 0;
        for (const auto& row : window->rows) {
            for (std::size_t c = 0; c < row.size(); ++c)
                f.ReferenceWindow[f.WindowRowCount][c] = s.ReferenceWindowCopy[f.WindowRowCount][c] = row[c];
            ++f.WindowRowCount;
        }
        f.WindowRowCount = window->rowCount;
        MatchLayerWindow(f, layercorr::TLayerScan::SmallLayer);
        scanned = &path;
        scannedUpper = s.ThicknessUpper[static_cast<std::size_t>(e + 1)];
        scannedLower = s.ThicknessLower[static_cast<std::size_t>(e + 1)];
    };

    const layercorr::TResultList results{f.ResultNames, f.ResultOldDepths, f.ResultNewDepths};
    const std::size_t candidates = std::min(list.size(), kMaxCandidates);
    for (std::size_t c = 0; c < candidates; ++c) {
        if (e <= 2 && results.NewDepth(e) < layercorr::kPlacedDepth && f.MatchFlag == 0) read(list[c]);
        const layercorr::TThicknessTest test = layercorr::TestThickness(results, e, nullptr);
        s.ThicknessUpper[static_cast<std::size_t>(e + 1)] = test.upper;
        s.ThicknessLower[static_cast<std::size_t>(e + 1)] = test.lower;
        if (test.fails && e >= 2 && f.MatchFlag == 0) read(list[c]);
        if (filesRead >= kMaxFilesRead) break;
    }
    f.MatchFlag = kRetried;
    f.ReSearchFlag = kRetried;
}
