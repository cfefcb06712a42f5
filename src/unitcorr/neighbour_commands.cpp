// The main window's commands of the neighbour-well unit-top picking. They work on the
// picking's own records; the main window lends only its unit-table path and its file dialog.
#include <algorithm>
#include <string>

#include "app/form1_data.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/strings.h"
#include "unitcorr/neighbour_matching.h"
#include "unitcorr/neighbour_records.h"
#include "unitcorr/neighbour_units.h"
#include "unitcorr/neighbour_vote.h"
#include "unitcorr/neighbour_wells.h"

namespace uc = unitcorr;

namespace {

// A name of "0" counts as unset, just like an empty one.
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
    // A path once chosen is kept, so the dialog opens only while the path is empty or "0".
    if (!Unnamed(uc::Daa073Path)) return;
    form.OpenDialog1.Filter = "daa073（*.DBF)|*.DBF|所有文件(*.*)|*.*";
    uc::Daa073Path = ChosenFile(form.OpenDialog1);
}

// The old well first, then the wells found without it, at most 20.
void PutOldWellFirst() {
    if (uc::NeighbourWellCount == 0) return;  // no well found, none is matched
    // Both sides are lower-cased because FindNeighbourNames lists its names in upper case. With x1
    // as the old well, the list A, X1, B becomes x1, A, B; when 20 wells were found without it,
    // the last one drops out.
    const std::string oldWell = rtl::LowerCase(uc::OldWellRecordName);
    std::array<std::string, uc::kNeighbourCapacity> names;
    int count = 0;
    names[count++] = uc::OldWellRecordName;
    for (int i = 0; i < uc::NeighbourWellCount && count < uc::kNeighbourCapacity; ++i)
        if (rtl::LowerCase(uc::NeighbourWellNames[i]) != oldWell) names[count++] = uc::NeighbourWellNames[i];
    std::copy(names.begin(), names.begin() + count, uc::NeighbourWellNames.begin());
    uc::NeighbourWellCount = count;
}

void StartResults() {
    uc::SucceededNeighbourCount = 0;
    // The groups are emptied because matching writes only as many rows as there are selected
    // units, while the vote reads all 200. The voted tops go to 0 because the vote passes over
    // units whose prior top is 100 or more.
    for (uc::RESULTGROUP& r : uc::NeighbourResults) r = uc::RESULTGROUP{};
    uc::VotedUnitTops.fill(0);
}

// The target well and its units, as both runs begin.
void LoadTarget(TForm1Data& form) {
    uc::ResetNewWellRecord();
    form.BitBtn2Click();
    // The kept window ranges still describe the curves of the target before this one.
    uc::ForgetTargetRanges();
    uc::UnitReadMode = "T";
    form.ReadDaa073Units();
    uc::WellResults[0].WellName = uc::NewWellRecordName;
    uc::WellResults[0].ResultFlag = 0;
}

// The reference well `name` and its units; false when its LA file did not load.
bool LoadReference(TForm1Data& form, const std::string& name) {
    uc::ResetOldWellRecord();
    uc::OldWellRecordName = name;
    // BitBtn1Click takes the well from the name set just above and reports through OldWellLoaded;
    // the units are read whether or not the curves loaded.
    form.BitBtn1Click();
    uc::UnitReadMode = "S";
    form.ReadDaa073UnitsAlt();
    return uc::OldWellLoaded != 0;
}

}  // namespace

void TForm1Data::BitBtn2Click() {
    std::string path = uc::NewWellRecordPath;
    if (Unnamed(uc::NewWellRecordName)) path = uc::NewWellRecordName = ChosenLaFile();
    uc::LoadTargetWell(path);
}

void TForm1Data::BitBtn1Click() {
    // Cleared first, so that a cancelled dialog or a failed load leaves it at 0.
    uc::OldWellLoaded = 0;
    std::string path;
    if (Unnamed(uc::OldWellRecordName)) {
        path = uc::OldWellRecordName = ChosenLaFile();
    } else {
        path = uc::OldWellRecordPath = uc::NeighbourLaPath(uc::OldWellRecordName);
    }
    if (!path.empty() && uc::LoadReferenceWell(path)) uc::OldWellLoaded = 1;
}

void TForm1Data::ReadDaa073Units() {
    ChooseUnitTable(*this);
    if (uc::UnitReadMode == "S") {
        uc::ReadWellUnits(uc::Daa073Path, uc::OldWellRecordName, uc::OldUnitRecord);
    } else if (uc::UnitReadMode == "T") {
        uc::ReadWellUnits(uc::Daa073Path, uc::NewWellRecordName, uc::NewUnitRecord);
    }
}

void TForm1Data::ReadDaa073UnitsAlt() { ReadDaa073Units(); }

void TForm1Data::FindNeighbourWells() {
    ChooseUnitTable(*this);
    // The search returns at most 20 names, the size of NeighbourWellNames, so the copy fits.
    const std::vector<std::string> found = uc::FindNeighbourNames(uc::Daa073Path, uc::NewWellRecordName);
    std::copy(found.begin(), found.end(), uc::NeighbourWellNames.begin());
    uc::NeighbourWellCount = static_cast<int>(found.size());
}

// Tries the neighbours in order until three have counted, then votes and stops. When the wells run
// out first there is no vote: the voted tops stay at 0 and SmallLayerTablePath keeps its value.
void TForm1Data::BitBtn9Click() {
    StartResults();
    LoadTarget(*this);
    uc::NeighbourWellCount = 0;
    if (!Unnamed(uc::NewWellRecordName)) FindNeighbourWells();
    PutOldWellFirst();
    uc::MatchControl = {"1", "GR+HAC"};
    for (int i = 0; i < uc::NeighbourWellCount; ++i) {
        uc::MatchControl.CurvePair = i == 0 ? "GR+RXO" : "GR+HAC";
        // LoadReference overwrites OldWellRecordName, so the old well has to be in the list before
        // this loop starts.
        if (!LoadReference(*this, uc::NeighbourWellNames[i])) continue;
        uc::MatchUnitsThreeWindows();
        if (uc::SucceededNeighbourCount < uc::kVoteWellCount) continue;
        uc::VoteUnitTops();
        SmallLayerTablePath.clear();
        SmallLayerTableClearedByVote = true;
        return;
    }
}

void TForm1Data::BitBtn6Click() {
    // Cuts three characters, so "x1.la" becomes "x1". The min keeps the unsigned subtraction from
    // wrapping on a shorter name, which just becomes empty.
    for (std::string* name : {&uc::OldWellRecordName, &uc::NewWellRecordName})
        name->erase(name->size() - std::min<std::size_t>(3, name->size()));
    uc::Daa073Path = UnitTablePath;
    BitBtn9Click();
}

void TForm1Data::BitBtn8Click() {
    uc::Daa073Path = UnitTablePath;
    // Unlike BitBtn9Click, this run does not call StartResults first.
    LoadTarget(*this);
    uc::NeighbourWellCount = 1;
    uc::MatchControl.CurvePair = "GR+HAC";
    if (!LoadReference(*this, uc::OldWellRecordName)) return;
    uc::MatchControl.CurvePair = "GR+HAC";
    uc::MatchPairPlaceholder();
}
