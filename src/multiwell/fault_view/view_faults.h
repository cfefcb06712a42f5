#pragma once
// The fault-correlation view's own fault analysis of its newest pair of wells: the marks of
// the older well L and the newer well R compared down to their deepest common label, the marks
// each lacks, and the points of the reports named after L and after R. Plain data in and out.

#include <string>
#include <vector>

#include "multiwell/faults/fault_report_file.h"

namespace multiwell {

// One well of the pair: its marks (labels and depths, mark order) and its layer list.
struct TViewFaultWell {
    std::vector<std::string> MarkLabels;
    std::vector<float> MarkDepths;
    std::vector<std::string> LayerNames;
    std::vector<float> LayerDepths;
};

struct TViewFaultAnalysis {
    // Marks shown as missing: of L (lacking in R) and of R (lacking in L).
    std::vector<int> MissingOfL, MissingOfR;
    // The report named after L (R's marks L lacks) and the one named after R.
    bool ReportOfL = false, ReportOfR = false;
    std::vector<TFaultReportPoint> PointsOfL, PointsOfR;
};

TViewFaultAnalysis AnalyseViewPair(const TViewFaultWell& l, const TViewFaultWell& r);

}  // namespace multiwell
