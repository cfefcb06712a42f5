#pragma once
// The geological model of the sample field: a layer-cake of sedimentary units over a line of
// wells. Unit thickness and depth vary smoothly along the line; one unit pinches out between
// two wells. The model is plain data, so the LA files, unit tables, small-layer tables and the
// coordinate table can all be written from the same field.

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
    std::string name;    // "X3-1-21": parts 1 and 2 or 1 and 3 shared with its neighbours
    double along = 0;    // m along the line from the first well
    double x = 0, y = 0; // map coordinates (Zzbx to the right, Hzby downwards)
    float start = 0;     // logged interval as written into the LA header, m
    float end = 0;
    std::vector<double> tops;  // top of each unit, m, cm-rounded; tops[units] is the last base
    std::vector<double> sandFraction;  // per unit, this well's share of the sand body
    std::string FileStem() const;      // lower-case name: the neighbour folder's file name
};

struct Field {
    std::uint64_t seed = 0;
    std::vector<Unit> units;  // top to bottom
    std::vector<Well> wells;  // along the line
    int pinchOutUnit = -1;    // the unit that thins out and is absent past pinchOutAlong
    double pinchOutAlong = 0; // m along the line, between two wells
    double oilWaterContact = 0;  // m; sands below it carry water

    double Thickness(int well, int unit) const;
    // Index of the unit whose interval holds `depth`; -1 above the first top, units.size()
    // below the last base. A zero-thickness unit holds no depth.
    int UnitAt(int well, double depth) const;
    int FindUnit(const std::string& label) const;  // -1 when there is none
    // Top and base (m) of the unit's sand body in a well; equal when it has none.
    struct Interval { double top, base; };
    Interval SandBody(int well, int unit) const;
};

inline constexpr float kDepthStep = 0.05f;
inline constexpr double kSandCap = 0.08;  // share of a sand unit above its sand body

// The whole field from a seed; the same seed gives the same field.
Field BuildField(std::uint64_t seed);

}  // namespace field
