// The hand-over of N25Click's entries from JC down to the neighbour-well unit picking
// (BitBtn6Click), and the votes it brings back into the entries left unmatched.
#include <span>

#include "app/form1_data.h"
#include "layercorr/layer_correlation.h"
#include "layercorr/unit_handover.h"
#include "platform/core/rtl/gbk.h"

namespace {

constexpr std::size_t kShortestTablePath = 5;  // GBK bytes; no unit table chosen at or below

}  // namespace

void HandOverToUnitPicking(TForm1Data& f) {
    std::vector<int>& filled = f.LayerCorr.UnitFilledEntries;
    filled.clear();
    layercorr::THandOverList list{f.ResultNames, f.ResultNewDepths, f.ResultCount};
    const int j0 = layercorr::HandOverStart(list);
    unitcorr::TNeighbourPicking& picking = f.NeighbourPicking;
    layercorr::WritePriorUnitTops(list, j0, std::span(picking.PriorUnitTops).first(layercorr::kHandOverEntries));
    if (rtl::GbkLength(f.UnitTablePath) <= kShortestTablePath) return;
    f.BitBtn6Click();
    const int length = layercorr::FillLength(list, j0);
    filled = layercorr::FillFromVotes(list, j0, length, picking.VotedUnitTops, picking.VotedUnitNames);
    for (const int e : filled) DrawEntryLine(f, e, f.ResultNewDepths[static_cast<std::size_t>(e + 1)]);
}
