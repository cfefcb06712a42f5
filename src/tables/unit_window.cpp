// A unit's window from the unit list's tops, and its repair while its end lies above its start.
#include "tables/layer_database.h"

namespace tables {

namespace {

// Beyond this many steps the repair is given up (a top hundreds of kilometres off).
constexpr int kMaxRepairSteps = 100000;

float TopAt(const std::vector<float>& tops, long long k) {
    return k >= 0 && k < static_cast<long long>(tops.size()) ? tops[static_cast<std::size_t>(k)] : 0.0f;
}

}  // namespace

TUnitWindow UnitWindow(const std::vector<float>& tops, int q, float above, float below) {
    const int count = static_cast<int>(tops.size());
    TUnitWindow w;
    if (q == 0) {
        w.Start = static_cast<float>(static_cast<double>(TopAt(tops, 0)) - above);
        w.End = TopAt(tops, 1);
    } else if (q == count - 1) {
        w.Start = TopAt(tops, q - 1);
        w.End = static_cast<float>(static_cast<double>(TopAt(tops, q)) + static_cast<double>(below) * 1.5);
    } else {
        w.Start = TopAt(tops, q - 1);
        w.End = TopAt(tops, q + 1);
    }
    for (int d = 1; w.End < w.Start; ++d) {
        if (d > kMaxRepairSteps) {
            w.Unrepairable = true;
            break;
        }
        w.EndsShown.push_back(w.End);
        const float next = TopAt(tops, static_cast<long long>(q) + d);
        w.End = next > w.Start ? next
                               : static_cast<float>(static_cast<double>(TopAt(tops, q)) + d * static_cast<double>(below));
    }
    return w;
}

}  // namespace tables
