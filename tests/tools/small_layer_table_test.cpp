// The sample field's small-layer tables, read back by the system's small-layer reader: one per
// well beside its LA file, the units present in the well top to bottom, values a log analyst
// would write.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "field/logs.h"
#include "field/model.h"
#include "field/output.h"
#include "field/s11_reference.h"
#include "field/small_layer_tables.h"
#include "platform/core/rtl/paths.h"
#include "support/temp_drives.h"
#include "tables/small_layer_tables.h"

namespace {

class SampleFieldSmallLayers : public testing::Test {
protected:
    SampleFieldSmallLayers() { written = field::WriteSmallLayerTables(sample); }

    const TSmallLayerRecord* Layer(const tables::TSmallLayerRead& read, const std::string& name) const {
        for (int k = 0; k <= read.LastRow; ++k)
            if (read.Rows.Records[k].Name() == name) return &read.Rows.Records[k];
        return nullptr;
    }

    testsupport::TempDrives drives;
    const field::Field sample = field::BuildField(2018);
    std::vector<std::string> written;
};

// "N8-1-21.DBF" beside "N8-1-21.la"; the layers are the units present in the well, in order, at
// their tops on the 0.1 m grid, each layer reaching down to the next one's top; the last record
// is the deepest unit's base, the boundary that closes the last layer.
TEST_F(SampleFieldSmallLayers, HoldEachWellsUnitsTopToBottom) {
    ASSERT_EQ(written.size(), sample.wells.size());
    for (std::size_t i = 0; i < sample.wells.size(); ++i) {
        const field::Well& w = sample.wells[i];
        SCOPED_TRACE(w.name);
        const std::string path = std::string(field::kBatchCurveFolder) + w.name + ".DBF";
        EXPECT_EQ(field::SmallLayerTablePath(w), path);
        EXPECT_EQ(written[i], rtl::HostPath(path));
        const auto read = tables::ReadSmallLayerTable(path);
        ASSERT_FALSE(read->Truncated);

        std::size_t k = 0;
        for (std::size_t u = 0; u < sample.units.size(); ++u) {
            const double thickness = sample.Thickness(static_cast<int>(i), static_cast<int>(u));
            const bool absent = std::round(w.tops[u] * 10) == std::round(w.tops[u + 1] * 10);
            if (absent) {
                EXPECT_LT(thickness, 0.1) << sample.units[u].Label();
                continue;
            }
            ASSERT_LE(static_cast<int>(k), read->LastRow);
            const TSmallLayerRecord& r = read->Rows.Records[k++];
            EXPECT_EQ(r.Name(), sample.units[u].Label());
            EXPECT_FLOAT_EQ(r.Top(), std::round(w.tops[u] * 10) / 10);
            EXPECT_FLOAT_EQ(r.Float[1], r.Top());                                // 顶部深度外
            EXPECT_NEAR(r.Float[2], std::round(w.tops[u + 1] * 10) / 10 - r.Top(), 0.01);  // 厚度外
            EXPECT_NEAR(r.Float[2], thickness, 0.1);
        }
        ASSERT_EQ(read->LastRow, static_cast<int>(k));
        const TSmallLayerRecord& base = read->Rows.Records[k];
        EXPECT_EQ(base.Name(), "G26底");
        EXPECT_EQ(base.Name(), field::SmallLayerBaseLabel(sample));
        EXPECT_FLOAT_EQ(base.Top(), std::round(w.tops.back() * 10) / 10);
        EXPECT_FLOAT_EQ(base.Float[1], base.Top());
        EXPECT_EQ(base.Float[2], 0.0f);
        EXPECT_EQ(base.Float[4], 0.0f);  // no sand
        EXPECT_EQ(base.Text[1], "3");
        for (int j = 1; j <= read->LastRow; ++j) EXPECT_GT(read->Rows.Records[j].Top(), read->Rows.Records[j - 1].Top());
    }
}

// S23 pinches out: a layer of the well with thin S23, none in the next well of the row.
TEST_F(SampleFieldSmallLayers, LeaveOutThePinchedOutUnit) {
    const auto with = tables::ReadSmallLayerTable(
        field::SmallLayerTablePath(sample.wells[sample.FindWell(sample.pinchOut.lastWellWithUnit)]));
    const auto without = tables::ReadSmallLayerTable(
        field::SmallLayerTablePath(sample.wells[sample.FindWell(sample.pinchOut.firstWellWithout)]));
    ASSERT_NE(Layer(*with, "S23"), nullptr);
    EXPECT_LT(Layer(*with, "S23")->Float[2], 2.0f);
    EXPECT_EQ(Layer(*without, "S23"), nullptr);
    EXPECT_EQ(with->LastRow, static_cast<int>(sample.units.size()));  // every unit and the base
    EXPECT_EQ(without->LastRow, static_cast<int>(sample.units.size()) - 1);
    // The S11 reference file is cut at the table's S11 top.
    const int ref = sample.FindWell(field::kS11ReferenceWell);
    const auto refTable = tables::ReadSmallLayerTable(field::SmallLayerTablePath(sample.wells[ref]));
    EXPECT_EQ(Layer(*refTable, "S11")->Top(), field::S11WindowTop(sample, ref));
}

// Sands above the oil-water contact are pay ("1"): their sand body, porosity 15 to 35 %, water
// saturation below half (in sands of 2 m or more), a permeability and its formation coefficient, numbered down the well;
// sands below it are water sands ("2") without pay; mudstones and the marker have no sand ("3").
TEST_F(SampleFieldSmallLayers, CarryTheSandsInterpretation) {
    int pays = 0, waters = 0, dry = 0;
    for (std::size_t i = 0; i < sample.wells.size(); ++i) {
        SCOPED_TRACE(sample.wells[i].name);
        const auto read = tables::ReadSmallLayerTable(field::SmallLayerTablePath(sample.wells[i]));
        int serial = 0;
        for (int k = 0; k <= read->LastRow; ++k) {
            const TSmallLayerRecord& r = read->Rows.Records[k];
            SCOPED_TRACE(r.Name());
            const std::string& kind = r.Text[1];
            const float top = r.Top(), thickness = r.Float[2], sandTop = r.Float[3], sand = r.Float[4];
            const float payTop = r.Float[5], pay = r.Float[6], phi = r.Float[7], perm = r.Float[8];
            const float kh = r.Float[9], sw = r.Float[10], swi = r.Float[11];
            EXPECT_EQ(r.Integer[0], 0);  // 夹层数
            EXPECT_EQ(r.Text[3], "0");   // 水淹解释结
            EXPECT_EQ(r.Text[6], "0");   // 补孔
            EXPECT_EQ(r.Text[4], kind);  // 电测解释结 follows the class
            if (kind == "3") {
                ++dry;
                EXPECT_EQ(sand, 0.0f);
                EXPECT_EQ(phi, 0.0f);
                EXPECT_EQ(r.Integer[1], 0);
                EXPECT_EQ(r.Text[5], "0");
                continue;
            }
            EXPECT_EQ(r.Integer[1], ++serial);  // 解释序号
            EXPECT_GE(sandTop, top);
            EXPECT_GT(sand, 0.0f);
            EXPECT_LE(sandTop + sand, top + thickness + 0.05f);
            EXPECT_GE(phi, 15.0f);
            EXPECT_LE(phi, 35.0f);
            EXPECT_GT(perm, 0.0f);
            EXPECT_EQ(r.Text[2], perm >= 500 ? "H" : perm >= 50 ? "M" : "L");
            EXPECT_LE(swi, sw);
            if (kind == "1") {
                ++pays;
                EXPECT_LT(sandTop, sample.oilWaterContact);
                EXPECT_EQ(payTop, sandTop);
                EXPECT_GT(pay, 0.0f);
                EXPECT_LE(pay, sand);
                EXPECT_NEAR(kh, perm * pay, 0.01 * perm * pay + 0.1);
                EXPECT_EQ(r.Text[5], pay >= 1.0f ? "1" : "0");
                if (sand >= 2.0f && sandTop + sand < sample.oilWaterContact) {  // a thin sand reads its shoulders
                    EXPECT_LT(sw, 50.0f);
                }
            } else {
                ASSERT_EQ(kind, "2");
                ++waters;
                EXPECT_GE(sandTop, sample.oilWaterContact - 0.05);
                EXPECT_EQ(pay, 0.0f);
                EXPECT_EQ(kh, 0.0f);
                EXPECT_GT(sw, 80.0f);
            }
        }
    }
    EXPECT_GT(pays, 0);
    EXPECT_GT(waters, 0);
    EXPECT_GT(dry, 0);
}

}  // namespace
