// The main window's commands of the neighbour-well unit-top picking. They work on the
// picking's own records; the main window lends only its unit-table path and its file dialog.
#include <algorithm>
#include <string>

#include "app/form1_data.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/strings.h"
#include "unitcorr/neighbour_matching.h"
#include "unitcorr/neighbour_picking.h"
#include "unitcorr/neighbour_units.h"
#include "unitcorr/neighbour_vote.h"
#include "unitcorr/neighbour_wells.h"

namespace uc = unitcorr;

namespace {

bool Unnamed(const std::string& name) { return name.empty() || name == "0"; }

// The first file chosen in `dialog`; a cancelled dialog ends the command.
std::string ChosenFile(ui::TOpenDialog& dialog) {
    if (!dialog.Execute() || dialog.Files.empty()) throw rtl::EStringListError("List index out of bounds (0)");
    return dialog.Files.front();
}

std::string ChosenLaFile() {
    ui::TOpenDialog dialog;
    dialog.Filter = "测井数据文件la(*.la)|*.la|LA文件（LA*)|LA*|所有文件(*.*)|*.*";
    return ChosenFile(dialog);
}

void ChooseUnitTable(TForm1Data& form) {
    std::string& path = form.NeighbourPicking.Daa073Path;
    if (!Unnamed(path)) return;
    form.OpenDialog1.Filter = "daa073（*.DBF)|*.DBF|所有文件(*.*)|*.*";
    path = ChosenFile(form.OpenDialog1);
}

// The old well first, then the wells found without it, at most 20.
void PutOldWellFirst(uc::TNeighbourPicking& picking) {
    if (picking.NeighbourWellCount == 0) return;  // no well found, none is matched
    const std::string oldWell = rtl::LowerCase(picking.OldWellRecordName);
    std::array<std::string, uc::kNeighbourCapacity> names;
    int count = 0;
    names[count++] = picking.OldWellRecordName;
    for (int i = 0; i < picking.NeighbourWellCount && count < uc::kNeighbourCapacity; ++i)
        if (rtl::LowerCase(picking.NeighbourWellNames[i]) != oldWell) names[count++] = picking.NeighbourWellNames[i];
    std::copy(names.begin(), names.begin() + count, picking.NeighbourWellNames.begin());
    picking.NeighbourWellCount = count;
}

void StartResults(uc::TNeighbourPicking& picking) {
    picking.SucceededNeighbourCount = 0;
    for (uc::RESULTGROUP& r : picking.NeighbourResults) r = uc::RESULTGROUP{};
    picking.VotedUnitTops.fill(0);
}

// The target well and its units, as both runs begin.
void LoadTarget(TForm1Data& form) {
    uc::TNeighbourPicking& picking = form.NeighbourPicking;
    uc::ResetNewWellRecord(picking);
    form.BitBtn2Click();
    uc::ForgetTargetRanges(picking);
    picking.UnitReadMode = "T";
    form.ReadDaa073Units();
    picking.WellResults[0].WellName = picking.NewWellRecordName;
    picking.WellResults[0].ResultFlag = 0;
}

// The reference well `name` and its units; false when its LA file did not load.
bool LoadReference(TForm1Data& form, const std::string& name) {
    uc::TNeighbourPicking& picking = form.NeighbourPicking;
    uc::ResetOldWellRecord(picking);
    picking.OldWellRecordName = name;
    form.BitBtn1Click();
    picking.UnitReadMode = "S";
    form.ReadDaa073UnitsAlt();
    return picking.OldWellLoaded != 0;
}

}  // namespace

void TForm1Data::BitBtn2Click() {
    uc::TNeighbourPicking& picking = NeighbourPicking;
    std::string path = picking.NewWellRecordPath;
    if (Unnamed(picking.NewWellRecordName)) path = picking.NewWellRecordName = ChosenLaFile();
    uc::LoadTargetWell(picking, path);
}

void TForm1Data::BitBtn1Click() {
    uc::TNeighbourPicking& picking = NeighbourPicking;
    picking.OldWellLoaded = 0;
    std::string path;
    if (Unnamed(picking.OldWellRecordName)) {
        path = picking.OldWellRecordName = ChosenLaFile();
    } else {
        path = picking.OldWellRecordPath = uc::NeighbourLaPath(picking.OldWellRecordName);
    }
    if (!path.empty() && uc::LoadReferenceWell(picking, path)) picking.OldWellLoaded = 1;
}

void TForm1Data::ReadDaa073Units() {
    ChooseUnitTable(*this);
    uc::TNeighbourPicking& picking = NeighbourPicking;
    if (picking.UnitReadMode == "S") {
        uc::ReadWellUnits(picking.Daa073Path, picking.OldWellRecordName, picking.OldUnitRecord);
    } else if (picking.UnitReadMode == "T") {
        uc::ReadWellUnits(picking.Daa073Path, picking.NewWellRecordName, picking.NewUnitRecord);
    }
}

void TForm1Data::ReadDaa073UnitsAlt() { ReadDaa073Units(); }

void TForm1Data::FindNeighbourWells() {
    ChooseUnitTable(*this);
    uc::TNeighbourPicking& picking = NeighbourPicking;
    const std::vector<std::string> found = uc::FindNeighbourNames(picking.Daa073Path, picking.NewWellRecordName);
    std::copy(found.begin(), found.end(), picking.NeighbourWellNames.begin());
    picking.NeighbourWellCount = static_cast<int>(found.size());
}

void TForm1Data::BitBtn9Click() {
    uc::TNeighbourPicking& picking = NeighbourPicking;
    StartResults(picking);
    LoadTarget(*this);
    picking.NeighbourWellCount = 0;
    if (!Unnamed(picking.NewWellRecordName)) FindNeighbourWells();
    PutOldWellFirst(picking);
    picking.MatchControl = {"1", "GR+HAC"};
    for (int i = 0; i < picking.NeighbourWellCount; ++i) {
        picking.MatchControl.CurvePair = i == 0 ? "GR+RXO" : "GR+HAC";
        if (!LoadReference(*this, picking.NeighbourWellNames[i])) continue;
        uc::MatchUnitsThreeWindows(picking);
        if (picking.SucceededNeighbourCount < uc::kVoteWellCount) continue;
        uc::VoteUnitTops(picking);
        SmallLayerTablePath.clear();
        SmallLayerTableClearedByVote = true;
        return;
    }
}

void TForm1Data::BitBtn6Click() {
    for (std::string* name : {&NeighbourPicking.OldWellRecordName, &NeighbourPicking.NewWellRecordName})
        name->erase(name->size() - std::min<std::size_t>(3, name->size()));
    NeighbourPicking.Daa073Path = UnitTablePath;
    BitBtn9Click();
}

void TForm1Data::BitBtn8Click() {
    uc::TNeighbourPicking& picking = NeighbourPicking;
    picking.Daa073Path = UnitTablePath;
    LoadTarget(*this);
    picking.NeighbourWellCount = 1;
    picking.MatchControl.CurvePair = "GR+HAC";
    if (!LoadReference(*this, picking.OldWellRecordName)) return;
    picking.MatchControl.CurvePair = "GR+HAC";
    uc::MatchPairPlaceholder();
}
