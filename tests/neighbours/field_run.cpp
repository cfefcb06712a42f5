#include "neighbours/field_run.h"

#include <algorithm>
#include <cmath>

#include "field/output.h"

namespace neighbourtest {

namespace uc = unitcorr;

void SetUpFieldRun(TForm1Data& form, const std::string& oldWell, const std::string& newWell) {
    form.OldLaFileName = oldWell + ".la";
    form.NewLaFileName = newWell + ".la";
    form.OldLaPath = std::string(field::kBatchCurveFolder) + form.OldLaFileName;
    form.NewLaPath = std::string(field::kBatchCurveFolder) + form.NewLaFileName;
    form.UnitTablePath = kFieldUnitTable;
    uc::TNeighbourPicking& picking = form.NeighbourPicking;
    picking.OldWellRecordName = form.OldLaFileName;
    picking.NewWellRecordName = form.NewLaFileName;
    picking.OldWellRecordPath = form.OldLaPath;
    picking.NewWellRecordPath = form.NewLaPath;
}

std::vector<TVotedTop> VotedTops(const uc::TNeighbourPicking& picking, const field::Field& field,
                                 const std::string& newWell) {
    std::vector<TVotedTop> tops;
    const int well = field.FindWell(newWell);
    for (int j = 0; j < uc::kUnitCapacity; ++j) {
        const int unit = field.FindUnit(picking.VotedUnitNames[j]);
        if (unit < 0 || well < 0) continue;
        tops.push_back({picking.VotedUnitNames[j], picking.VotedUnitTops[j], field.wells[well].tops[unit]});
    }
    return tops;
}

TAccuracy AccuracyOf(const std::vector<TVotedTop>& tops) {
    TAccuracy a;
    double sum = 0;
    for (const TVotedTop& t : tops) {
        // Kept out of the sum, or a missed unit would add its whole depth as an error.
        if (t.voted == 0) {
            ++a.missed;
            continue;
        }
        const double error = std::fabs(t.voted - t.truth);
        ++a.voted;
        sum += error;
        a.worstError = std::max(a.worstError, error);
    }
    a.meanError = a.voted > 0 ? sum / a.voted : 0;
    return a;
}

}  // namespace neighbourtest
