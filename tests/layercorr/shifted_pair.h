#pragma once
// Two wells in a headless main window, the new one the old one moved down by 148 rows (7.40 m):
// six smooth curves above 1 on two decimals, rows every 0.05 m from 1000 m, and small layers on
// the 0.1 m grid, so every layer belongs at its old top + 7.40 m.

#include <cmath>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "layercorr/smooth_curves.h"
#include "platform/core/rtl/floatfmt.h"

namespace layercorr::testing {

inline constexpr int kShiftRows = 148;
inline constexpr float kShift = 7.40f;

struct ShiftedPair {
    testapp::MainWindow window;
    TForm1Data& f = *window.form;

    // oldRows samples of the old well; the new well holds the same signal kShiftRows rows later,
    // by default with 60 rows more below.
    explicit ShiftedPair(int oldRows, int newRows = 0) {
        if (newRows == 0) newRows = oldRows + kShiftRows + 60;
        // Log-table columns 1..6 hold the six curves in both wells.
        const std::array<int, 6> oldKinds{1, 3, 11, 0, 7, 6}, newKinds{1, 3, 10, 0, 7, 6};
        for (int k = 1; k <= 6; ++k) {
            f.OldCurveColumns[static_cast<std::size_t>(oldKinds[k - 1])] = k;
            f.NewCurveColumns[static_cast<std::size_t>(newKinds[k - 1])] = k;
        }
        for (int r = 0; r < oldRows; ++r) {
            f.OldLogTable[r][0] = 1000.0f + 0.05f * static_cast<float>(r);
            for (int k = 1; k <= 6; ++k) f.OldLogTable[r][k] = SmoothCurve(k, r + kShiftRows);
        }
        for (int r = 0; r < newRows; ++r) {
            f.NewLogTable[r][0] = f.NewLogCopy[r][0] = 1000.0f + 0.05f * static_cast<float>(r);
            for (int k = 1; k <= 6; ++k) f.NewLogTable[r][k] = f.NewLogCopy[r][k] = SmoothCurve(k, r);
        }
        f.OldSampleCount = oldRows;
        f.NewSampleCount = newRows;
        f.NewValidBottom = f.NewLogTable[newRows - 1][0];
        f.OldLaFileName = "x1-2-3.la";
        f.NewLaFileName = "x1-2-4.la";
        f.LayerKind = 1;
    }

    // The old boundaries: names and tops; the new well's stored tops are the expected depths.
    void SetLayers(const std::vector<std::string>& names, const std::vector<float>& tops) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            f.OldLayerNames[i] = names[i];
            f.OldLayerTops[static_cast<int>(i)][0] = tops[i];
            if (i < f.NewStoredTops.size()) f.NewStoredTops[i] = Expected(tops[i]);
        }
        f.OldLayerCount = static_cast<int>(names.size());
    }
    static float Expected(float oldTop) { return static_cast<float>(rtl::RoundByFormat(oldTop + kShift, 1)); }

    std::vector<std::string> Texts(const char* box) { return window.PaintBox(box).Recording().Texts(); }
    // (y, text) of the texts drawn at x on a pane.
    std::vector<std::pair<int, std::string>> TextsAt(const char* box, int x) {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& c : window.PaintBox(box).Recording().CallsOf(ui::headless::TCallKind::Text))
            if (c.X1 == x) out.emplace_back(c.Y1, c.Text);
        return out;
    }
};

// Tops from `first` down by the gaps, on the 0.1 m grid.
inline std::vector<float> TopsFrom(float first, const std::vector<float>& gaps) {
    std::vector<float> tops{first};
    for (float g : gaps) tops.push_back(static_cast<float>(rtl::RoundByFormat(tops.back() + g, 1)));
    return tops;
}

}  // namespace layercorr::testing
