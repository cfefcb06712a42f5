#include "field/model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "field/faults.h"
#include "field/random.h"

namespace field {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// The unit column, top to bottom: oil-layer group, its unit names and the chance that a unit
// of the group is a sand body. JC is the calcareous marker bed under S1.
struct GroupPlan {
    const char* group;
    std::vector<std::string> names;
    double sandChance;
};

std::vector<GroupPlan> UnitColumn() {
    auto numbered = [](int first, int last) {
        std::vector<std::string> names;
        for (int i = first; i <= last; ++i) names.push_back(std::to_string(i));
        return names;
    };
    std::vector<std::string> g1 = numbered(1, 9);
    g1.insert(g1.end(), {"10a", "10b"});
    for (const std::string& n : numbered(11, 20)) g1.push_back(n);
    std::vector<std::string> p2 = numbered(1, 6);
    p2.insert(p2.end(), {"7a", "7b"});
    return {
        {"S1", numbered(1, 3), 0.6},  {"JC", {"JC"}, 0.0},     {"S2", numbered(1, 6), 0.6},
        {"S3", numbered(1, 7), 0.6},  {"P1", numbered(1, 4), 0.9}, {"P2", p2, 0.7},
        {"G1", g1, 0.6},              {"G2", numbered(1, 6), 0.5},
    };
}

const char* const kPinchOutLabel = "S23";

// The grid: rows 1 to 5 southwards from Hzby 8,600, columns 21 to 25 eastwards from Zzbx 34,700.
constexpr int kRows = 5, kColumns = 5, kFirstColumn = 21;
constexpr double kOriginX = 34700, kOriginY = 8600;
// The pinch-out edge runs between these two columns.
constexpr int kLastColumnWithPinchOutUnit = 23;

// The column: field mean thickness from the first top to the last base, and the depth of the
// first top at the grid's origin. The structure dips to the south-east.
constexpr double kFieldColumnThickness = 440.0, kFieldFirstTop = 972.0;
constexpr double kLongPairColumnThickness = 1400.0, kLongPairFirstTop = 140.0;
constexpr double kDip = 0.010;  // m per m
constexpr double kOilWaterContact = 1335.0;

// A smooth lateral trend in [-1, 1]: two long waves of their own direction and phase.
struct Trend {
    double l1, p1, a1, l2, p2, a2;
    explicit Trend(Random& r)
        : l1(r.Uniform(2500, 5000)), p1(r.Uniform(0, kTwoPi)), a1(r.Uniform(0, kTwoPi)),
          l2(r.Uniform(1200, 2400)), p2(r.Uniform(0, kTwoPi)), a2(r.Uniform(0, kTwoPi)) {}
    double operator()(double x, double y) const {
        return 0.6 * std::sin(kTwoPi * (x * std::cos(a1) + y * std::sin(a1)) / l1 + p1) +
               0.4 * std::sin(kTwoPi * (x * std::cos(a2) + y * std::sin(a2)) / l2 + p2);
    }
};

double RoundCm(double v) { return std::round(v * 100.0) / 100.0; }
double RoundDm(double v) { return std::round(v * 10.0) / 10.0; }
float OnStep(double depth) { return static_cast<float>(std::round(depth / 0.05) * 0.05); }

// Units: facies, mean thickness and sand share, scaled to the column thickness. The draws do
// not depend on the thickness, so one seed gives the same units in any column.
std::vector<Unit> BuildUnits(std::uint64_t seed, double columnThickness) {
    Random ur(seed, "units");
    std::vector<Unit> units;
    double sum = 0;
    for (const GroupPlan& g : UnitColumn()) {
        for (const std::string& name : g.names) {
            Unit u;
            u.group = g.group;
            u.name = name;
            if (u.group == "JC") {
                u.facies = Facies::Marker;
                u.thickness = 2.5;
            } else {
                u.facies = ur.Uniform() < g.sandChance ? Facies::Sand : Facies::Shale;
                u.thickness = ur.Uniform(4.5, 11.0);
            }
            u.sandFraction = u.facies == Facies::Sand ? ur.Uniform(0.35, 0.75)
                             : u.facies == Facies::Shale ? ur.Uniform(0.0, 0.12) : 0.0;
            u.finingUpward = ur.Uniform() < 0.6;
            if (u.Label() == kPinchOutLabel) {
                u.facies = Facies::Sand;
                u.sandFraction = 0.6;
                u.thickness = 8.0;
            }
            sum += u.thickness;
            units.push_back(u);
        }
    }
    for (Unit& u : units) u.thickness *= columnThickness / sum;
    return units;
}

// Tops and sand shares of every well from the lateral trends: the structure of the first top
// and, per unit, its thickness and sand share. The pinch-out unit thins linearly from the well
// farthest from its edge to nothing at the edge and has no trend of its own.
void LayUnits(Field& f, double firstTop) {
    Random tr(f.seed, "trends");
    const Trend structure(tr);
    std::vector<Trend> thick, sand;
    std::vector<double> thickAmp;
    for (std::size_t k = 0; k < f.units.size(); ++k) {
        thick.emplace_back(tr);
        sand.emplace_back(tr);
        thickAmp.push_back(tr.Uniform(0.08, 0.25));
    }
    double farthest = 0;
    for (const Well& w : f.wells) farthest = std::max(farthest, f.pinchOut.Distance(w));

    for (Well& w : f.wells) {
        const double x = w.x - kOriginX, y = w.y - kOriginY;
        double depth = firstTop + kDip * (x + y) / std::sqrt(2.0) + 4.0 * structure(x, y);
        w.tops.push_back(RoundCm(depth));
        for (std::size_t k = 0; k < f.units.size(); ++k) {
            const Unit& u = f.units[k];
            double t = u.thickness;
            if (static_cast<int>(k) == f.pinchOut.unit)
                t *= std::clamp(f.pinchOut.Distance(w) / farthest, 0.0, 1.0);
            else
                t *= 1.0 + thickAmp[k] * thick[k](x, y);
            depth += t;
            w.tops.push_back(RoundCm(depth));
            const double share = u.sandFraction * (1.0 + 0.35 * sand[k](x, y));
            w.sandFraction.push_back(u.facies == Facies::Marker ? 0.0 : std::clamp(share, 0.0, 0.85));
        }
    }
}

Well NamedWell(const std::string& prefix, int row, int column) {
    Well w;
    w.name = prefix + "-" + std::to_string(row) + "-" + std::to_string(column);
    w.row = row;
    w.column = column;
    return w;
}

const Well& GridWell(const Field& f, int row, int column) {
    return f.wells[(row - 1) * kColumns + column - kFirstColumn];
}

}  // namespace

std::string Well::FileStem() const {
    std::string stem = name;
    for (char& c : stem)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return stem;
}

double PinchOut::Distance(const Well& w) const { return (w.x - x) * nx + (w.y - y) * ny; }

double Field::Thickness(int well, int unit) const {
    const Well& w = wells[well];
    return w.tops[unit + 1] - w.tops[unit];
}

int Field::UnitAt(int well, double depth) const {
    const std::vector<double>& tops = wells[well].tops;
    if (depth < tops.front()) return -1;
    if (depth >= tops.back()) return static_cast<int>(units.size());
    const auto it = std::upper_bound(tops.begin(), tops.end(), depth);
    return static_cast<int>(it - tops.begin()) - 1;
}

int Field::FindUnit(const std::string& label) const {
    for (std::size_t i = 0; i < units.size(); ++i)
        if (units[i].Label() == label) return static_cast<int>(i);
    return -1;
}

int Field::FindWell(const std::string& name) const {
    for (std::size_t i = 0; i < wells.size(); ++i)
        if (wells[i].name == name) return static_cast<int>(i);
    return -1;
}

Field::Interval Field::SandBody(int well, int unit) const {
    const Well& w = wells[well];
    const double top = w.tops[unit], t = w.tops[unit + 1] - top;
    if (units[unit].facies != Facies::Sand || t <= 0) return {top, top};
    return {top + kSandCap * t, top + (kSandCap + w.sandFraction[unit]) * t};
}

Field BuildField(std::uint64_t seed) {
    Field f;
    f.seed = seed;
    f.units = BuildUnits(seed, kFieldColumnThickness);
    f.oilWaterContact = kOilWaterContact;

    // Rows and columns 225 to 265 m apart, each well within 5 m of its grid node on both axes,
    // so next wells lie 215 to 276 m apart. Row by row, the wells stand in the order of their names.
    Random wr(seed, "wells");
    double rowY[kRows] = {kOriginY}, columnX[kColumns] = {kOriginX};
    for (int i = 1; i < kRows; ++i) rowY[i] = rowY[i - 1] + wr.Uniform(225, 265);
    for (int i = 1; i < kColumns; ++i) columnX[i] = columnX[i - 1] + wr.Uniform(225, 265);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            Well w = NamedWell("N8", r + 1, kFirstColumn + c);
            w.x = RoundDm(columnX[c] + wr.Uniform(-5, 5));
            w.y = RoundDm(rowY[r] + wr.Uniform(-5, 5));
            f.wells.push_back(w);
        }
    }

    // The pinch-out edge crosses the first and the last row between the two columns, 35 to 65 %
    // of the way; the unit is present on the western side.
    f.pinchOut.unit = f.FindUnit(kPinchOutLabel);
    auto crossing = [&](int row) {
        const Well& west = GridWell(f, row, kLastColumnWithPinchOutUnit);
        const Well& east = GridWell(f, row, kLastColumnWithPinchOutUnit + 1);
        const double s = wr.Uniform(0.35, 0.65);
        return std::pair{west.x + s * (east.x - west.x), west.y + s * (east.y - west.y)};
    };
    const auto [x1, y1] = crossing(1);
    const auto [x2, y2] = crossing(kRows);
    const double length = std::hypot(x2 - x1, y2 - y1);
    f.pinchOut.x = x1;
    f.pinchOut.y = y1;
    f.pinchOut.nx = -(y2 - y1) / length;  // the edge runs southwards, so this normal points west
    f.pinchOut.ny = (x2 - x1) / length;
    f.pinchOut.lastWellWithUnit = GridWell(f, (kRows + 1) / 2, kLastColumnWithPinchOutUnit).name;
    f.pinchOut.firstWellWithout = GridWell(f, (kRows + 1) / 2, kLastColumnWithPinchOutUnit + 1).name;

    LayUnits(f, kFieldFirstTop);
    CutFaults(f);
    for (std::size_t i = 0; i < f.wells.size(); ++i) {
        Well& w = f.wells[i];
        Random fr(seed, "frame", i);
        w.start = OnStep(w.tops.front() - fr.Uniform(28, 34));
        w.end = OnStep(w.tops.back() + fr.Uniform(24, 32));
    }
    return f;
}

Field BuildLongPair(std::uint64_t seed) {
    Field f;
    f.seed = seed;
    f.units = BuildUnits(seed, kLongPairColumnThickness);
    f.oilWaterContact = kOilWaterContact;
    for (int c = 1; c <= 2; ++c) {
        Well w = NamedWell("LONG", 1, c);
        w.x = kOriginX + 240.0 * (c - 1);
        w.y = kOriginY;
        f.wells.push_back(w);
    }
    LayUnits(f, kLongPairFirstTop);
    // Half a step past the last sample, so the header's count is exactly kLongPairSamples
    // whatever the rounding of the step.
    for (Well& w : f.wells) {
        w.start = 100.0f;
        w.end = static_cast<float>(100.0 + (kLongPairSamples + 0.5) * 0.05);
    }
    return f;
}

}  // namespace field
