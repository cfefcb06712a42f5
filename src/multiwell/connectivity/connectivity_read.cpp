// The taken rows of a connectivity slot.
#include "multiwell/connectivity/connectivity_read.h"

#include "platform/core/rtl/floatfmt.h"
#include "tables/table_numbers.h"

namespace multiwell {

namespace {

// Turns the detail rows of one well into the parallel key, microfacies and thickness lists of a
// slot. It first finds the last row to consider, then filters the rows up to it and adds the
// thicknesses of continuation rows to the row above them.
constexpr int kContinuationReach = 5;


bool Filled(const std::string& text) { return !text.empty() && text != "0"; }

}  // namespace

void TSlotRows::Clear() {
    keys.clear();
    wx.clear();
    sand.clear();
    eff.clear();
}

TTakenRows TakeConnectivityRows(const std::vector<TDetailRow>& rows, bool mainWell, std::string_view file,
                                std::string_view wellName) {
    const auto thickness = [&](const std::string& text, std::string_view field) {
        return tables::TableNumber(text, {file, wellName, field});
    };
    // Stays -1 when no row from index 1 on qualifies, and the loop below then takes nothing.
    int last = -1;
    for (int n = static_cast<int>(rows.size()) - 1; n >= 1; --n)
        if (rows[n].elsyds != "0" && rows[n].elsyds != " ") {
            last = n;
            break;
        }
    TTakenRows taken;
    for (int i = 0; i <= last; ++i) {
        const TDetailRow& row = rows[i];
        if (!Filled(mainWell ? row.yczmc : row.elsyds)) continue;
        // Checked before any thickness is converted, so an unusable number in a row past the
        // capacity raises no error.
        if (taken.rows.Count() == kConnectivityRowCapacity) {
            ++taken.leftOut;
            continue;
        }
        float sand = thickness(row.elsyhd, "Elsyhd");
        float eff = thickness(row.yxhd, "Yxhd");
        // Only positive continuation values count: a Yxhd of 2 followed by continuations of 1.5
        // and -1 gives 3.5.
        for (int j = 1; j <= kContinuationReach && i + j <= last && rows[i + j].Continues(); ++j) {
            const float moreEff = thickness(rows[i + j].yxhd, "Yxhd");
            const float moreSand = thickness(rows[i + j].elsyhd, "Elsyhd");
            if (moreEff > 0) eff += moreEff;
            if (moreSand > 0) sand += moreSand;
        }
        taken.rows.keys.push_back(row.yczmc + "#" + row.dymc + "#" + row.dynscxh);
        taken.rows.wx.push_back(row.wx);
        taken.rows.sand.push_back(rtl::FloatToStr(sand));
        taken.rows.eff.push_back(rtl::FloatToStr(eff));
    }
    return taken;
}

}  // namespace multiwell
