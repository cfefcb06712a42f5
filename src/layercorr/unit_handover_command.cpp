// The hand-over of N25Click's entries from JC down to the neighbour-well unit picking
// (BitBtn6Click), and the votes it brings back into the entries left unmatched.
#include <algorithm>
#include <span>

#include "app/form1_data.h"
#include "layercorr/unit_handover.h"
#include "unitcorr/neighbour_records.h"

namespace {

constexpr std::size_t kShortestTablePath = 5;  // characters; no unit table chosen at or below

std::size_t CharacterCount(const std::string& utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void TForm1Data::HandOverToUnitPicking() {
    UnitFilledEntries.clear();
    layercorr::THandOverList list{ResultNames, ResultNewDepths, ResultCount};
    const int j0 = layercorr::HandOverStart(list);
    layercorr::WritePriorUnitTops(list, j0, std::span(unitcorr::PriorUnitTops).first(layercorr::kHandOverEntries));
    if (CharacterCount(UnitTablePath) <= kShortestTablePath) return;
    BitBtn6Click();
    const int length = layercorr::FillLength(list, j0);
    UnitFilledEntries = layercorr::FillFromVotes(list, j0, length, unitcorr::VotedUnitTops, unitcorr::VotedUnitNames);
    for (const int e : UnitFilledEntries) DrawEntryLine(e, ResultNewDepths[static_cast<std::size_t>(e + 1)]);
}
