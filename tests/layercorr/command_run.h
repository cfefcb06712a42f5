/*
 * Runs a command on a headless main window and gathers its effects into one record that compares
 * with ==. Run clears both panes and notes the files' write times before the command, then copies
 * the results, texts and touched files afterwards, so the order of those steps matters. The
 * recorder keeps a reference to the window, which must outlive it.
 */
#pragma once
// What a layer command leaves behind, to compare runs bit for bit: the result list, the
// measures' bests, the texts on the two result panes and every file the run wrote under the
// drives root.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "support/temp_drives.h"

namespace layercorr::testing {

struct TCommandRun {
    std::vector<std::string> names, paneTexts;
    // Compared as integers, so a NaN equals the same NaN and 0.0 differs from -0.0, unlike a float
    // comparison.
    std::vector<std::uint32_t> floats;  // the bits of every float result
    std::vector<int> counts;
    // Keyed by full path, so two runs that wrote files can be equal only under the same root.
    std::map<std::string, std::string> files;

    bool operator==(const TCommandRun&) const = default;
};

class CommandRecorder {
public:
    CommandRecorder(testapp::MainWindow& window, std::filesystem::path root) : window_(window), root_(std::move(root)) {}

    // Runs `command` on cleared panes and records what it left.
    template <class Command>
    TCommandRun Run(Command command) {
        for (const char* box : {"PaintBox2", "PaintBox4"}) window_.PaintBox(box).Recording().Clear();
        // Taken before the command; the loop at the end needs these times to tell written files
        // from those already there.
        const auto before = WriteTimes();
        command();
        TCommandRun run;
        TForm1Data& f = *window_.form;
        const layercorr::TLayerCorrState& s = f.LayerCorr;
        const auto entries = static_cast<std::size_t>(f.ResultCount);
        run.counts = {f.ResultCount, s.JcResultIndex, f.MatchFlag, f.ReSearchFlag};
        run.counts.insert(run.counts.end(), s.UnitFilledEntries.begin(), s.UnitFilledEntries.end());
        run.names.assign(f.ResultNames.begin(), f.ResultNames.begin() + static_cast<std::ptrdiff_t>(entries));
        auto add = [&run](auto begin, auto end) {
            for (auto it = begin; it != end; ++it) run.floats.push_back(std::bit_cast<std::uint32_t>(static_cast<float>(*it)));
        };
        // One value more than there are entries: slot 0 precedes them, and entry e has its new
        // depth in slot e + 1.
        add(f.ResultNewDepths.begin(), f.ResultNewDepths.begin() + static_cast<std::ptrdiff_t>(entries + 1));
        add(f.ResultOldDepths.begin(), f.ResultOldDepths.begin() + static_cast<std::ptrdiff_t>(entries));
        for (const auto* a : {&s.PearsonBest, &s.PearsonBestDepth, &s.PearsonBestValue, &s.SytdBest, &s.SytdBestDepth,
                              &s.SytdBestValue, &s.DsBest, &s.DsBestDepth, &s.DsBestValue, &s.DtgmBest, &s.DtgmBestDepth,
                              &s.DtgmBestValue})
            add(a->begin(), a->end());
        add(s.ResultMethodDepths.begin(), s.ResultMethodDepths.end());
        for (const char* box : {"PaintBox2", "PaintBox4"})
            for (const std::string& text : window_.PaintBox(box).Recording().Texts()) run.paneTexts.push_back(text);
        // A file counts as written when it is new or its write time has changed.
        for (const auto& [path, time] : WriteTimes()) {
            const auto old = before.find(path);
            if (old == before.end() || old->second != time) run.files[path] = testsupport::ReadBytes(path);
        }
        return run;
    }

private:
    std::map<std::string, std::filesystem::file_time_type> WriteTimes() const {
        std::map<std::string, std::filesystem::file_time_type> times;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root_))
            if (e.is_regular_file()) times[e.path().string()] = e.last_write_time();
        return times;
    }

    testapp::MainWindow& window_;
    std::filesystem::path root_;
};

}  // namespace layercorr::testing
