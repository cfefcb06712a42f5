// make_field [--seed N] [--force]: writes the synthetic sample field into the drives root.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "field/model.h"
#include "field/output.h"
#include "platform/core/rtl/paths.h"

namespace {

int Usage(const char* message) {
    if (message) std::fprintf(stderr, "make_field: %s\n", message);
    std::fprintf(message ? stderr : stdout,
                 "usage: make_field [--seed N] [--force]\n"
                 "Writes a synthetic field of LA files into the drives root ($STRATCORR_DRIVES,\n"
                 "default ~/.local/share/stratcorr/drives). Refuses a root that is not empty\n"
                 "unless --force is given; then files of the same name are replaced.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 2018;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--force") {
            force = true;
        } else if (arg == "--seed") {
            if (i + 1 == argc) return Usage("--seed needs a number");
            const std::string text = argv[++i];
            char* end = nullptr;
            errno = 0;
            seed = std::strtoull(text.c_str(), &end, 10);
            if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE)
                return Usage("the seed is not a number");
        } else if (arg == "--help" || arg == "-h") {
            Usage(nullptr);
            return 0;
        } else {
            return Usage(("unknown argument " + arg).c_str());
        }
    }

    const std::string root = rtl::DrivesRoot();
    if (!force && !field::DrivesRootIsEmpty()) {
        std::fprintf(stderr, "make_field: %s is not empty; use --force to write into it anyway\n", root.c_str());
        return 1;
    }
    try {
        const field::Field f = field::BuildField(seed);
        field::WriteField(f);
        std::printf("Sample field (seed %llu) written to %s:\n", static_cast<unsigned long long>(seed), root.c_str());
        for (const field::Well& w : f.wells)
            std::printf("  %-8s %8.2f to %8.2f m  at %.1f m along the line\n", w.name.c_str(), w.start, w.end, w.along);
        std::printf("  LA files in %s and, in lower case, in %s\n", field::kBatchCurveFolder, field::kNeighbourCurveFolder);
        std::printf("  unit table %s beside them and in the neighbour folder, and as %s in the batch folder\n",
                    field::kUnitTableName, field::kFixedUnitTableName);
        std::printf("  unit %s pinches out %.0f m along the line\n",
                    f.units[f.pinchOutUnit].Label().c_str(), f.pinchOutAlong);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_field: %s\n", e.what());
        return 1;
    }
    return 0;
}
