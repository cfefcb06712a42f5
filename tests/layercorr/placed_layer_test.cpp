// The check of a placed layer: the thickness test against the entry above, the neighbour-well
// retry it starts (seen by the candidate list file every retry writes) and the lost text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "layercorr/layer_correlation.h"
#include "support/temp_drives.h"

namespace {

// One row of the table: the depths and flags set before the check, then what it must leave behind.
// Each row is run on its own, so rows can be added or reordered freely.
struct TPlacedCase {
    const char* name;
    // The length picks the entry under test: three values check entry 2, {1002, -1} checks entry 1
    // and {9.9f} checks entry 0.
    std::vector<float> newDepths;  // entries 0.. at old 1000, 1005, 1010; the entry checked last
    int matchFlag, reSearchFlag;
    // Old thickness is 5 for entries 1 and 2, so 5.5 makes a layer doubtful even when its new
    // thickness is also 5; 1 keeps this limit out of the other cases.
    float minOldThickness;
    // The two are independent: a depth of exactly 20 is retried but not lost, while an unplaced
    // entry 1 with the match flag set is lost but not retried.
    bool retried, lost;
    int matchAfter;
};

TEST(CheckPlacedLayer, RetriesDoubtfulLayersAndMarksLostOnes) {
    // Entry 2 against entry 1 (new 1007): old thickness 5, so 4.4 < d < 5.7 m below it.
    const TPlacedCase cases[] = {
        {"within the bounds", {1002, 1007, 1012}, 1, 0, 1, false, false, 1},
        {"closer than the least old thickness", {1002, 1007, 1012}, 1, 0, 5.5f, true, false, 0},
        {"placed after a lost layer: not retried", {1002, 1007, 1012}, 1, 3, 5.5f, false, false, 0},
        {"just inside the upper bound", {1002, 1007, 1012.65f}, 1, 0, 1, false, false, 1},
        {"just outside the upper bound", {1002, 1007, 1012.75f}, 1, 0, 1, true, false, 0},
        {"just inside the lower bound", {1002, 1007, 1011.45f}, 1, 0, 1, false, false, 1},
        {"just outside the lower bound", {1002, 1007, 1011.35f}, 1, 0, 1, true, false, 0},
        {"above the entry above", {1002, 1007, 1002}, 1, 0, 1, true, false, 0},
        {"just below 20 m: lost", {1002, 1007, 19.9f}, 0, 0, 1, true, true, 0},
        {"exactly 20 m: not lost", {1002, 1007, 20.0f}, 0, 0, 1, true, false, 0},
        {"entry 1 not placed", {1002, -1}, 0, 0, 1, true, true, 0},
        {"entry 1 not placed but matched", {1002, -1}, 1, 0, 1, false, true, 1},
        {"entry 0 just below 10 m", {9.9f}, 0, 0, 1, true, true, 0},
        {"entry 0 at 10 m", {10.0f}, 0, 0, 1, false, true, 0},
        {"entry 0 placed far from its old depth", {1300}, 0, 0, 1, false, false, 0},
    };
    for (const auto& c : cases) {
        // Drives and window are made anew for each case, since a list file or a recorded text left
        // by one case would count as a result of the next.
        testsupport::TempDrives drives;
        drives.Host("d/x");  // drive D: exists
        testapp::MainWindow window;
        TForm1Data& f = *window.form;
        f.LayerKind = 1;
        const int e = static_cast<int>(c.newDepths.size()) - 1;
        for (int i = 0; i <= e; ++i) {
            f.ResultNames[static_cast<std::size_t>(i)] = "S1" + std::to_string(i);
            f.ResultOldDepths[static_cast<std::size_t>(i)] = 1000.0f + 5.0f * static_cast<float>(i);
            // New depths sit one slot higher than names and old depths: 1002, 1007, 1012 go to
            // slots 1 to 3, beside old depths in slots 0 to 2.
            f.ResultNewDepths[static_cast<std::size_t>(i + 1)] = c.newDepths[static_cast<std::size_t>(i)];
        }
        f.ResultCount = e + 1;
        f.MatchFlag = c.matchFlag;
        f.ReSearchFlag = c.reSearchFlag;
        f.LayerCorr.MinOldThickness = c.minOldThickness;
        CheckPlacedLayer(f, e);

        EXPECT_EQ(std::filesystem::exists(drives.Root() / "d" / "001.txt"), c.retried) << c.name;
        bool lostText = false;
        // The text must match in full, trailing space included, and stand on the entry's own line,
        // 12 units per entry: y is 24 for entry 2. Other texts are ignored.
        for (const auto& t : window.PaintBox("PaintBox2").Recording().CallsOf(ui::headless::TCallKind::Text))
            lostText |= t.X1 == 118 && t.Y1 == 12 * e && t.Text == "新老井最佳匹配深度=    此处层位可能断失 ";
        EXPECT_EQ(lostText, c.lost) << c.name;
        EXPECT_EQ(f.MatchFlag, c.matchAfter) << c.name;
        // The checked depth must come through unchanged, even after a retry; exact comparison
        // works because the same float was stored.
        EXPECT_EQ(f.ResultNewDepths[static_cast<std::size_t>(e + 1)], c.newDepths.back()) << c.name;
    }
}

}  // namespace
