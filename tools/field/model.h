#pragma once
// The geological model of the sample field: a layer-cake of sedimentary units over a grid of
// wells. Unit thickness and depth vary smoothly across the field; one unit pinches out along an
// edge that runs between two columns of the grid. The model is plain data, so the LA files, unit
// tables, small-layer tables and the coordinate table can all be written from the same field.

#include <cstdint>
#include <string>
#include <vector>

namespace field {

enum class Facies {
    Sand,    // a sand body under a thin shale cap, shale below it
    Shale,   // mudstone with at most a thin silty streak
    Marker,  // a thin tight calcareous bed: high resistivity and density, slow acoustic
};

struct Unit {
    std::string group;  // oil-layer group, the unit tables' Yczmc ("S1")
    std::string name;   // unit, Dymc ("1")
    Facies facies = Facies::Shale;
    double thickness = 0;     // field mean, m
    double sandFraction = 0;  // field mean share of the unit taken by its sand body
    bool finingUpward = true; // grain-size trend of the sand body
    std::string Label() const { return group + name; }
};

struct Well {
    std::string name;    // "N8-3-23": the grid row and column are the name's parts 2 and 3
    int row = 0, column = 0;
    double x = 0, y = 0; // map coordinates, m (Zzbx to the right, Hzby downwards)
    float start = 0;     // logged interval as written into the LA header, m
    float end = 0;
    std::vector<double> tops;  // top of each unit, m, cm-rounded; tops[units] is the last base
    std::vector<double> sandFraction;  // per unit, this well's share of the sand body
    std::string FileStem() const;      // lower-case name: the neighbour folder's file name
};

// A unit that thins toward a straight edge on the map and is absent beyond it.
struct PinchOut {
    int unit = -1;         // -1: every unit is present everywhere
    double x = 0, y = 0;   // a point of the edge
    double nx = 0, ny = 0; // unit normal, pointing to the side where the unit is present
    // Two wells of the middle row, next to each other, between which the edge runs: the unit
    // is thin in the first and absent in the second.
    std::string lastWellWithUnit, firstWellWithout;
    double Distance(const Well& w) const;  // m from the edge, positive where the unit is present
};

struct Field {
    std::uint64_t seed = 0;
    std::vector<Unit> units;  // top to bottom
    std::vector<Well> wells;  // in the order of their names
    PinchOut pinchOut;
    double oilWaterContact = 0;  // m; sands below it carry water

    double Thickness(int well, int unit) const;
    // Index of the unit whose interval holds `depth`; -1 above the first top, units.size()
    // below the last base. A zero-thickness unit holds no depth.
    int UnitAt(int well, double depth) const;
    int FindUnit(const std::string& label) const;  // -1 when there is none
    int FindWell(const std::string& name) const;   // -1 when there is none
    // Top and base (m) of the unit's sand body in a well; equal when it has none.
    struct Interval { double top, base; };
    Interval SandBody(int well, int unit) const;
};

inline constexpr float kDepthStep = 0.05f;
inline constexpr double kSandCap = 0.08;  // share of a sand unit above its sand body

// The sample field from a seed: 25 wells N8-r-c, rows r 1 to 5 from north to south and columns
// c 21 to 25 from west to east. The same seed gives the same field.
Field BuildField(std::uint64_t seed);

// Two wells for the correlation benchmarks, LONG-1-1 and LONG-1-2, 240 m apart: the sample
// field's unit column stretched over logs of kLongPairSamples samples (1,495 m) each, every unit
// present in both.
inline constexpr int kLongPairSamples = 29900;
Field BuildLongPair(std::uint64_t seed);

}  // namespace field
