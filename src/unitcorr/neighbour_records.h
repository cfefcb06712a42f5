#pragma once
// The neighbour-well unit-top picking's records. The target well ("T") and one reference well at
// a time ("S") are held in records of their own; the main window's tables are never used for them.

#include <array>
#include <string>

#include "platform/core/rtl/fixedtable.h"

namespace unitcorr {

inline constexpr int kWellRecordRows = 20000;
inline constexpr int kWellRecordColumns = 7;  // 0 depth, 1 GR, 2 unused, 3 HAC, 4 RMN, 5 RLLD, 6 RXO
inline constexpr int kUnitCapacity = 200;
inline constexpr int kUnitReadRows = 300;
inline constexpr int kNeighbourCapacity = 20;
inline constexpr int kCurveNameSlots = 20;
inline constexpr int kReferenceRowColumns = 14;  // columns of a reference load that reach its record
inline constexpr int kVoteWellCount = 3;
inline constexpr int kWindowCount = 3;  // half windows of 30, 50 and 70 samples

// The folder of the neighbour wells' LA files ("<lower-case name>.la").
inline constexpr const char* kNeighbourCurveFolder = "D:\\Tessmark\\曲线\\";

enum TRecordCurve : int { rcDepth = 0, rcGR = 1, rcHAC = 3, rcRMN = 4, rcRLLD = 5, rcRXO = 6 };

// One well's curves for the matcher.
struct Well {
    int SampleCount = 0;  // rows read
    int FirstDepth = 0;
    int LastDepth = 0;
    float Step = 0;
    std::array<std::string, kCurveNameSlots> CurveNames;
    rtl::TFixedTable<float, kWellRecordColumns, kWellRecordRows> Columns;  // zero-filled
    // Whether the file holds the curve of each column; a missing curve's column stays 0.
    std::array<bool, kWellRecordColumns> CurvePresent{};
};

// One well's units, top to bottom.
struct Unit {
    int Count = 0;
    std::array<std::string, kUnitCapacity> Names;  // Yczmc followed by Dymc
    std::array<float, kUnitCapacity> Tops{};
    std::array<int, kUnitCapacity> Samples{};
};

struct CONTROLVALUE {
    std::string Flag;
    std::string CurvePair;  // the two curves the matcher compares, e.g. "GR+HAC"
};

// One neighbour that counted: per selected unit the target depths of the three windows.
struct RESULTGROUP {
    std::array<std::string, kUnitCapacity> UnitNames;
    std::array<std::array<float, kWindowCount>, kUnitCapacity> Depths{};
};

struct RESULT_SINGLE {
    std::string Name;
    std::array<std::string, 10> Items;
};

struct RESULT {
    std::string WellName;
    std::array<RESULT_SINGLE, 3> Singles;
    int ResultFlag = 0;
};

}  // namespace unitcorr
