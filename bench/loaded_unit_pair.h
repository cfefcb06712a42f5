#pragma once
// A unit-correlation pair loaded through the main window's chain in a drives root of its own:
// the longest pair of the sample field with its other wells' unit windows in the layer
// database, or the 29,900-row pair of the field's model, whose reference windows stand in the
// database under six neighbours' names as well, each copy its own window: the curves shifted by a
// few rows and with a little noise.

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "field/model.h"
#include "field/output.h"
#include "platform/core/rtl/paths.h"
#include "support/temp_drives.h"
#include "tables/layer_database.h"
#include "tables/unit_tables.h"
#include "unitcorr/reference_window_file.h"
#include "unit_pairs.h"

namespace unitcorrbench {

enum class Pair { Sample, Long };

// A neighbour's copy of a window file: each curve read up to three rows off, scaled by up to
// ±3 % and with noise of up to ±0.02 on every value, the depths and the header as they were.
inline void WriteNeighbourWindow(const unitcorr::TReferenceWindowFile& window, const std::filesystem::path& to,
                                 std::mt19937& random) {
    std::uniform_int_distribution<int> shift(-3, 3);
    std::uniform_real_distribution<float> scale(0.97f, 1.03f), noise(-0.02f, 0.02f);
    const int s = shift(random), last = static_cast<int>(window.Rows.size()) - 1;
    const float k = scale(random);
    std::string text;
    char line[200];
    std::snprintf(line, sizeof line, "%8.1f %8.1f %8.1f  %8.4f  %d\n", window.Start, window.End, window.Top, window.Step,
                  window.SampleCount);
    text += line;
    for (int r = 0; r <= last; ++r) {
        const unitcorr::TWindowFileRow& from = window.Rows[static_cast<std::size_t>(std::clamp(r + s, 0, last))];
        std::array<float, 7> v{};
        v[0] = window.Rows[static_cast<std::size_t>(r)][0];
        for (std::size_t c = 1; c < v.size(); ++c) v[c] = from[c] * k + noise(random);
        std::snprintf(line, sizeof line, "%8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f\n", v[0], v[1], v[2], v[3],
                      v[4], v[5], v[6]);
        text += line;
    }
    std::ofstream(to, std::ios::binary) << text;
}

// A drives root with the pair's field, the layer database filled, and the pair loaded.
struct LoadedPair {
    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow window{1920, 1080};
    TForm1Data& f = *window.form;

    void Open(bool old, const std::string& path) {
        dialogs.QueueOpen(path);
        if (old) {
            f.LA1Click();
            f.AutoLoadOldWellUnits();
        } else {
            f.LA2Click();
            f.AutoLoadNewWellUnits();
        }
    }

    explicit LoadedPair(Pair pair) {
        if (pair == Pair::Sample) {
            const field::Field sample = field::BuildField(2018);
            field::WriteField(sample);
            const auto [oldWell, newWell] = unitcorrbench::LongestSamplePair();
            const auto path = [&](int w) {
                return rtl::HostPath(std::string(field::kNeighbourCurveFolder) + sample.wells[w].FileStem() + ".la");
            };
            for (int w = 0; w < static_cast<int>(sample.wells.size()); ++w)
                if (w != oldWell && w != newWell) Open(true, path(w));
            Open(true, path(oldWell));
            Open(false, path(newWell));
            return;
        }
        const field::Field longPair = field::BuildLongPair(2018);
        const std::string folder = rtl::HostPath(field::kBatchCurveFolder);
        field::WriteLongPair(longPair, folder);
        field::WriteUnitTable(longPair, tables::kFixedUnitTablePath);
        const auto path = [&](int w) { return folder + "/" + longPair.wells[w].FileStem() + ".la"; };
        Open(true, path(0));
        // The reference's windows once more under neighbours' names, so every stage has files.
        const std::filesystem::path units = rtl::HostPath(tables::kUnitBranch);
        const std::string stem = longPair.wells[0].FileStem();
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(units))
            if (entry.is_regular_file() && entry.path().filename().string().starts_with(stem)) files.push_back(entry.path());
        std::mt19937 random(2018);
        for (const auto& file : files) {
            const auto window = unitcorr::ReadReferenceWindowFile(file.string());
            if (!window) continue;
            for (const char* neighbour : {"-3", "-4", "-5", "-6", "-7", "-8"}) {
                const std::string name = file.filename().string();
                const std::string renamed = stem.substr(0, stem.size() - 2) + neighbour + name.substr(stem.size());
                WriteNeighbourWindow(*window, file.parent_path() / renamed, random);
            }
        }
        Open(false, path(1));
    }
};

}  // namespace unitcorrbench
