#pragma once
// The fault-correlation view on headless controls, 1,280 pixels wide (a = 116, P = 442), with
// its wells written as LA files and small-layer tables in a temporary drives root.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "la/la_writer.h"
#include "multiwell/windows_fixture.h"
#include "support/dbf_bytes.h"
#include "support/temp_drives.h"

namespace faultviewtest {

// An LA file of the given curve names over start..end by step, curve k of value base + k
// (the first row of every curve `first`).
inline lawriter::LaFileContent LaOf(std::initializer_list<std::string_view> names, float start, float end, float step,
                                    float first, float base) {
    lawriter::LaFileContent c;
    c.NameSlots = lawriter::NameSlots(names);
    c.StartDepth = start;
    c.EndDepth = end;
    c.DepthStep = step;
    const long n = lawriter::SampleCountOf(start, end, step);
    for (int k = 1; k <= static_cast<int>(names.size()); ++k) {
        std::vector<float> samples(static_cast<std::size_t>(n), base + static_cast<float>(k));
        if (n > 0) samples[0] = first;
        c.SetCurve(k, samples);
    }
    return c;
}

class FaultViewWindow : public testsupport::MultiwellWindows {
protected:
    void SetUp() override {
        form3->Screen = {0, 0, 1280, 800};
        MultiwellWindows::SetUp();
    }

    // A well w of 200 rows from start with its small-layer table beside it: (label, top text).
    std::string WellWithLabels(const std::string& w, float start,
                               const std::vector<std::pair<std::string, std::string>>& layers) {
        const std::string la = drives.Host("d/v/" + w + ".la").string();
        lawriter::WriteLaFile(la, LaOf({"RMN", "RML", "GR", "SP"}, start, start + 10.01f, 0.05f, 5, 10));
        std::vector<testsupport::DbfRecord> records;
        for (const auto& [label, top] : layers) records.push_back({testsupport::SmallLayerCells(label, top)});
        testsupport::WriteBytes(drives.Host("d/v/" + w + ".dbf"),
                                testsupport::DbfBytes(testsupport::SmallLayerTableSpec(records)));
        return la;
    }
    // The same with layers S11, S12, ... at the given tops.
    std::string WellWithLayers(const std::string& w, float start, const std::vector<std::string>& tops) {
        std::vector<std::pair<std::string, std::string>> layers;
        for (std::size_t i = 0; i < tops.size(); ++i) layers.emplace_back("S1" + std::to_string(i + 1), tops[i]);
        return WellWithLabels(w, start, layers);
    }
    void Open(const std::string& la) {
        dialogs.QueueOpen(la);
        form3->N2Click();
    }
    // Picks named on the map, as its confirm command hands them over.
    void Pick(const std::vector<std::string>& names) {
        form5->PickCount = static_cast<int>(names.size());
        for (std::size_t k = 0; k < names.size(); ++k) {
            form5->PickedNames[k] = names[k];
            form5->PickIndex[k] = static_cast<int>(k);
        }
    }

    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
};

}  // namespace faultviewtest
