// make_field [--seed N] [--force] [--long-pair FOLDER]: writes the synthetic sample field into
// the drives root, or the correlation benchmarks' pair of long logs into a folder.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "field/connectivity.h"
#include "field/faults.h"
#include "field/model.h"
#include "field/output.h"
#include "field/well_lists.h"
#include "platform/core/rtl/paths.h"

namespace {

// Returns 2, the exit status for a bad command line. With a null message the text goes to stdout
// as requested help, and the caller ignores the result and exits with 0.
int Usage(const char* message) {
    if (message) std::fprintf(stderr, "make_field: %s\n", message);
    std::fprintf(message ? stderr : stdout,
                 "usage: make_field [--seed N] [--force] [--long-pair FOLDER]\n"
                 "Writes a synthetic field of LA files into the drives root ($STRATCORR_DRIVES,\n"
                 "default ~/.local/share/stratcorr/drives). Refuses a root that is not empty\n"
                 "unless --force is given; then files of the same name are replaced.\n"
                 "--long-pair writes instead two wells of 29,900 samples and their unit table\n"
                 "into FOLDER (a host folder, made when missing), for the benchmarks.\n");
    return 2;
}

void ReportField(const field::Field& f, std::uint64_t seed, const std::string& root) {
    // The index goes straight into each well's tops, so the field must have a JCJC unit.
    const int jc = f.FindUnit("JCJC");
    std::printf("Sample field (seed %llu) written to %s:\n", static_cast<unsigned long long>(seed), root.c_str());
    for (const field::Well& w : f.wells)
        std::printf("  %-8s Zzbx %7.1f Hzby %6.1f  log %7.2f to %7.2f m  JCJC %7.2f m\n", w.name.c_str(), w.x, w.y,
                    w.start, w.end, w.tops[jc]);
    std::printf("  LA files in %s and, in lower case, in %s\n", field::kBatchCurveFolder, field::kNeighbourCurveFolder);
    std::printf("  unit table %s beside them and in the neighbour folder, and as %s in the batch folder\n",
                field::kUnitTableName, field::kFixedUnitTableName);
    std::printf("  the neighbour search never reaches %s or the wells after it in the unit table\n",
                field::NeighbourSearchEndMark(field::UnitTableRecords(f)).c_str());
    std::printf("  unit %s pinches out between %s and %s (and the other rows' wells of the same columns)\n",
                f.units[f.pinchOut.unit].Label().c_str(), f.pinchOut.lastWellWithUnit.c_str(),
                f.pinchOut.firstWellWithout.c_str());
}

}  // namespace

// The whole command line is parsed before anything is written, so a bad argument leaves the disk
// untouched. The exit status is 0 on success, 1 for a refused root or a failed write, and 2 for
// wrong usage.
int main(int argc, char** argv) {
    std::uint64_t seed = 2018;
    bool force = false;
    std::string longPairFolder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--force") {
            force = true;
        } else if (arg == "--seed") {
            if (i + 1 == argc) return Usage("--seed needs a number");
            const std::string text = argv[++i];
            char* end = nullptr;
            // strtoull sets errno on overflow but does not clear it, so an older ERANGE would
            // otherwise reject a good seed.
            errno = 0;
            seed = std::strtoull(text.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps the value, turning "-1" into
            // 18446744073709551615, so the sign is refused here. "12x" stops at the x and fails
            // the end test; an empty text would pass that test and needs its own.
            if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE)
                return Usage("the seed is not a number");
        } else if (arg == "--long-pair") {
            // An empty folder name is refused because an empty longPairFolder means below that the
            // option was not given.
            if (i + 1 == argc || argv[i + 1][0] == '\0') return Usage("--long-pair needs a folder");
            longPairFolder = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            Usage(nullptr);
            return 0;
        } else {
            return Usage(("unknown argument " + arg).c_str());
        }
    }

    try {
        // Handled before the drives root is looked at, so the pair needs no --force and the sample
        // field is not written. The seed applies here as well.
        if (!longPairFolder.empty()) {
            for (const std::string& path : field::WriteLongPair(field::BuildLongPair(seed), longPairFolder))
                std::printf("%s\n", path.c_str());
            return 0;
        }
        const std::string root = rtl::DrivesRoot();
        // With --force the root is not examined at all. Without it, the refusal comes before the
        // field is built.
        if (!force && !field::DrivesRootIsEmpty()) {
            std::fprintf(stderr, "make_field: %s is not empty; use --force to write into it anyway\n", root.c_str());
            return 1;
        }
        // One field serves the writers that take it, so the logs, well lists and connectivity
        // files describe the same wells.
        const field::Field f = field::BuildField(seed);
        field::WriteField(f);
        ReportField(f, seed, root);
        // Each writer finishes its files before their paths are printed. An exception in a later
        // writer ends the run with status 1 but leaves the earlier files on disk.
        for (const std::string& list : field::WriteWellLists(f)) std::printf("  well list %s\n", list.c_str());
        for (const std::string& file : field::WriteConnectivityFiles(f)) std::printf("  connectivity %s\n", file.c_str());
        for (const std::string& file : field::WriteFaultWorkbooks()) std::printf("  fault workbook %s\n", file.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_field: %s\n", e.what());
        return 1;
    }
    return 0;
}
