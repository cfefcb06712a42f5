/*
 * Starts a neighbour vote on the sample field and scores its outcome. SetUpFieldRun fills the form
 * and the unitcorr record globals before the click; afterwards VotedTops pairs the voted rows with
 * the model's tops, and AccuracyOf reduces the pairs to counts and errors. The votes live in
 * globals, so VotedTops reports whichever run came last.
 */
#include "neighbours/field_run.h"

#include <algorithm>
#include <cmath>

#include "field/output.h"
#include "unitcorr/neighbour_records.h"

namespace neighbourtest {

namespace uc = unitcorr;

void SetUpFieldRun(TForm1Data& form, const std::string& oldWell, const std::string& newWell) {
    form.OldLaFileName = oldWell + ".la";
    form.NewLaFileName = newWell + ".la";
    form.OldLaPath = std::string(field::kBatchCurveFolder) + form.OldLaFileName;
    form.NewLaPath = std::string(field::kBatchCurveFolder) + form.NewLaFileName;
    form.UnitTablePath = kFieldUnitTable;
    uc::OldWellRecordName = form.OldLaFileName;
    uc::NewWellRecordName = form.NewLaFileName;
    uc::OldWellRecordPath = form.OldLaPath;
    uc::NewWellRecordPath = form.NewLaPath;
}

std::vector<TVotedTop> VotedTops(const field::Field& field, const std::string& newWell) {
    std::vector<TVotedTop> tops;
    const int well = field.FindWell(newWell);
    for (int j = 0; j < uc::kUnitCapacity; ++j) {
        // Rows with a name the field does not know are dropped, so they count neither as voted nor
        // as missed.
        const int unit = field.FindUnit(uc::VotedUnitNames[j]);
        if (unit < 0 || well < 0) continue;
        tops.push_back({uc::VotedUnitNames[j], uc::VotedUnitTops[j], field.wells[well].tops[unit]});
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
