#pragma once
// Fault identification between the unit lists of two wells: a run of units one well lacks
// between units both wells have is a fault point of that well. Plain data in, points out.

#include <string>
#include <vector>

namespace multiwell {

// Units taking part in a comparison: entries 0..199 of a well's unit list.
inline constexpr int kFaultComparedUnits = 200;

// One well's units in table order: labels (oil-layer group + unit name) and tops in metres.
struct TFaultWellUnits {
    std::vector<std::string> labels;
    std::vector<float> tops;  // one per label
};

// A run of the listed well's units (positions first..last) that the report's well lacks.
struct TFaultPoint {
    int first = 0;
    int last = 0;
    float depth = 0;   // estimated fault depth in the report's well
    float top = 0;     // the missing interval in the listed well
    float bottom = 0;
    bool Single() const { return first == last; }
};

// The points of the two reports; a report without points is not written.
struct TFaultComparison {
    std::vector<TFaultPoint> reportOfA;  // A lacks units of B (the report's well W = A, X = B)
    std::vector<TFaultPoint> reportOfB;  // B lacks units of A (W = B, X = A)
};

// Compares well A with well B. Nothing is reported when either well has no unit. Units above the
// first common unit, and a well's tail below its last unit the other well also has, are left out;
// a well of which no unit is found in the other is all tail. A report is written when it has a
// point and the missing counts allow it (the other well's count positive, its own not negative).
TFaultComparison IdentifyFaults(const TFaultWellUnits& a, const TFaultWellUnits& b);

}  // namespace multiwell
