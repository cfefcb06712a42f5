#pragma once
// Window files and new wells for the matching methods' tests and benchmarks: a well of
// 0.05 m rows whose six curves vary smoothly with a little noise, values with two decimals,
// and window files cut from it in the layer-window layout.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "layermatch/well_curves.h"
#include "tables/layer_database.h"

namespace matchfixtures {

// Depth of row r: the single nearest start + 0.05 r (as an LA file's text reads).
inline float RowDepth(double start, int r) {
    return static_cast<float>((std::llround(start * 100) + 5 * r) / 100.0);
}

// Two-decimal curve values: base + swing, scaled per curve; `seed` varies the noise.
inline float CurveValue(int r, int c, std::uint32_t seed, double scale = 1.0) {
    std::uint32_t h = static_cast<std::uint32_t>(r) * 2654435761u ^ (static_cast<std::uint32_t>(c) + seed) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    const double noise = (h % 1000) / 1000.0 - 0.5;
    const double v = (2.0 + c * 0.7 + std::sin(r * (0.11 + 0.03 * c) + c) * 1.3 + noise * 0.4) * scale;
    return static_cast<float>(std::llround(v * 100) / 100.0);
}

inline layermatch::TWellCurves SyntheticWell(int rows, double start = 1500.0, std::uint32_t seed = 1,
                                             double scale = 1.0) {
    layermatch::TWellCurves well;
    well.Depth.resize(rows);
    for (auto& curve : well.Curve) curve.resize(rows);
    for (int r = 0; r < rows; ++r) {
        well.Depth[r] = RowDepth(start, r);
        for (int c = 0; c < layermatch::kCurves; ++c) well.Curve[c][r] = CurveValue(r, c, seed, scale);
    }
    return well;
}

// A window file: "%8.1f" top, then rows first .. first + count - 1 of the well in "%8.2f".
inline std::string WindowText(const layermatch::TWellCurves& well, float top, int first, int count,
                              bool finalBreak = true) {
    char line[160];
    std::snprintf(line, sizeof line, "%8.1f\n", top);
    std::string text = line;
    for (int r = first; r < first + count; ++r) {
        std::snprintf(line, sizeof line, "%8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f\n", well.Depth[r],
                      well.Curve[0][r], well.Curve[1][r], well.Curve[2][r], well.Curve[3][r], well.Curve[4][r],
                      well.Curve[5][r]);
        text += line;
    }
    if (!finalBreak) text.pop_back();
    return text;
}

// Files an S11 folder may hold that no window reader takes, each with what it is: one larger
// than a window file can be (a window padded with blanks), one of more rows than a reader holds.
inline std::vector<std::pair<std::string, std::string>> StrayWindowFiles() {
    std::string padded = "  1500.0\n 1500.00  1.00  1.00  1.00  1.00  1.00  1.00\n";
    padded.resize(tables::kMaxWindowFileBytes + 1, ' ');
    std::string long1501 = "  1500.0\n";
    for (int r = 0; r < 1501; ++r) long1501 += " 1500.00  1.00  1.00  1.00  1.00  1.00  1.00\n";
    return {{"oversized", padded}, {"1,501 rows", long1501}};
}

}  // namespace matchfixtures

#include <ostream>

#include "layermatch/pane_texts.h"

namespace layermatch {
inline void PrintTo(const TPaneText& t, std::ostream* os) {
    *os << "{pane " << static_cast<int>(t.Pane) << ", " << t.X << ", " << t.Y << ", \"" << t.Text << "\"}";
}
}  // namespace layermatch
