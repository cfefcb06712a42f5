#include "field/output.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/core/rtl/paths.h"

namespace field {

lawriter::LaFileContent LaContent(const Field& f, int well, const WellLog& log) {
    const Well& w = f.wells[well];
    lawriter::LaFileContent c;
    c.Block0 = w.name;
    c.Block84 = "Varnholt sample field, seed " + std::to_string(f.seed);
    c.NameSlots = lawriter::NameSlots(
        {kCurveNames[0], kCurveNames[1], kCurveNames[2], kCurveNames[3], kCurveNames[4], kCurveNames[5],
         kCurveNames[6], kCurveNames[7], kCurveNames[8], kCurveNames[9], kCurveNames[10]});
    c.Words164 = {static_cast<std::int16_t>(kCurveNames.size()), lawriter::CurvePositions};
    c.StartDepth = log.start;
    c.EndDepth = log.end;
    c.DepthStep = log.step;
    c.Words260 = {static_cast<std::int16_t>(lawriter::RecordsFor(log.count)), lawriter::SamplesPerRecord};
    for (std::size_t i = 0; i < log.curves.size(); ++i) c.SetCurve(static_cast<int>(i) + 1, log.curves[i]);
    c.Fill = 0.0f;
    return c;
}

bool DrivesRootIsEmpty() {
    std::error_code ec;
    const std::filesystem::path root = rtl::DrivesRoot();
    if (!std::filesystem::exists(root, ec)) return true;
    return std::filesystem::is_directory(root, ec) && std::filesystem::is_empty(root, ec);
}

std::vector<std::string> WriteField(const Field& f) {
    for (const char* folder : {kBatchCurveFolder, kNeighbourCurveFolder})
        if (!rtl::ForceDirectories(folder))
            throw std::runtime_error("cannot create the folder " + rtl::HostPath(folder));
    std::vector<std::string> written;
    for (std::size_t i = 0; i < f.wells.size(); ++i) {
        const Well& w = f.wells[i];
        const WellLog log = SynthesizeLog(f, static_cast<int>(i));
        const lawriter::LaFileContent content = LaContent(f, static_cast<int>(i), log);
        const std::string names[2] = {std::string(kBatchCurveFolder) + rtl::SafePathComponent(w.name) + ".la",
                                      std::string(kNeighbourCurveFolder) + rtl::SafePathComponent(w.FileStem()) + ".la"};
        for (const std::string& name : names) {
            const std::string host = rtl::HostPath(name);
            lawriter::WriteLaFile(host, content);
            written.push_back(host);
        }
    }
    return written;
}

}  // namespace field
