#pragma once
// The neighbour vote on the sample field as the standard-layer correlation starts it: an old
// and a new well of the field, their names and paths set, then BitBtn6Click; and the voted tops
// against the model's true tops.

#include <string>
#include <vector>

#include "app/form1_data.h"
#include "field/model.h"

namespace neighbourtest {

inline constexpr const char* kFieldUnitTable = "D:\\Tessmark\\曲线\\daa073.DBF";

// Sets the picking's names and paths as N25Click leaves them for the old and the new well (LA
// files of the batch folder) and the form's UnitTablePath to the field's unit table.
void SetUpFieldRun(TForm1Data& form, const std::string& oldWell, const std::string& newWell);

struct TVotedTop {
    std::string label;
    float voted;  // 0 when no top was voted
    double truth;
};

// Every voted row of the last run with the new well's true top of its unit.
std::vector<TVotedTop> VotedTops(const unitcorr::TNeighbourPicking& picking, const field::Field& field,
                                 const std::string& newWell);

struct TAccuracy {
    int voted = 0, missed = 0;
    double meanError = 0, worstError = 0;  // |voted - true|, m, over the voted tops
};
TAccuracy AccuracyOf(const std::vector<TVotedTop>& tops);

}  // namespace neighbourtest
