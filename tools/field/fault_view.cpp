// The fault-correlation view's copies of the sample field.
#include "field/fault_view.h"

#include <stdexcept>

#include "field/output.h"
#include "field/small_layer_tables.h"
#include "platform/core/rtl/paths.h"

namespace field {

namespace {

// Records the target only after the copy has succeeded, so the list holds finished files and the
// first failure ends the run.
void Copy(const std::string& from, const std::string& to, std::vector<std::string>& written) {
    if (!rtl::CopyFile(from, to)) throw std::runtime_error("cannot write " + rtl::HostPath(to));
    written.push_back(rtl::HostPath(to));
}

}  // namespace

std::vector<std::string> WriteFaultViewFiles(const Field& f) {
    std::vector<std::string> written;
    for (const Well& w : f.wells) {
        const std::string stem = rtl::SafePathComponent(w.FileStem());
        const std::string folder = std::string(kPickedWellFolder) + stem + "\\";
        if (!rtl::ForceDirectories(folder)) throw std::runtime_error("cannot create the folder " + rtl::HostPath(folder));
        // The LA file goes from the neighbour folder to the well's own folder, while the
        // small-layer table below goes into the neighbour folder. Both sources must exist by now.
        const std::string la = std::string(kNeighbourCurveFolder) + stem + ".la";
        Copy(la, folder + stem + ".la", written);
        Copy(SmallLayerTablePath(w), std::string(kNeighbourCurveFolder) + stem + ".dbf", written);
    }
    // The unit table serves all wells, so it is copied once, under the fixed name the view
    // expects.
    Copy(std::string(kNeighbourCurveFolder) + kUnitTableName, std::string(kPickedWellFolder) + "daa073.dbf", written);
    return written;
}

}  // namespace field
