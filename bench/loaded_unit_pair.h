#pragma once
// A unit-correlation pair loaded through the main window's chain in a drives root of its own:
// the longest pair of the sample field with its other wells' unit windows in the layer
// database, or the 29,900-row pair of the field's model, whose reference windows stand in the
// database under six neighbours' names as well.

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "field/model.h"
#include "field/output.h"
#include "platform/core/rtl/paths.h"
#include "support/temp_drives.h"
#include "tables/layer_database.h"
#include "tables/unit_tables.h"
#include "unit_pairs.h"

namespace unitcorrbench {

enum class Pair { Sample, Long };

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
        for (const auto& file : files)
            for (const char* neighbour : {"-3", "-4", "-5", "-6", "-7", "-8"}) {
                const std::string name = file.filename().string();
                const std::string renamed = stem.substr(0, stem.size() - 2) + neighbour + name.substr(stem.size());
                std::filesystem::copy_file(file, file.parent_path() / renamed);
            }
        Open(false, path(1));
    }
};

}  // namespace unitcorrbench
