// The sample field's S11 reference file: a layer window of its well, read by the window reader.
#include <gtest/gtest.h>

#include <cmath>

#include "field/logs.h"
#include "field/model.h"
#include "field/s11_reference.h"
#include "layermatch/window_reader.h"
#include "support/temp_drives.h"

namespace {

TEST(S11ReferenceFile, IsTheReferenceWellsS11Window) {
    testsupport::TempDrives drives;
    const field::Field f = field::BuildField(2018);
    field::WriteS11Reference(f);
    EXPECT_EQ(std::string(field::kS11ReferencePath), layermatch::kS11ReferenceFile);
    const auto file = layermatch::ReadWindowFile(layermatch::kS11ReferenceFile, layermatch::TWindowValues::Rounded, 1500);
    ASSERT_TRUE(file.has_value());
    const int well = f.FindWell(field::kS11ReferenceWell);
    const float top = field::S11WindowTop(f, well);
    EXPECT_EQ(file->TopDepth, top);
    EXPECT_NEAR(top, f.wells[well].tops[f.FindUnit("S11")], 0.05);
    // 5.6 m at 0.05 m: 112 or 113 rows and a final line break.
    EXPECT_TRUE(file->RowCount == 113 || file->RowCount == 114) << file->RowCount;
    EXPECT_EQ(static_cast<int>(file->Rows.size()), file->RowCount - 1);
    EXPECT_NEAR(file->Rows[0][0], top - 2.8, 0.001);
    EXPECT_NEAR(file->Rows[56][0], top, 0.001);
    const field::WellLog log = field::SynthesizeLog(f, well);
    const int first = static_cast<int>(std::lround((file->Rows[0][0] - log.start) / log.step));
    EXPECT_NEAR(file->Rows[10][1], log.curves[0][first + 10], 0.006);  // RMN
}

}  // namespace
