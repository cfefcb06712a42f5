#include "field/model.h"

#include <algorithm>
#include <cmath>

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

constexpr double kColumnThickness = 440.0;  // m, field mean from the first top to the last base
constexpr int kWellCount = 7;
const char* const kWellNames[kWellCount] = {"X3-1-21", "X3-1-22", "X3-1-23", "X3-2-23",
                                            "X3-2-24", "X3-2-25", "X3-3-25"};
const char* const kPinchOutLabel = "S23";

// A smooth lateral trend in [-1, 1]: two long waves with their own phases.
struct Trend {
    double l1, p1, l2, p2;
    explicit Trend(Random& r)
        : l1(r.Uniform(2500, 5000)), p1(r.Uniform(0, kTwoPi)),
          l2(r.Uniform(1200, 2400)), p2(r.Uniform(0, kTwoPi)) {}
    double operator()(double s) const {
        return 0.6 * std::sin(kTwoPi * s / l1 + p1) + 0.4 * std::sin(kTwoPi * s / l2 + p2);
    }
};

double RoundCm(double v) { return std::round(v * 100.0) / 100.0; }
float OnStep(double depth) { return static_cast<float>(std::round(depth / 0.05) * 0.05); }

}  // namespace

std::string Well::FileStem() const {
    std::string stem = name;
    for (char& c : stem)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return stem;
}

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

Field::Interval Field::SandBody(int well, int unit) const {
    const Well& w = wells[well];
    const double top = w.tops[unit], t = w.tops[unit + 1] - top;
    if (units[unit].facies != Facies::Sand || t <= 0) return {top, top};
    return {top + kSandCap * t, top + (kSandCap + w.sandFraction[unit]) * t};
}

Field BuildField(std::uint64_t seed) {
    Field f;
    f.seed = seed;

    // Units: facies, mean thickness and sand share, scaled to the column thickness.
    Random ur(seed, "units");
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
            f.units.push_back(u);
        }
    }
    for (Unit& u : f.units) u.thickness *= kColumnThickness / sum;
    f.pinchOutUnit = f.FindUnit(kPinchOutLabel);

    // Wells along a line about 20 degrees south of east, 210 to 280 m apart.
    Random wr(seed, "wells");
    const double azimuth = 0.35;
    double along = 0;
    for (int i = 0; i < kWellCount; ++i) {
        Well w;
        w.name = kWellNames[i];
        if (i > 0) along += wr.Uniform(210, 280);
        w.along = along;
        const double lateral = 12.0 * wr.Normal();
        w.x = std::round((34700 + along * std::cos(azimuth) - lateral * std::sin(azimuth)) * 10) / 10;
        w.y = std::round((8700 + along * std::sin(azimuth) + lateral * std::cos(azimuth)) * 10) / 10;
        f.wells.push_back(w);
    }
    // The pinch-out lies between the fourth and the fifth well.
    f.pinchOutAlong = f.wells[3].along + wr.Uniform(0.3, 0.7) * (f.wells[4].along - f.wells[3].along);
    f.oilWaterContact = 1395.0;

    // Lateral trends: structure of the first top, and per unit its thickness and sand share.
    Random tr(seed, "trends");
    const Trend structure(tr);
    std::vector<Trend> thick, sand;
    std::vector<double> thickAmp;
    for (std::size_t k = 0; k < f.units.size(); ++k) {
        thick.emplace_back(tr);
        sand.emplace_back(tr);
        thickAmp.push_back(tr.Uniform(0.08, 0.25));
    }

    for (std::size_t i = 0; i < f.wells.size(); ++i) {
        Well& w = f.wells[i];
        const double s = w.along;
        double depth = 1032.0 + 0.012 * s + 4.0 * structure(s);
        w.tops.push_back(RoundCm(depth));
        for (std::size_t k = 0; k < f.units.size(); ++k) {
            const Unit& u = f.units[k];
            double t = u.thickness * (1.0 + thickAmp[k] * thick[k](s));
            if (static_cast<int>(k) == f.pinchOutUnit)
                t *= std::clamp((f.pinchOutAlong - s) / f.pinchOutAlong, 0.0, 1.0);
            depth += t;
            w.tops.push_back(RoundCm(depth));
            const double share = u.sandFraction * (1.0 + 0.35 * sand[k](s));
            w.sandFraction.push_back(u.facies == Facies::Marker ? 0.0 : std::clamp(share, 0.0, 0.85));
        }
        Random fr(seed, "frame", i);
        w.start = OnStep(w.tops.front() - fr.Uniform(28, 34));
        w.end = OnStep(w.tops.back() + fr.Uniform(24, 32));
    }
    return f;
}

}  // namespace field
