// A command once with a stray file in the folders it reads, for a peak-memory reading with
// /usr/bin/time -v: the unit correlation (N26Click) of the sample field's longest pair, the file
// linked into every unit folder under the new well's name so that each vote lists it first; or
// 特征值特征向量 (N10Click) on the sample field, the file in the S11 folder. The file holds
// numbers only, as a window file does, just far too many of them.
//
//   /usr/bin/time -v build/release/bench/stray_file_memory unit|n10 <stray MB, 0 for none>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "loaded_unit_pair.h"
#include "layermatch/window_reader.h"
#include "platform/core/rtl/exceptions.h"
#include "session/field_session.h"

namespace fs = std::filesystem;

namespace {

void WriteStray(const fs::path& path, long long megabytes) {
    std::ofstream out(path, std::ios::binary);
    const std::string line = " 1500.00     1.00     2.00     2.40   250.00     3.00    80.00\n";
    for (long long written = 0; written < megabytes << 20; written += static_cast<long long>(line.size())) out << line;
}

// Runs the command; an exception it ends with is printed, as the error box would show it.
template <class Command>
int Report(const char* name, Command command) {
    try {
        command();
        std::printf("%s: done\n", name);
    } catch (const rtl::Exception& e) {
        std::printf("%s: ended with \"%s\"\n", name, e.Message().c_str());
    }
    return 0;
}

int UnitCorrelation(long long megabytes) {
    unitcorrbench::LoadedPair pair(unitcorrbench::Pair::Sample);
    if (megabytes > 0) {
        const fs::path units = rtl::HostPath(tables::kUnitBranch);
        const fs::path stray = pair.drives.Root() / "stray.dat";
        WriteStray(stray, megabytes);
        for (const auto& folder : fs::directory_iterator(units))
            if (folder.is_directory()) fs::create_hard_link(stray, folder.path() / (NewWellName + "stray.dat"));
    }
    return Report("N26Click", [&] { pair.f.N26Click(); });
}

int Eigen(long long megabytes) {
    testsupport::TempDrives drives;
    layermatchfield::FieldSession session;
    if (megabytes > 0) WriteStray(rtl::HostPath(std::string(layermatch::kS11Folder) + "stray.dat"), megabytes);
    return Report("N10Click", [&] { session.Run(&TForm1Data::N10Click, {}); });
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    const long long megabytes = argc > 2 ? std::atoll(argv[2]) : 100;
    if (command == "unit") return UnitCorrelation(megabytes);
    if (command == "n10") return Eigen(megabytes);
    std::fprintf(stderr, "usage: stray_file_memory unit|n10 [stray MB]\n");
    return 2;
}
