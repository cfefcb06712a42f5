// The commands of the neighbour-well unit-top picking. They work on the picking's own records;
// the main window lends only its unit-table path and its file dialog.
#include "unitcorr/neighbour_commands.h"

#include <algorithm>
#include <string>

#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/strings.h"
#include "unitcorr/neighbour_matching.h"
#include "unitcorr/neighbour_units.h"
#include "unitcorr/neighbour_vote.h"
#include "unitcorr/neighbour_wells.h"

namespace unitcorr {

namespace {

// A record name of "0" counts as missing just like an empty one, so both lead the callers to ask
// for a file.
bool Unnamed(const std::string& name) { return name.empty() || name == "0"; }

// The first file chosen in `dialog`; a cancelled dialog ends the command.
std::string ChosenFile(ui::TOpenDialog& dialog) {
    // The exception passes through the callers here uncaught, so whatever the command had already
    // set in the picking stays. The check for an empty list also guards front() below.
    if (!dialog.Execute() || dialog.Files.empty()) throw rtl::EStringListError("List index out of bounds (0)");
    return dialog.Files.front();
}

std::string ChosenLaFile() {
    // A dialog of its own, so the LA filter does not replace the one on the dialog the callers
    // pass around for the unit table.
    ui::TOpenDialog dialog;
    dialog.Filter = "测井数据文件la(*.la)|*.la|LA文件（LA*)|LA*|所有文件(*.*)|*.*";
    return ChosenFile(dialog);
}

void ChooseUnitTable(TNeighbourPicking& picking, ui::TOpenDialog& dialog) {
    std::string& path = picking.Daa073Path;
    // Once chosen, the path stays in the picking, so the repeated unit reads of one run ask at
    // most once. A cancelled dialog throws before the assignment and leaves the path unnamed.
    if (!Unnamed(path)) return;
    dialog.Filter = "daa073（*.DBF)|*.DBF|所有文件(*.*)|*.*";
    path = ChosenFile(dialog);
}

// The old well first, then the wells found without it, at most 20.
void PutOldWellFirst(TNeighbourPicking& picking) {
    if (picking.NeighbourWellCount == 0) return;  // no well found, none is matched
    // Compared in lower case, so the old well is not listed twice when the search spells it
    // differently.
    const std::string oldWell = rtl::LowerCase(picking.OldWellRecordName);
    std::array<std::string, kNeighbourCapacity> names;
    int count = 0;
    // Built in a separate array because the loop still reads NeighbourWellNames. With 20 names
    // found and the old well not among them, the old well and the first 19 fill the list and the
    // last is dropped.
    names[count++] = picking.OldWellRecordName;
    for (int i = 0; i < picking.NeighbourWellCount && count < kNeighbourCapacity; ++i)
        if (rtl::LowerCase(picking.NeighbourWellNames[i]) != oldWell) names[count++] = picking.NeighbourWellNames[i];
    std::copy(names.begin(), names.begin() + count, picking.NeighbourWellNames.begin());
    picking.NeighbourWellCount = count;
}

void StartResults(TNeighbourPicking& picking) {
    // BitBtn9Click stops on this count, so it must start from zero in every run.
    picking.SucceededNeighbourCount = 0;
    for (RESULTGROUP& r : picking.NeighbourResults) r = RESULTGROUP{};
    picking.VotedUnitTops.fill(0);
}

// The target well and its units, as both runs begin.
void LoadTarget(TNeighbourPicking& picking, ui::TOpenDialog& dialog) {
    ResetNewWellRecord(picking);
    BitBtn2Click(picking);
    ForgetTargetRanges(picking);
    // Set before the read, which picks by this mode the well to look up and the unit record to
    // fill.
    picking.UnitReadMode = "T";
    ReadDaa073Units(picking, dialog);
    // Taken only after BitBtn2Click, which may have replaced the name with a chosen file.
    picking.WellResults[0].WellName = picking.NewWellRecordName;
    picking.WellResults[0].ResultFlag = 0;
}

// The reference well `name` and its units; false when its LA file did not load.
bool LoadReference(TNeighbourPicking& picking, ui::TOpenDialog& dialog, const std::string& name) {
    ResetOldWellRecord(picking);
    picking.OldWellRecordName = name;
    BitBtn1Click(picking);
    picking.UnitReadMode = "S";
    ReadDaa073Units(picking, dialog);
    // The units are read even when the log failed to load; only the flag set by BitBtn1Click
    // decides the outcome.
    return picking.OldWellLoaded != 0;
}

}  // namespace

void BitBtn2Click(TNeighbourPicking& picking) {
    std::string path = picking.NewWellRecordPath;
    if (Unnamed(picking.NewWellRecordName)) path = picking.NewWellRecordName = ChosenLaFile();
    LoadTargetWell(picking, path);
}

void BitBtn1Click(TNeighbourPicking& picking) {
    // Cleared first, so a cancelled dialog or a failed load leaves the well marked as not loaded.
    picking.OldWellLoaded = 0;
    std::string path;
    if (Unnamed(picking.OldWellRecordName)) {
        path = picking.OldWellRecordName = ChosenLaFile();
    } else {
        // The path is formed anew from the name each time, whereas the target well uses its
        // recorded path.
        path = picking.OldWellRecordPath = NeighbourLaPath(picking.OldWellRecordName);
    }
    if (!path.empty() && LoadReferenceWell(picking, path)) picking.OldWellLoaded = 1;
}

// A mode other than "S" or "T" reads nothing, though the table may still be asked for.
void ReadDaa073Units(TNeighbourPicking& picking, ui::TOpenDialog& dialog) {
    ChooseUnitTable(picking, dialog);
    if (picking.UnitReadMode == "S") {
        ReadWellUnits(picking.Daa073Path, picking.OldWellRecordName, picking.OldUnitRecord);
    } else if (picking.UnitReadMode == "T") {
        ReadWellUnits(picking.Daa073Path, picking.NewWellRecordName, picking.NewUnitRecord);
    }
}

void FindNeighbourWells(TNeighbourPicking& picking, ui::TOpenDialog& dialog) {
    ChooseUnitTable(picking, dialog);
    const std::vector<std::string> found = FindNeighbourNames(picking.Daa073Path, picking.NewWellRecordName);
    std::copy(found.begin(), found.end(), picking.NeighbourWellNames.begin());
    picking.NeighbourWellCount = static_cast<int>(found.size());
}

bool BitBtn9Click(TNeighbourPicking& picking, ui::TOpenDialog& dialog) {
    StartResults(picking);
    LoadTarget(picking, dialog);
    // With a zero count and no target name, PutOldWellFirst returns at once and the loop below
    // does not run.
    picking.NeighbourWellCount = 0;
    if (!Unnamed(picking.NewWellRecordName)) FindNeighbourWells(picking, dialog);
    PutOldWellFirst(picking);
    picking.MatchControl = {"1", "GR+HAC"};
    for (int i = 0; i < picking.NeighbourWellCount; ++i) {
        // Entry 0 is the old well, put there by PutOldWellFirst; it alone is matched on GR+RXO.
        picking.MatchControl.CurvePair = i == 0 ? "GR+RXO" : "GR+HAC";
        if (!LoadReference(picking, dialog, picking.NeighbourWellNames[i])) continue;
        MatchUnitsThreeWindows(picking);
        // Wells are tried in list order until enough have succeeded; the vote is then taken once
        // and the remaining wells are not loaded. A list that runs out first gives false without a
        // vote.
        if (picking.SucceededNeighbourCount < kVoteWellCount) continue;
        VoteUnitTops(picking);
        return true;
    }
    return false;
}

bool BitBtn6Click(TNeighbourPicking& picking, ui::TOpenDialog& dialog, const std::string& unitTablePath) {
    // Cuts the last three characters, so "W12.la" becomes "W12". The min keeps the start position
    // from wrapping below zero: a two-character name is emptied.
    for (std::string* name : {&picking.OldWellRecordName, &picking.NewWellRecordName})
        name->erase(name->size() - std::min<std::size_t>(3, name->size()));
    picking.Daa073Path = unitTablePath;
    return BitBtn9Click(picking, dialog);
}

void BitBtn8Click(TNeighbourPicking& picking, ui::TOpenDialog& dialog, const std::string& unitTablePath) {
    picking.Daa073Path = unitTablePath;
    LoadTarget(picking, dialog);
    picking.NeighbourWellCount = 1;
    picking.MatchControl.CurvePair = "GR+HAC";
    // Works on the one old well alone, without the neighbour search or the vote.
    if (!LoadReference(picking, dialog, picking.OldWellRecordName)) return;
    picking.MatchControl.CurvePair = "GR+HAC";
    MatchPairPlaceholder();
}

}  // namespace unitcorr
