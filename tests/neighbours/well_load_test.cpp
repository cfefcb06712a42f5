// The target and reference loads into the picking's records, from LA files written byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "la/la_writer.h"
#include "support/temp_drives.h"
#include "unitcorr/neighbour_wells.h"

namespace uc = unitcorr;

namespace {

// Gives a log 5 m long, from 1000 m to 1005 m, with rows 0 to 99.
constexpr int kSamples = 100;

// A log from 1000 m at 0.05 m whose curve at name slot k holds 10 (k + 1) + 1.23456 + row,
// and 1500 in its first row.
lawriter::LaFileContent Log(std::initializer_list<std::string_view> names) {
    lawriter::LaFileContent c;
    c.NameSlots = lawriter::NameSlots(names);
    c.StartDepth = 1000.0f;
    c.DepthStep = 0.05f;
    c.EndDepth = 1000.0f + kSamples * 0.05f;
    for (int k = 0; k < static_cast<int>(names.size()); ++k) {
        std::vector<float> v(kSamples);
        for (int l = 0; l < kSamples; ++l) v[l] = 10.0f * (k + 1) + 1.23456f + static_cast<float>(l);
        v[0] = 1500.0f;
        // Column 0 of the file is the depth, so the curve in name slot k goes to column k + 1.
        c.SetCurve(k + 1, v);
    }
    return c;
}

// Repeats the arithmetic of Log in the same order, so the tests can compare floats exactly:
// Value(2, 5) is 30 + 1.23456 + 5 = 36.23456. It does not hold for row 0, which Log overwrites
// with 1500.
float Value(int slot, int row) { return 10.0f * (slot + 1) + 1.23456f + static_cast<float>(row); }

struct WellLoad : ::testing::Test {
    testsupport::TempDrives drives;
    uc::TNeighbourPicking picking;
    // Writes through the host path but returns the Windows path, which is the form the loaders are
    // given.
    std::string Write(const std::string& stem, const lawriter::LaFileContent& c) {
        lawriter::WriteLaFile(drives.Host("d/Tessmark/曲线/" + stem + ".la"), c);
        return "D:\\Tessmark\\曲线\\" + stem + ".la";
    }
};

}  // namespace

TEST_F(WellLoad, TargetTakesTheCurvesAsReadWithAliases) {
    // RXO comes from MSFL; RLLD is missing.
    ASSERT_TRUE(uc::LoadTargetWell(picking, Write("t", Log({"GR", "AC", "MSFL", "HAC", "RMN"}))));
    const uc::Well& w = picking.NewWellRecord;
    EXPECT_EQ(w.SampleCount, lawriter::SampleCountOf(1000.0f, 1000.0f + kSamples * 0.05f, 0.05f));  // trunc((end - start) / step)
    EXPECT_EQ(w.FirstDepth, 1000);
    EXPECT_FLOAT_EQ(w.Step, 0.05f);
    EXPECT_FLOAT_EQ(w.Columns[uc::rcDepth][7], 1000.35f);
    EXPECT_EQ(w.Columns[uc::rcGR][0], 1500.0f);  // not clamped at 999
    EXPECT_EQ(w.Columns[uc::rcGR][5], Value(0, 5));
    EXPECT_EQ(w.Columns[uc::rcRXO][5], Value(2, 5));
    EXPECT_EQ(w.Columns[uc::rcHAC][5], Value(3, 5));
    EXPECT_EQ(w.Columns[uc::rcRMN][5], Value(4, 5));
    EXPECT_FALSE(w.CurvePresent[uc::rcRLLD]);
    EXPECT_EQ(w.Columns[uc::rcRLLD][5], 0.0f);  // never the depth column
    EXPECT_EQ(picking.NewWellRecordCurves[0], "DEPT ");
    EXPECT_EQ(picking.NewWellRecordCurves[3], "MSFL");
}

TEST_F(WellLoad, ReferenceRoundsAndDropsCurvesPastColumnThirteen) {
    ASSERT_TRUE(uc::LoadReferenceWell(picking, Write("r", Log({"HAC", "X2", "X3", "X4", "X5", "X6", "X7", "X8", "X9", "X10", "X11",
                                                      "X12", "RMN", "GR"}))));
    const uc::Well& w = picking.OldWellRecord;
    EXPECT_FLOAT_EQ(w.Columns[uc::rcHAC][5], 16.2346f);  // four decimals
    EXPECT_FLOAT_EQ(w.Columns[uc::rcRMN][5], 136.2346f);  // column 13
    EXPECT_EQ(w.Columns[uc::rcGR][5], 0.0f);              // column 14 reads 0
    EXPECT_FLOAT_EQ(picking.OldWellRecordRows[5][0], 1000.25f);
}

TEST_F(WellLoad, AFileTheReaderRefusesIsNotLoaded) {
    EXPECT_FALSE(uc::LoadReferenceWell(picking, "D:\\Tessmark\\曲线\\none.la"));
    EXPECT_FALSE(uc::LoadTargetWell(picking, Write("empty", lawriter::LaFileContent{})));
    EXPECT_EQ(picking.OldWellRecord.SampleCount, 0);
    EXPECT_EQ(picking.NewWellRecord.SampleCount, 0);
    EXPECT_EQ(uc::NeighbourLaPath("N8-1-21"), "D:\\Tessmark\\曲线\\n8-1-21.la");
    EXPECT_EQ(uc::NeighbourLaPath("../x"), "");
}

TEST_F(WellLoad, DepthsBeyondWholeMetresOfAnIntAreNotLoaded) {
    // Floats this large step by 128 or 256 m: the rows at 0.05 m share a depth, and the file
    // holds rows enough for its last depth to reach past 2^31 m where the case says so.
    const struct {
        const char* name;
        float start, end;
        int rows;
        bool loads;
    } cases[] = {
        {"first depth 3e9 m", 3.0e9f, 3.0e9f + 256.0f, 100, false},
        {"first depth -3e9 m", -3.0e9f, -3.0e9f + 256.0f, 100, false},
        {"last depth at 2^31 m", 2147483520.0f, 2147483648.0f + 256.0f, 3000, false},
        {"2e9 m still fits", 2.0e9f, 2.0e9f + 256.0f, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lawriter::LaFileContent log;
        log.NameSlots = lawriter::NameSlots({"GR", "RMN"});
        log.StartDepth = c.start;
        log.EndDepth = c.end;
        log.DepthStep = 0.05f;
        for (int k = 1; k <= 2; ++k) log.SetCurve(k, std::vector<float>(static_cast<std::size_t>(c.rows), 5.0f));
        const std::string path = Write("far", log);
        EXPECT_EQ(uc::LoadTargetWell(picking, path), c.loads);
        EXPECT_EQ(uc::LoadReferenceWell(picking, path), c.loads);
        if (c.loads)
            EXPECT_EQ(picking.NewWellRecord.FirstDepth, 2000000000);
        else
            EXPECT_EQ(picking.NewWellRecord.SampleCount, 0);  // nothing changed
    }
}
